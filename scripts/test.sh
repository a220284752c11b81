#!/usr/bin/env bash
# Sets up, builds and runs every test: first the ordinary build, then again
# under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc)

bash scripts/build.sh build
(cd build && ctest --output-on-failure --parallel "$jobs" --timeout 600)

# The game cross-built for arm64 and run under qemu-user on the same asset
# tree: the end-to-end suites and the screenshots against the host's (a cold
# cross build takes a few minutes, the emulated runs under one).
timeout 1800 bash scripts/arm64.sh

# The game built for the browser and played in Debian's headless chromium
# (the libraries' first build takes a few minutes, then they are cached; the
# game's build and the browser test a few more).
timeout 1800 bash scripts/web.sh

export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
bash scripts/build.sh build-asan -DGAME_SANITIZE=ON -DGAME_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug \
  -DGAME_PREBUILT_ASSETS="$PWD/build/assets"
(cd build-asan && ctest --output-on-failure --parallel "$jobs" --timeout 900)

# Fuzz targets (clang, libFuzzer): each runs FUZZ_SECONDS, 60 by default.
bash scripts/fuzz.sh "${FUZZ_SECONDS:-60}"
