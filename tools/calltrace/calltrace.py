#!/usr/bin/env python3
"""Counts the calls of one walk through the game, from a start function to an
end function, as they run.

Needs a scratch build made with tools/calltrace/build.sh (the game's own
sources with -finstrument-functions and line tables, linked with
calltrace.c). It finds both functions in the executable, runs the game with
the given arguments, reads the trace window and maps every entered function
to its source file with addr2line. It prints the calls, the distinct files
(a class's .h and .cpp are one file), the folders and the re-entries: a call
that enters a folder the walk had already left. Calls made by functions the
engine ran in the last seconds before the start mark (every frame's updates, the robots'
timetables) are left out with everything they call, and a call tree that
repeats one already counted (a tween's frame, a routine waiting a frame)
counts once.

  tools/calltrace/calltrace.py --game /tmp/ct/build/bin/game \\
      --start 'UIFindMarkItem::OnBtnClick()' --end 'UIBattleView::RefreshFound()' \\
      -- --headless --play-level 101 --script tests/e2e/scripts/win_level.json

--list prints the walk itself, one call a line, indented by depth.
"""
import argparse
import os
import subprocess
import sys
import tempfile


def find_symbol(game, name):
    nm = subprocess.run(["nm", "-C", "--defined-only", game], capture_output=True, text=True, check=True)
    hits = []
    for line in nm.stdout.splitlines():
        parts = line.split(" ", 2)
        if len(parts) == 3 and parts[1] in "Tt" and parts[2] == name:
            hits.append(int(parts[0], 16))
    if len(hits) != 1:
        sys.exit(f"calltrace: {name!r} names {len(hits)} functions in {game}")
    return hits[0]


def locate(game, offsets):
    text = "\n".join(hex(o) for o in offsets) + "\n"
    out = subprocess.run(["addr2line", "-f", "-C", "-e", game], input=text, capture_output=True, text=True,
                         check=True).stdout.splitlines()
    where = {}
    for i, offset in enumerate(offsets):
        function, place = out[2 * i], out[2 * i + 1]
        path = place.split(":")[0]
        where[offset] = (function, path)
    return where


def unit(path):
    # src/battle/view/UIBattleView.cpp -> src/battle/view/UIBattleView
    rel = path[path.find("/src/") + 1:] if "/src/" in path else path
    return os.path.splitext(rel)[0]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--game", required=True)
    parser.add_argument("--start", required=True, help="demangled name of the first function of the walk")
    parser.add_argument("--end", required=True, help="demangled name of the last; the walk ends when it returns")
    parser.add_argument("--list", action="store_true")
    parser.add_argument("args", nargs=argparse.REMAINDER)
    opts = parser.parse_args()
    args = opts.args[1:] if opts.args[:1] == ["--"] else opts.args

    start, end = find_symbol(opts.game, opts.start), find_symbol(opts.game, opts.end)
    with tempfile.TemporaryDirectory() as tmp:
        trace = os.path.join(tmp, "walk.trace")
        env = dict(os.environ, CALLTRACE_START=hex(start), CALLTRACE_END=hex(end), CALLTRACE_OUT=trace)
        if "--data-dir" not in args:
            args = ["--data-dir", os.path.join(tmp, "data")] + args
        run = subprocess.run([opts.game] + args, env=env, capture_output=True, text=True)
        if not os.path.exists(trace):
            sys.exit(f"calltrace: the game wrote no trace (exit {run.returncode})")
        entries, roots = [], set()
        with open(trace) as f:
            for line in f:
                kind, *rest = line.split()
                if kind == "E":
                    entries.append((int(rest[0]), int(rest[1], 16)))
                elif kind == "R":
                    roots.add((int(rest[0]), int(rest[1], 16)))
    if not entries or entries[-1:] and not any(o == end for _, o in entries):
        sys.exit("calltrace: the walk did not reach its end mark")

    # Leave out the trees the engine runs whatever the walk does: those whose
    # root (an entry at the shallowest depth of the window, right under the
    # game's main and run frames) was entered at that depth before the start.
    # A tree that repeats one already counted (a tween's frame, a routine
    # waiting a frame) is the same step of the walk and counts once.
    floor = min(d for d, _ in entries)
    trees, tree = [], []
    for depth, offset in entries:
        if depth == floor and tree:
            trees.append(tree)
            tree = []
        tree.append((depth, offset))
    trees.append(tree)
    walk, seen = [], set()
    for tree in trees:
        depth, offset = tree[0]
        if depth == floor and (floor, offset) in roots:
            continue
        key = tuple(tree)
        if key in seen:
            continue
        seen.add(key)
        walk.extend(tree)

    where = locate(opts.game, sorted({o for _, o in walk}))
    calls, folders_left, files, folders, reentries = [], set(), set(), set(), 0
    current = None
    for depth, offset in walk:
        function, path = where[offset]
        if "/src/" not in path:
            continue
        u = unit(path)
        folder = os.path.dirname(u)
        calls.append((depth, function, u))
        files.add(u)
        folders.add(folder)
        if folder != current:
            if folder in folders_left:
                reentries += 1
            if current is not None:
                folders_left.add(current)
            current = folder
    if opts.list:
        base = min(d for d, _, _ in calls)
        for depth, function, u in calls:
            print(f"{'  ' * (depth - base)}{function}  [{u}]")
    print(f"calls {len(calls)}  files {len(files)}  folders {len(folders)}  re-entries {reentries}")


if __name__ == "__main__":
    main()
