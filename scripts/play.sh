#!/usr/bin/env bash
# Sets up, builds and plays the game: in a window when there is a display,
# otherwise a headless run that saves screenshots to screenshots/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh build
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/bin/game "$@"
else
  mkdir -p screenshots
  echo "play: no display, running headless; screenshots go to screenshots/"
  exec build/bin/game --headless --screenshot-dir screenshots "$@"
fi
