#!/bin/sh
# Makes the scratch build calltrace.py reads: the game of the source tree SRC
# in BUILD, its own sources (src/, the engine in src/platform left out) with
# -finstrument-functions and line tables, linked with calltrace.c. -O1:
# GCC 12 stops with an internal error on some coroutines instrumented at -O2.
# JOBS sets the build jobs (4).
#
#   tools/calltrace/build.sh . /tmp/ct-new
set -eu
src=$(cd "$1" && pwd)
mkdir -p "$2"
build=$(cd "$2" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
cc -O2 -c "$here/calltrace.c" -o "$build/calltrace.o"
flags="-O1 -g1 -DNDEBUG -finstrument-functions -finstrument-functions-exclude-file-list=/usr/,/src/platform/,/_deps/,$build/"
cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$flags" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g0 -DNDEBUG" \
  -DCMAKE_EXE_LINKER_FLAGS="$build/calltrace.o" >/dev/null
cmake --build "$build" --parallel "${JOBS:-4}" --target game
