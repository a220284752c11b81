#!/usr/bin/env bash
# The game for the browser (WebAssembly), built with Debian's emscripten
# against libraries built from Debian's source packages:
#
#   scripts/web.sh setup        # emscripten, chromium, the libraries (cached in .cache/web)
#   scripts/web.sh build        # build-web/site/: the page, game.js and game-mt.js (threads), game.data, assets/
#   scripts/web.sh serve PORT   # the site on http://127.0.0.1:PORT/ until stopped (--not-isolated: no threads)
#   scripts/web.sh check        # the browser test: headless chromium emulating a phone, with and without threads
#   scripts/web.sh              # setup, build and check
#
# The host build (scripts/build.sh build) comes first: the browser build
# makes only the game, and serves the host build's shipped package
# (build/package: the boot pack, the face and the manifest in game.data, the
# other packs fetched when the game first reads from them).
#
# The libraries' sources come from Debian's source packages of the same
# release (apt-get source, with apt's own state and a deb-src list of our own
# in .cache/web/apt, so the machine's apt configuration is left alone). Each
# is configured with emcmake and installed into .cache/web/prefix; nothing is
# fetched or built again while the list of packages and the flags below stay
# the same. Remove .cache/web to start over.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
cache=${GAME_WEB_CACHE:-$repo/.cache/web}
prefix=$cache/prefix
host_build=${GAME_HOST_BUILD:-$repo/build}
web_build=${GAME_WEB_BUILD:-$repo/build-web}
jobs=${GAME_JOBS:-6}

# Debian's emscripten finds its JavaScript helpers (acorn) among Debian's
# node modules, and runs its tools with the system's python.
export NODE_PATH=/usr/share/nodejs
export EMSDK_PYTHON=/usr/bin/python3
# Its cache (the prebuilt system libraries) is frozen; ours stays in .cache.
export EM_CACHE=${EM_CACHE:-/usr/share/emscripten/cache}

# Source package, then the version this build was made for (a newer Debian
# upload of the same library builds the same way).
source_packages=(libsdl2 libsdl2-ttf freetype libpng1.6 zlib lz4 libsdl2-mixer libjpeg-turbo libwebp)
# Flags every library and the game are compiled with: the C++ runtime with
# exceptions (the game throws and catches). The libraries are built twice:
# without threads for a page that is not cross-origin isolated, and with
# them (-pthread: every object of a threaded program must be) into
# $prefix_mt, for the threaded game a cross-origin isolated page loads.
web_cflags="-O2 -fexceptions"
prefix_mt=$cache/prefix-mt
stamp_text="${source_packages[*]} | $web_cflags | 5"

fetch_sources() {
  local state=$cache/apt
  mkdir -p "$state/lists/partial" "$state/archives/partial" "$cache/src"
  : > "$state/status"
  cat > "$state/sources.list" <<EOF
deb-src http://deb.debian.org/debian bookworm main
deb-src http://deb.debian.org/debian bookworm-updates main
deb-src http://deb.debian.org/debian-security bookworm-security main
EOF
  local apt=(apt-get -qq -o Dir::State="$state" -o Dir::State::status="$state/status" -o Dir::Cache="$state"
             -o Dir::Etc::SourceList="$state/sources.list" -o Dir::Etc::SourceParts=/nonexistent
             -o Debug::NoLocking=1)
  [ "$(id -u)" -eq 0 ] && apt+=(-o APT::Sandbox::User=root)
  "${apt[@]}" update
  rm -rf "$cache/src"
  mkdir -p "$cache/src"
  (cd "$cache/src" && "${apt[@]}" source "${source_packages[@]}" > /dev/null 2> "$cache/src/unpack.log")
}

# The unpacked source folder of a package ("SDL2-2.26.5", "freetype-2.12.1"...).
source_dir() {
  find "$cache/src" -maxdepth 1 -mindepth 1 -type d -name "$1" | head -1
}

# emcmake_build NAME SOURCE_DIR [cmake args]: into $prefix with $web_cflags (build_libraries' locals).
emcmake_build() {
  local name=$1 dir=$2
  shift 2
  echo "web: building $name"
  emcmake cmake -S "$dir" -B "$build_root/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DCMAKE_C_FLAGS="$web_cflags" -DCMAKE_CXX_FLAGS="$web_cflags" -DBUILD_SHARED_LIBS=OFF "$@" \
    > "$build_root/$name.log" 2>&1
  # emcc now and then fails a compile without a word when the machine is busy: once more, then give up.
  cmake --build "$build_root/$name" --parallel "$jobs" >> "$build_root/$name.log" 2>&1 ||
    cmake --build "$build_root/$name" --parallel "$jobs" >> "$build_root/$name.log" 2>&1 || {
    echo "web: $name failed to build, see $build_root/$name.log" >&2
    return 1
  }
  cmake --install "$build_root/$name" >> "$build_root/$name.log" 2>&1
}

# build_libraries PREFIX FLAGS SDL_THREADS: every library into PREFIX.
build_libraries() {
  local prefix=$1 web_cflags=$2 sdl_threads=$3
  local build_root=$cache/build-$(basename "$prefix")
  rm -rf "$prefix" "$build_root"
  mkdir -p "$prefix" "$build_root"
  # zlib's CMake list names a Windows resource that Debian's source leaves out: its own configure
  # (in its source folder, cleaned first: the other variant may have built there).
  echo "web: building zlib into $prefix"
  (cd "$(source_dir 'zlib-*')" && { emmake make distclean > /dev/null 2>&1 || true; } &&
     CFLAGS="$web_cflags" emconfigure ./configure --static --prefix="$prefix" &&
     emmake make -j"$jobs" install) > "$build_root/zlib.log" 2>&1
  emcmake_build lz4 "$(source_dir 'lz4-*')/build/cmake" -DLZ4_BUILD_CLI=OFF -DLZ4_BUILD_LEGACY_LZ4C=OFF
  emcmake_build libpng "$(source_dir 'libpng1.6-*')" -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DZLIB_ROOT="$prefix" -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
  # FreeType takes the zlib above: without one it compiles a copy of its own into ftgzip.
  emcmake_build freetype "$(source_dir 'freetype-*')" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_PNG=ON -DFT_DISABLE_BROTLI=ON -DFT_REQUIRE_ZLIB=ON \
    -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
  emcmake_build sdl2 "$(source_dir 'libsdl2-[0-9]*')" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_THREADS="$sdl_threads"
  emcmake_build sdl2_ttf "$(source_dir 'libsdl2-ttf-*')" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
    -DSDL2TTF_SAMPLES=OFF -DSDL2_DIR="$prefix/lib/cmake/SDL2"
  # The game's sounds are MP3 (dr_mp3, inside SDL_mixer); nothing else is decoded.
  emcmake_build sdl2_mixer "$(source_dir 'libsdl2-mixer-*')" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_OPUS=OFF \
    -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_VORBIS=OFF \
    -DSDL2MIXER_WAVPACK=OFF -DSDL2_DIR="$prefix/lib/cmake/SDL2"
  # The shipped package's pictures: JPEG through TurboJPEG (no SIMD in WebAssembly; its
  # CMake list cannot size the types under emscripten: wasm32's are given), lossless WebP.
  emcmake_build libjpeg-turbo "$(source_dir 'libjpeg-turbo-*')" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON \
    -DWITH_SIMD=OFF -DWITH_TURBOJPEG=ON -DWITH_JAVA=OFF -DSIZE_T=4 -DHAVE_SIZE_T=TRUE -DUNSIGNED_LONG=4 \
    -DHAVE_UNSIGNED_LONG=TRUE
  emcmake_build libwebp "$(source_dir 'libwebp-*')" -DWEBP_BUILD_ANIM_UTILS=OFF -DWEBP_BUILD_CWEBP=OFF \
    -DWEBP_BUILD_DWEBP=OFF -DWEBP_BUILD_GIF2WEBP=OFF -DWEBP_BUILD_IMG2WEBP=OFF -DWEBP_BUILD_VWEBP=OFF \
    -DWEBP_BUILD_WEBPINFO=OFF -DWEBP_BUILD_WEBPMUX=OFF -DWEBP_BUILD_EXTRAS=OFF -DWEBP_USE_THREAD=OFF
}

# The header-only libraries as Debian's -dev packages install them, and
# libcurl's and ICU's headers: the engine's HTTP code names curl's types,
# though the browser's fetch does the work, and the name rules name ICU's
# break iterator, which they open by name (in the browser there is none, and
# a name is cut at a code point). Copied at every setup: cheap, and a header
# the game starts to use arrives without building the libraries again.
copy_headers() {
  local dir into
  for into in "$prefix" "$prefix_mt"; do
    mkdir -p "$into/include"
    for dir in nlohmann tsl CLI spdlog fmt unicode; do cp -r "/usr/include/$dir" "$into/include/"; done
    cp -r "/usr/include/$(gcc -print-multiarch)/curl" "$into/include/"
  done
}

setup() {
  bash scripts/setup.sh
  local stamp=$cache/libraries.stamp stamp_mt=$cache/libraries-mt.stamp
  if [ ! -f "$stamp" ] || [ "$(cat "$stamp")" != "$stamp_text" ]; then
    echo "web: fetching the sources of ${source_packages[*]}"
    fetch_sources
    rm -f "$stamp_mt"
    build_libraries "$prefix" "$web_cflags" OFF
    echo "$stamp_text" > "$stamp"
  fi
  if [ ! -f "$stamp_mt" ] || [ "$(cat "$stamp_mt")" != "$stamp_text" ]; then
    build_libraries "$prefix_mt" "$web_cflags -pthread" ON
    echo "$stamp_text" > "$stamp_mt"
  fi
  copy_headers
  echo "web: libraries ready in $prefix and (with threads) $prefix_mt"
}

build() {
  if [ ! -d "$host_build/assets/Assets" ]; then
    echo "web: no asset tree in $host_build: run scripts/build.sh first" >&2
    exit 1
  fi
  if [ ! -f "$host_build/package/assets/manifest.json" ]; then
    echo "web: no shipped package in $host_build/package: run scripts/package.sh first" >&2
    exit 1
  fi
  if [ ! -f "$cache/libraries.stamp" ] || [ ! -f "$cache/libraries-mt.stamp" ]; then
    echo "web: no libraries in $prefix: run scripts/web.sh setup first" >&2
    exit 1
  fi
  # The threaded game (game-mt.*) first, in a tree of its own; the site takes it beside the other.
  emcmake cmake -S . -B "$web_build-mt" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGAME_PROGRAM_ONLY=ON \
    -DGAME_PREBUILT_ASSETS="$host_build/assets" -DGAME_WEB_PREFIX="$prefix_mt" -DGAME_WEB_THREADS=ON > /dev/null
  cmake --build "$web_build-mt" --parallel "$jobs" --target game
  emcmake cmake -S . -B "$web_build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGAME_PROGRAM_ONLY=ON \
    -DGAME_PREBUILT_ASSETS="$host_build/assets" -DGAME_WEB_PREFIX="$prefix" \
    -DGAME_WEB_THREADED_SITE="$web_build-mt/site" > /dev/null
  cmake --build "$web_build" --parallel "$jobs" --target game_site
}

serve() {
  local port=${1:?serve wants a port}
  shift
  exec python3 scripts/webserve.py "$web_build/site" "$port" "$@"
}

check() {
  if [ ! -f "$web_build/site/game.wasm" ]; then
    echo "web: no site in $web_build/site: run scripts/web.sh build first" >&2
    exit 1
  fi
  # playwright-core only: the protocol client, no browser of its own (the test
  # takes Debian's chromium from PATH).
  if [ ! -d tests/web/node_modules/playwright-core ]; then
    (cd tests/web && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
  fi
  # Twice: a cross-origin isolated page (the threaded game), then one that is
  # not (the game without threads).
  local shots=$web_build/check single=$web_build/check-single
  node tests/web/check.mjs "$web_build/site" "$shots"
  node tests/web/check.mjs "$web_build/site" "$single" --not-isolated
  # The browser's pictures beside the native game's at the same page size
  # (360 x 780, half-size pictures in both): the main view, a find level
  # after the same two finds, and a search scene as it opens. The browser
  # draws at device scale 3 and its picture is scaled down, so edges and text
  # blend apart, and the clock differs: at most 5% of the pixels may differ by
  # more than 24 levels. A search scene draws its elements, and the bar's
  # items, at random for each round: the room around them must match, at most
  # 8% of the pixels may differ (seen: 2-4%).
  if [ ! -x "$host_build/bin/game" ]; then
    echo "web: no native game in $host_build to compare the screenshots with" >&2
    exit 1
  fi
  local native=$shots/native name script
  for script in tests/e2e/scripts/story_chapter.json tests/web/native_search.json; do
    name=$(basename "$script" .json)
    mkdir -p "$native/$name"
    timeout 300 "$host_build/bin/game" --headless --window 360x780 --data-dir "$native/$name/data" \
      --screenshot-dir "$native" --script "$script" > "$shots/native-$name.out" 2> "$shots/native-$name.log"
  done
  local run
  for run in "$shots" "$single"; do
    for name in main:0.05 battle:0.05 search_bar:0.08; do
      echo -n "web: $(basename "$run")/${name%:*}.png against the native game's: "
      python3 scripts/pngdiff.py "$native/${name%:*}.png" "$run/${name%:*}-css.png" --tolerance 24 \
        --max-share "${name#*:}" --diff "$run/${name%:*}-diff.png"
    done
  done
}

case ${1:-all} in
  setup) setup ;;
  build) build ;;
  serve) shift; serve "$@" ;;
  check) check ;;
  all) setup; build; check ;;
  *) sed -n '2,12p' "$0" >&2; exit 2 ;;
esac
