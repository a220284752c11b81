# Cross build for 64-bit Arm Linux with Debian's cross compiler, against an
# arm64 sysroot of Debian's packages (scripts/arm64.sh builds both):
#
#   cmake -S . -B build-arm64 -G Ninja \
#     -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/aarch64-linux-gnu.cmake \
#     -DGAME_PROGRAM_ONLY=ON -DGAME_PREBUILT_ASSETS=$PWD/build/assets
#
# Programs that the build runs (the game writing its default settings) run
# under qemu-user, which also runs the game itself on an x86-64 machine.

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
# GCC notes that passing some structs by value changed in GCC 10; only code
# mixed with objects of older compilers would care, and there is none.
set(CMAKE_CXX_FLAGS_INIT -Wno-psabi)

# The sysroot is the unpacked arm64 packages; the cache keeps the choice for
# the compiler checks, which read this file again.
if(NOT GAME_ARM64_SYSROOT)
  if(DEFINED ENV{GAME_ARM64_SYSROOT})
    set(GAME_ARM64_SYSROOT $ENV{GAME_ARM64_SYSROOT})
  else()
    get_filename_component(GAME_ARM64_SYSROOT ${CMAKE_CURRENT_LIST_DIR}/../../.cache/arm64/sysroot ABSOLUTE)
  endif()
endif()
set(GAME_ARM64_SYSROOT ${GAME_ARM64_SYSROOT} CACHE PATH "The arm64 sysroot (scripts/arm64.sh setup)")
if(NOT EXISTS ${GAME_ARM64_SYSROOT}/usr/include/SDL2/SDL.h)
  message(FATAL_ERROR "No arm64 sysroot at ${GAME_ARM64_SYSROOT}: run scripts/arm64.sh setup")
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES GAME_ARM64_SYSROOT)

set(CMAKE_SYSROOT ${GAME_ARM64_SYSROOT})
set(CMAKE_FIND_ROOT_PATH ${GAME_ARM64_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config reads only the sysroot's .pc files and prefixes their paths.
set(ENV{PKG_CONFIG_DIR} "")
set(ENV{PKG_CONFIG_LIBDIR}
    "${GAME_ARM64_SYSROOT}/usr/lib/aarch64-linux-gnu/pkgconfig:${GAME_ARM64_SYSROOT}/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_SYSROOT_DIR} ${GAME_ARM64_SYSROOT})

find_program(GAME_QEMU_AARCH64 qemu-aarch64-static)
if(GAME_QEMU_AARCH64)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${GAME_QEMU_AARCH64} -L ${GAME_ARM64_SYSROOT})
endif()
