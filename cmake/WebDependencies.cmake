# The browser build's libraries (scripts/web.sh setup): SDL2, SDL_ttf,
# SDL_mixer, FreeType, libpng, zlib, LZ4, libjpeg-turbo and libwebp built from Debian's sources with
# emscripten into GAME_WEB_PREFIX, beside copies of the header-only libraries
# of Debian's -dev packages. They get the target names the native build's
# find_package and pkg_check_modules give, so the folders' lists stay as they
# are. SQLite and libcurl have no part here: the browser keeps the preferences
# in IndexedDB and fetches with its own fetch (platform/store, platform/net).
set(GAME_WEB_PREFIX "" CACHE PATH "The browser build's libraries (scripts/web.sh setup)")
if(NOT EXISTS ${GAME_WEB_PREFIX}/include/SDL2/SDL.h)
  message(FATAL_ERROR "No browser libraries in '${GAME_WEB_PREFIX}': run scripts/web.sh setup")
endif()
if(NOT GAME_PROGRAM_ONLY)
  message(FATAL_ERROR "The browser build makes only the game: configure it with GAME_PROGRAM_ONLY=ON")
endif()
set(web_lib ${GAME_WEB_PREFIX}/lib)

function(game_web_target name)
  cmake_parse_arguments(ARG "" "" "LIBS;DEFINES;INCLUDES" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${name} SYSTEM INTERFACE ${GAME_WEB_PREFIX}/include ${ARG_INCLUDES})
  if(ARG_LIBS)
    target_link_libraries(${name} INTERFACE ${ARG_LIBS})
  endif()
  if(ARG_DEFINES)
    target_compile_definitions(${name} INTERFACE ${ARG_DEFINES})
  endif()
endfunction()

# Header-only, as the -dev packages install them; spdlog and fmt compiled into
# whoever includes them.
game_web_target(nlohmann_json::nlohmann_json)
game_web_target(tsl::ordered_map)
game_web_target(CLI11::CLI11)
game_web_target(spdlog::spdlog DEFINES SPDLOG_FMT_EXTERNAL FMT_HEADER_ONLY)
# Without GAME_WEB_THREADS no threads in the page: std::mutex and friends are
# no-ops, and the engine starts none (platform/core/Threads.h). With it
# (scripts/web.sh builds both, the threaded one against the libraries built
# with -pthread) the game is game-mt.js, for a cross-origin isolated page:
# the engine's threads are the runtime's pool of workers, started with the
# page, so a thread the start waits for never waits for a worker to load.
# Four: the fonts and the store beside the start, the log's flusher and the
# loader's decoder (each further worker costs the page's start its load).
option(GAME_WEB_THREADS "Build the threaded browser game (game-mt.js)" OFF)
if(GAME_WEB_THREADS)
  add_compile_options(-pthread)
  add_link_options(-pthread -sPTHREAD_POOL_SIZE=4)
endif()
game_web_target(Threads::Threads)
game_web_target(SQLite::SQLite3)
game_web_target(PkgConfig::LZ4 LIBS ${web_lib}/liblz4.a)
game_web_target(PkgConfig::PNG LIBS ${web_lib}/libpng16.a ${web_lib}/libz.a)
game_web_target(PkgConfig::ZLIB LIBS ${web_lib}/libz.a)
# The shipped package's picture formats.
game_web_target(Jpeg::Static LIBS ${web_lib}/libjpeg.a)
game_web_target(PkgConfig::WEBP LIBS ${web_lib}/libwebp.a)
game_web_target(PkgConfig::SDL2 INCLUDES ${GAME_WEB_PREFIX}/include/SDL2 ${GAME_WEB_PREFIX}/include/freetype2
  LIBS ${web_lib}/libSDL2_mixer.a ${web_lib}/libSDL2_ttf.a ${web_lib}/libfreetype.a ${web_lib}/libSDL2.a)
set(SDL2_MIXER_INCLUDE_DIRS ${GAME_WEB_PREFIX}/include/SDL2)
set(CURL_INCLUDE_DIRS ${GAME_WEB_PREFIX}/include)

# The C++ runtime of this emscripten (LLVM 14's) lacks some of C++20:
# <coroutine> outside std::experimental, <source_location>, std::bit_cast and
# floating-point <charconv>. Stand-ins in cmake/web/include, for the browser
# build only.
include_directories(SYSTEM ${CMAKE_SOURCE_DIR}/cmake/web/include)
# Exceptions (the game throws and catches), and tail calls, which the
# coroutines' symmetric transfer needs (every current browser has them).
add_compile_options(-fexceptions -mtail-call)
add_link_options(-fexceptions -mtail-call)
