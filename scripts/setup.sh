#!/usr/bin/env bash
# Installs what the build, the game and the tests need on Debian 12.
# Safe to run again: packages already present are skipped by apt-get.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config git
  clang llvm libclang-rt-14-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libpng-dev libjpeg62-turbo-dev libwebp-dev
  libharfbuzz-dev libicu-dev
  fonts-noto-cjk fonts-noto-color-emoji openclipart-svg
  librsvg2-dev libcairo2-dev libmp3lame-dev
  liblz4-dev nlohmann-json3-dev libtsl-ordered-map-dev libsqlite3-dev
  libcurl4-openssl-dev libspdlog-dev libfmt-dev libcli11-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth
  g++-aarch64-linux-gnu qemu-user-static
  emscripten dpkg-dev chromium brotli  # the browser build (scripts/web.sh) and its test
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo_cmd apt-get update -qq
  $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
