#!/usr/bin/env python3
"""The shipped package's assets as the browser build serves them.

    webassets.py PACKAGE_DIR STAGE_DIR SITE_DIR
    webassets.py --version SITE_DIR

PACKAGE_DIR is the shipped game (tools/packager: assets/manifest.json, the
packs, the face). STAGE_DIR gets what the page fetches before the game
starts, for emscripten's packer: the manifest, the boot pack, the files
that lie outside the packs (the face) and the settings. SITE_DIR/assets gets
every other pack, fetched by the page when the loader first reads from it
(platform/web/packs.js). Files are hard-linked where they can be; both
folders are brought up to date in place, and what the package no longer has
goes. Prints what is preloaded and what is left for later.

With --version it writes SITE_DIR/version.js, naming the build by a hash of
the site's code and data: the service worker keeps one cache per build.
"""
import hashlib
import json
import os
import shutil
import sys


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
    for name in ("game.js", "game.wasm", "game-mt.js", "game-mt.wasm", "game-mt.worker.js", "game-data.js",
                 "game.data", "index.html", "sw.js"):
        if not os.path.exists(os.path.join(site, name)):
            continue  # the threaded program, in a build without it
        with open(os.path.join(site, name), "rb") as f:
            for block in iter(lambda: f.read(1 << 20), b""):
                digest.update(block)
    with open(os.path.join(site, "version.js"), "w") as f:
        f.write(f'self.gameBuild = "{digest.hexdigest()[:12]}";\n')


kPreloaded = "boot"


def sync(wanted, out):
    """Brings OUT up to date with WANTED ({relative name: source}); returns the bytes."""
    for relative, source in wanted.items():
        place(source, os.path.join(out, relative))
    for folder, _, names in os.walk(out, topdown=False):
        for name in names:
            path = os.path.join(folder, name)
            if os.path.relpath(path, out) not in wanted:
                os.remove(path)
        if not os.listdir(folder):
            os.rmdir(folder)
    return sum(os.path.getsize(source) for source in wanted.values())


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--version":
        return write_version(sys.argv[2])
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    package, stage, site = sys.argv[1:]
    assets = os.path.join(package, "assets")
    manifest = os.path.join(assets, "manifest.json")
    if not os.path.isfile(manifest):
        sys.exit(f"webassets: no shipped package in {package} (scripts/package.sh makes it)")
    with open(manifest) as f:
        packs = {pack["file"]: pack["name"] for pack in json.load(f)["packs"]}
    early = {"settings.json": os.path.join(package, "settings.json"), "manifest.json": manifest}
    later = {}
    for folder, _, names in os.walk(assets):
        for name in names:
            source = os.path.join(folder, name)
            relative = os.path.relpath(source, assets)
            if relative == "manifest.json":
                continue
            if relative in packs and packs[relative] != kPreloaded:
                later[relative] = source
            else:
                early[relative] = source
    first = sync(early, stage)
    rest = sync(later, os.path.join(site, "assets"))
    print(f"webassets: {len(early)} files, {first / 1e6:.1f} MB before the game starts; "
          f"{len(later)} packs, {rest / 1e6:.1f} MB when needed")


if __name__ == "__main__":
    main()
