#!/usr/bin/env bash
# The shipped game's screenshots beside the build tree's: the main view, a
# find level and a search scene, played by the same scripts at the same
# device time (so the same draws), compared pixel by pixel. The shipped
# pictures are JPEG and WebP where the build's are lossless: a pixel may move
# up to 16 levels a channel, and at most 2 % of the pixels further (JPEG's
# colour at the edges of drawn outlines).
#
#   tests/e2e/package_screenshots.sh BUILD_DIR SOURCE_DIR OUT_DIR
set -euo pipefail
build=$1 source=$2 out=$3
tolerance=16 share=0.02
rm -rf "$out"
for game in bin package; do
  mkdir -p "$out/$game"
  for script in story_chapter search_won; do
    "$build/$game/game" --headless --now 2027-03-05T10:00:00 --data-dir "$out/$game/data_$script" \
      --screenshot-dir "$out/$game/shots" --script "$source/tests/e2e/scripts/$script.json" \
      > "$out/$game/$script.out" 2> "$out/$game/$script.log" || { echo "$game/game failed $script"; exit 1; }
  done
done
status=0
for shot in main battle search_zoomed; do
  echo -n "$shot: "
  python3 "$source/scripts/pngdiff.py" "$out/bin/shots/$shot.png" "$out/package/shots/$shot.png" \
    --tolerance $tolerance --max-share $share --diff "$out/${shot}_diff.png" || status=1
done
[ $status -eq 0 ] && rm -rf "$out"
exit $status
