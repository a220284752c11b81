# Third-party libraries, all from Debian's packages (see scripts/setup.sh).
# The browser build has its own (scripts/web.sh): the same libraries built
# from Debian's sources with emscripten, under the same target names.
if(EMSCRIPTEN)
  include(cmake/WebDependencies.cmake)
  return()
endif()
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(tsl-ordered-map REQUIRED)
find_package(spdlog REQUIRED)
find_package(SQLite3 REQUIRED)
# libcurl and SDL_mixer are loaded when first used (platform/net, platform/audio):
# only their headers are needed here.
find_package(CURL REQUIRED)
find_package(CLI11 REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2 SDL2_ttf)
pkg_check_modules(SDL2_MIXER REQUIRED SDL2_mixer)
pkg_check_modules(PNG REQUIRED IMPORTED_TARGET libpng)
# Screenshots are deflated band by band (platform/render/PngFile); libpng loads it anyway.
pkg_check_modules(ZLIB REQUIRED IMPORTED_TARGET zlib)
pkg_check_modules(LZ4 REQUIRED IMPORTED_TARGET liblz4)
# Grapheme boundaries for names: the headers at build time, the library opened
# by name when a name is cut (Debian pulls it in with the font shaping already).
pkg_check_modules(ICU_UC REQUIRED icu-uc)
# The shipped game's pictures (tools/packager writes them, the asset loader reads them).
# libjpeg is linked in from its static library: the decoder's code then lies
# among the program's own pages, and only what a decode runs is read in. As
# a shared library the first decode had nearly all of its 0.65 MiB of code
# and tables resident (the kernel maps each page's neighbours with it).
find_path(JPEG_INCLUDE_DIR jpeglib.h REQUIRED)
find_library(JPEG_STATIC_LIBRARY NAMES libjpeg.a REQUIRED)
add_library(Jpeg::Static STATIC IMPORTED)
set_target_properties(Jpeg::Static PROPERTIES IMPORTED_LOCATION ${JPEG_STATIC_LIBRARY}
                      INTERFACE_INCLUDE_DIRECTORIES ${JPEG_INCLUDE_DIR})
pkg_check_modules(WEBP REQUIRED IMPORTED_TARGET libwebp)
# The tests, the benchmarks and the asset generator.
if(NOT GAME_PROGRAM_ONLY OR GAME_PROGRAM_TESTS)
  find_package(GTest REQUIRED)
endif()
if(NOT GAME_PROGRAM_ONLY)
  pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo librsvg-2.0)
endif()
if(GAME_BENCH)
  find_package(benchmark REQUIRED)
endif()
