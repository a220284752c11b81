# The game for the browser (scripts/web.sh build): game.js and game.wasm, the
# asset tree packed into game.data, and the page beside them in site/.
# SDL's sound code calls two of emscripten's JavaScript helpers that only
# its own port asks to be kept (library_funcs.json).
set(web_dir ${CMAKE_CURRENT_SOURCE_DIR}/web)
set(site ${CMAKE_BINARY_DIR}/site)
game_executable(game
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/WebMain.cpp
  DEPS game_wiring platform_engine platform_harness platform_render nlohmann_json::nlohmann_json PkgConfig::SDL2)
target_link_options(game PRIVATE
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sTOTAL_STACK=1048576
  -sFORCE_FILESYSTEM=1 -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web_dir}/library_funcs.json
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString
  --pre-js ${CMAKE_SOURCE_DIR}/src/platform/web/preferences.js)
set_property(TARGET game APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/web/preferences.js)
set_target_properties(game PROPERTIES SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${site})

# The asset tree as the browser reads it (scripts/webassets.py), packed for
# the page's loader; the pages and the service worker copied beside.
add_custom_target(game_site ALL
  COMMAND python3 ${CMAKE_SOURCE_DIR}/scripts/webassets.py ${GAME_PREBUILT_ASSETS}
          ${GAME_PREBUILT_ASSETS}/../bin/settings.json ${CMAKE_BINARY_DIR}/web-assets
  COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs EMSDK_PYTHON=/usr/bin/python3
          python3 ${EMSCRIPTEN_ROOT_PATH}/tools/file_packager.py ${site}/game.data
          --preload ${CMAKE_BINARY_DIR}/web-assets@/assets --js-output=${site}/game-data.js --no-node
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${web_dir}/site ${site}
  COMMAND ${CMAKE_COMMAND} -E copy ${GAME_PREBUILT_ASSETS}/Assets/ResourcesTemp/Textures/PlayerIcon/head_1.png
          ${site}/icon.png
  COMMAND python3 ${CMAKE_SOURCE_DIR}/scripts/webassets.py --version ${site}
  DEPENDS game
  VERBATIM)
