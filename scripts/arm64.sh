#!/usr/bin/env bash
# The game for 64-bit Arm, built on an x86-64 Debian machine and run there
# under qemu-user:
#
#   scripts/arm64.sh setup   # cross compiler and qemu (scripts/setup.sh), arm64 sysroot
#   scripts/arm64.sh build   # build-arm64/bin/game, on the host build's asset tree
#   scripts/arm64.sh run ARGS...   # the arm64 game under emulation
#   scripts/arm64.sh check   # the end-to-end suites against the arm64 game, and its
#                            # main view compared with the host game's
#   scripts/arm64.sh         # all of the above but run
#
# The host build (scripts/build.sh build) comes first: the tools that make
# the asset tree run on this machine, and the end-to-end suites are its own.
#
# The arm64 libraries are not installed into the system: installing them
# side by side with the amd64 ones (dpkg multiarch) needs both at the same
# version and would upgrade the machine's own libraries whenever Debian's are
# newer. Instead apt-get, with its own state in .cache/arm64, downloads the
# arm64 packages and their dependencies, and they are unpacked into
# .cache/arm64/sysroot. Nothing there is downloaded again while the list of
# packages stays the same; remove .cache/arm64 to fetch the newest.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
cache=${GAME_ARM64_CACHE:-$repo/.cache/arm64}
sysroot=$cache/sysroot
host_build=${GAME_HOST_BUILD:-$repo/build}
cross_build=${GAME_ARM64_BUILD:-$repo/build-arm64}

# What the game links, as Debian's arm64 development packages (with the C and
# C++ runtime, which the sysroot needs for the compiler too). ICU's libicu-dev,
# for the grapheme boundaries of names, comes with libsdl2-ttf-dev (through
# libharfbuzz-dev).
sysroot_packages=(
  libc6-dev libstdc++-12-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libpng-dev libjpeg62-turbo-dev libwebp-dev
  libsqlite3-dev libcurl4-openssl-dev libspdlog-dev libfmt-dev liblz4-dev
  nlohmann-json3-dev libtsl-ordered-map-dev libcli11-dev
  libgtest-dev libgmock-dev  # the unit tests of processor-specific code
)

# The unit tests built for arm64 too, run under emulation by `check`: the code
# with a processor-specific path (the NEON text check).
arm64_tests="tests/unit/tables"

make_sysroot() {
  local stamp=$cache/sysroot.packages
  if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "${sysroot_packages[*]}" ]; then
    echo "arm64: sysroot ready in $sysroot"
    return
  fi
  local state=$cache/apt
  mkdir -p "$state/lists/partial" "$state/archives/partial"
  : > "$state/status"  # nothing installed: apt fetches every dependency
  local apt=(apt-get -qq -o APT::Architecture=arm64 -o APT::Architectures=arm64
             -o Dir::State="$state" -o Dir::State::status="$state/status" -o Dir::Cache="$state"
             -o Debug::NoLocking=1)
  [ "$(id -u)" -eq 0 ] && apt+=(-o APT::Sandbox::User=root)
  echo "arm64: downloading ${sysroot_packages[*]} and their dependencies"
  "${apt[@]}" update
  "${apt[@]}" install -y --download-only --no-install-recommends "${sysroot_packages[@]}"
  rm -rf "$sysroot"
  mkdir -p "$sysroot"
  for deb in "$state"/archives/*.deb; do dpkg-deb -x "$deb" "$sysroot"; done
  # Links that name an absolute path would leave the sysroot: make them relative.
  while IFS= read -r link; do
    target=$(readlink "$link")
    ln -sfn "$(realpath -m --relative-to="$(dirname "$link")" "$sysroot$target")" "$link"
  done < <(find "$sysroot" -type l -lname '/*')
  echo "${sysroot_packages[*]}" > "$stamp"
  echo "arm64: sysroot of $(ls "$state"/archives/*.deb | wc -l) packages in $sysroot"
}

setup() {
  bash scripts/setup.sh
  make_sysroot
}

build() {
  if [ ! -d "$host_build/assets/Assets" ]; then
    echo "arm64: no asset tree in $host_build: run scripts/build.sh first" >&2
    exit 1
  fi
  cmake -S . -B "$cross_build" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/aarch64-linux-gnu.cmake \
    -DGAME_ARM64_SYSROOT="$sysroot" -DGAME_PROGRAM_ONLY=ON -DGAME_PREBUILT_ASSETS="$host_build/assets" \
    -DGAME_PROGRAM_TESTS="$arm64_tests" > /dev/null
  cmake --build "$cross_build" --parallel "${GAME_JOBS:-$(nproc)}"
  # A stand-in for the game that the host's end-to-end suites can start:
  # they run GAME_BINARY_DIR/bin/game. The arm64 program keeps its own
  # folder, so it finds the settings and the asset tree beside it.
  mkdir -p "$cross_build/emulated/bin"
  cat > "$cross_build/emulated/bin/game" <<EOF
#!/bin/sh
exec qemu-aarch64-static -L "$sysroot" "$cross_build/bin/game" "\$@"
EOF
  chmod +x "$cross_build/emulated/bin/game"
  # The suites find the asset tree beside GAME_BINARY_DIR/bin, as beside a native build.
  ln -sfn "$cross_build/assets" "$cross_build/emulated/assets"
}

run() {
  exec "$cross_build/emulated/bin/game" "$@"
}

check() {
  echo "arm64: unit tests of $arm64_tests"
  # The cross build's tests run under its emulator (CMAKE_CROSSCOMPILING_EMULATOR).
  ctest --test-dir "$cross_build" --output-on-failure --timeout 300
  local suite
  # The suites' scratch folders are named by test, so another run of them on
  # the machine must not share ours.
  export TEST_TMPDIR=$cross_build/tmp/
  for suite in game_e2e_test play_level_e2e_test story_e2e_test chapter_e2e_test wiring_e2e_test; do
    echo "arm64: $suite"
    GAME_BINARY_DIR=$cross_build/emulated GAME_SOURCE_DIR=$repo \
      timeout 300 "$host_build/bin/$suite" --gtest_brief=1
  done
  # The chapter played by both programs; every screenshot of the arm64 one
  # matches the host's but for blending that rounds a level or two apart.
  local shots=$cross_build/shots name
  rm -rf "$shots"
  mkdir -p "$shots"
  for name in native emulated; do
    local program=$host_build/bin/game
    [ "$name" = emulated ] && program=$cross_build/emulated/bin/game
    timeout 300 "$program" --headless --data-dir "$shots/$name/data" --screenshot-dir "$shots/$name" \
      --script tests/e2e/scripts/story_chapter.json > "$shots/$name.out" 2> "$shots/$name.log"
  done
  for name in main battle story_end; do
    echo -n "arm64: $name.png against the host's: "
    python3 scripts/pngdiff.py "$shots/native/$name.png" "$shots/emulated/$name.png" --tolerance 4 \
      --diff "$shots/$name-diff.png"
  done
}

case ${1:-all} in
  setup) setup ;;
  build) build ;;
  run) shift; run "$@" ;;
  check) check ;;
  all) setup; build; check ;;
  *) sed -n '2,12p' "$0" >&2; exit 2 ;;
esac
