# The game for the browser (scripts/web.sh build): game.js and game.wasm, the
# shipped package's boot pack, face, manifest and settings packed into
# game.data, its other packs in site/assets/ (fetched when the game first
# reads from one, platform/web/packs.js), and the page beside them in site/.
# SDL's sound code calls two of emscripten's JavaScript helpers that only
# its own port asks to be kept (library_funcs.json).
set(web_dir ${CMAKE_CURRENT_SOURCE_DIR}/web)
set(site ${CMAKE_BINARY_DIR}/site)
game_executable(game
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/WebMain.cpp
  DEPS game_wiring platform_engine platform_harness platform_render nlohmann_json::nlohmann_json PkgConfig::SDL2)
# The threaded game's threads are workers that run the same code.
set(web_environment web)
if(GAME_WEB_THREADS)
  set(web_environment web,worker)
endif()
target_link_options(game PRIVATE
  -sENVIRONMENT=${web_environment} -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sTOTAL_STACK=1048576
  -sFORCE_FILESYSTEM=1 -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web_dir}/library_funcs.json
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/src/platform/web/preferences.js"
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/src/platform/web/packs.js")
set_property(TARGET game APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/web/preferences.js
             ${CMAKE_SOURCE_DIR}/src/platform/web/packs.js)
set_target_properties(game PROPERTIES SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${site})
if(GAME_WEB_THREADS)
  # Only the program (game-mt.js, .wasm, .worker.js): the site is the other build's, which takes it.
  set_target_properties(game PROPERTIES OUTPUT_NAME game-mt)
  return()
endif()
# The threaded build's program (its site folder), copied beside this one's; none when empty.
set(GAME_WEB_THREADED_SITE "" CACHE PATH "The threaded browser build's site folder (game-mt.*)")
set(threaded_copy)
if(GAME_WEB_THREADED_SITE)
  set(threaded_copy
    COMMAND ${CMAKE_COMMAND} -E copy ${GAME_WEB_THREADED_SITE}/game-mt.js ${GAME_WEB_THREADED_SITE}/game-mt.wasm
            ${GAME_WEB_THREADED_SITE}/game-mt.worker.js ${site}
    COMMAND brotli -f -k -q 11 ${site}/game-mt.wasm ${site}/game-mt.js ${site}/game-mt.worker.js)
endif()

# The shipped package (scripts/package.sh, beside the host build's asset tree)
# as the browser reads it (scripts/webassets.py): what comes first packed for
# the page's loader, the other packs served as they are; the pages and the
# service worker copied beside. The code gets brotli twins, which the
# server (scripts/webserve.py) sends to a browser that takes them.
set(GAME_WEB_PACKAGE ${GAME_PREBUILT_ASSETS}/../package CACHE PATH "The shipped package the browser build serves")
add_custom_target(game_site ALL
  COMMAND python3 ${CMAKE_SOURCE_DIR}/scripts/webassets.py ${GAME_WEB_PACKAGE} ${CMAKE_BINARY_DIR}/web-assets ${site}
  COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs EMSDK_PYTHON=/usr/bin/python3
          python3 ${EMSCRIPTEN_ROOT_PATH}/tools/file_packager.py ${site}/game.data
          --preload ${CMAKE_BINARY_DIR}/web-assets@/assets --js-output=${site}/game-data.js --no-node
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${web_dir}/site ${site}
  COMMAND ${CMAKE_COMMAND} -E copy ${GAME_PREBUILT_ASSETS}/Assets/ResourcesTemp/Textures/PlayerIcon/head_1.png
          ${site}/icon.png
  COMMAND brotli -f -k -q 11 ${site}/game.wasm ${site}/game.js
  ${threaded_copy}
  COMMAND python3 ${CMAKE_SOURCE_DIR}/scripts/webassets.py --version ${site}
  DEPENDS game
  VERBATIM)
