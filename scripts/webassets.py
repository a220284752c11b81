#!/usr/bin/env python3
"""The asset tree as the browser build reads it, staged for its packer.

    webassets.py ASSET_ROOT SETTINGS_FILE OUT_DIR
    webassets.py --version SITE_DIR

OUT_DIR mirrors ASSET_ROOT/Assets (and the sliced sprites' list in meta/UI)
with what the game reads in the browser:
a picture's packed twin instead of its PNG, and a picture's half-size twin
instead of its full-size one (the browser build always reads those), plus
the settings file. A PNG with a packed twin stays as an empty file: the
loader reads the twin, and the picture's address still resolves for those
who ask whether it exists. Files are hard-linked where they can be; OUT_DIR is
brought up to date in place, and what the tree no longer has goes.
Prints the files and bytes staged.

With --version it writes SITE_DIR/version.js, naming the build by a hash of
the site's code and data: the service worker keeps one cache per build.
"""
import hashlib
import os
import shutil
import sys


def wanted(names):
    """(name, whether its bytes are needed) for each file the browser reads."""
    for name in names:
        if name.endswith(".rgbz") and not name.endswith(".half.rgbz") and name[:-5] + ".half.rgbz" in names:
            continue
        yield name, not (name.endswith(".png") and name[:-4] + ".rgbz" in names)


def place_empty(target):
    if os.path.isfile(target) and os.path.getsize(target) == 0:
        return
    if os.path.lexists(target):
        os.remove(target)
    os.makedirs(os.path.dirname(target), exist_ok=True)
    open(target, "wb").close()


def place(source, target):
    if os.path.exists(target):
        a, b = os.stat(source), os.stat(target)
        if (a.st_ino == b.st_ino and a.st_dev == b.st_dev) or (
                a.st_size == b.st_size and a.st_mtime <= b.st_mtime):
            return
        os.remove(target)
    os.makedirs(os.path.dirname(target), exist_ok=True)
    try:
        os.link(source, target)
    except OSError:
        shutil.copy2(source, target)


def write_version(site):
    digest = hashlib.sha1()
    for name in ("game.js", "game.wasm", "game-data.js", "game.data", "index.html"):
        with open(os.path.join(site, name), "rb") as f:
            for block in iter(lambda: f.read(1 << 20), b""):
                digest.update(block)
    with open(os.path.join(site, "version.js"), "w") as f:
        f.write(f'self.gameBuild = "{digest.hexdigest()[:12]}";\n')


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--version":
        return write_version(sys.argv[2])
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    root, settings, out = sys.argv[1:]
    tree = os.path.join(root, "Assets")
    if not os.path.isdir(tree):
        sys.exit(f"webassets: no asset tree in {root}")
    keep = set()
    total = 0
    folders = [folder for top in (tree, os.path.join(root, "meta", "UI")) for folder in os.walk(top)]
    for folder, _, names in folders:
        for name, needed in wanted(set(names)):
            source = os.path.join(folder, name)
            relative = os.path.relpath(source, root)
            keep.add(relative)
            if not needed:
                place_empty(os.path.join(out, relative))
                continue
            place(source, os.path.join(out, relative))
            total += os.path.getsize(source)
    place(settings, os.path.join(out, "settings.json"))
    keep.add("settings.json")
    for folder, _, names in os.walk(out, topdown=False):
        for name in names:
            path = os.path.join(folder, name)
            if os.path.relpath(path, out) not in keep:
                os.remove(path)
        if not os.listdir(folder):
            os.rmdir(folder)
    print(f"webassets: {len(keep)} files, {total / 1e6:.1f} MB staged in {out}")


if __name__ == "__main__":
    main()
