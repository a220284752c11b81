#!/usr/bin/env bash
# Makes the shipped game in BUILD_DIR/package/ (see tools/packager/Packager.h):
# the program, its settings file and its packs, each picture in a shipping
# format; then prints what it weighs.
#
#   bash scripts/package.sh [BUILD_DIR]
#   build/package/game --headless --script tests/e2e/scripts/story_chapter.json   # plays as build/bin/game does
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
if [ ! -f "$dir/build.ninja" ]; then
  cmake -S . -B "$dir" -G Ninja > /dev/null
fi
cmake --build "$dir" --target game_package --parallel "$(nproc)"
echo "package: $(du -sb "$dir/package" | cut -f1 | awk '{printf "%.1f MiB", $1 / 1048576}') in $dir/package"
for pack in "$dir"/package/assets/*.pack; do
  printf '  %-14s %6.2f MiB\n' "$(basename "$pack")" "$(stat -c %s "$pack" | awk '{print $1 / 1048576}')"
done
