# Helpers that every folder's CMakeLists.txt uses, so that all targets share
# one set of warnings, include roots and sanitizer flags.

set(GAME_WARNINGS -Wall -Wextra -Werror)
# The browser build's clang also reports a private overload beside a base's
# virtual function of the same name (services' pause listener), which is meant.
if(EMSCRIPTEN)
  list(APPEND GAME_WARNINGS -Wno-overloaded-virtual)
endif()
# GCC 12 at -O3 reports overlapping copies inside std::string's operator+ that
# cannot happen (-Wrestrict); left on, a Release build stops on them.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND GAME_WARNINGS -Wno-restrict)
endif()
# Linked for a quick start: only the libraries a program really uses become
# its dependencies, with GNU hash tables and an optimised symbol table; the
# relative relocations packed (a fifth of the relocation table, whose pages
# are no longer read at start), and the functions and data nothing reaches
# left out (every object is compiled with a section of its own for that):
# together about 0.3 MiB less resident at the game's start.
# Only in GCC builds without sanitizers: clang 14 cannot lay out some of the
# fuzz targets' code in sections of their own ("Cannot represent a difference
# across sections"), and a sanitized debug test links in four times the
# memory with them (2 GiB a linker, too much for a machine's parallel links).
set(GAME_SECTION_FLAGS "")
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND NOT GAME_SANITIZE)
  set(GAME_SECTION_FLAGS -ffunction-sections -fdata-sections)
endif()
set(GAME_LINK_FLAGS -Wl,-O1 -Wl,--as-needed -Wl,--hash-style=gnu -Wl,--sort-common -Wl,--gc-sections)
# Debian 12's linker packs them for x86-64 but only warns that it ignores the
# request for arm64 (scripts/arm64.sh): asked only where it is done.
include(CheckLinkerFlag)
check_linker_flag(CXX "LINKER:--fatal-warnings,-z,pack-relative-relocs" GAME_LINKER_PACKS_RELOCATIONS)
if(GAME_LINKER_PACKS_RELOCATIONS)
  list(APPEND GAME_LINK_FLAGS -Wl,-z,pack-relative-relocs)
endif()
# A WebAssembly module has none of these: its linker keeps only what is reached anyway.
if(EMSCRIPTEN)
  set(GAME_LINK_FLAGS "")
endif()
set(GAME_SANITIZER_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)

function(game_apply_common target)
  target_compile_options(${target} PRIVATE ${GAME_WARNINGS} ${GAME_SECTION_FLAGS})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  if(GAME_SANITIZE)
    target_compile_options(${target} PRIVATE ${GAME_SANITIZER_FLAGS})
    target_link_options(${target} PUBLIC ${GAME_SANITIZER_FLAGS})
  endif()
endfunction()

# game_library(NAME SOURCES a.cpp b.cpp DEPS other_lib ...)
function(game_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  game_apply_common(${name})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# game_executable(NAME SOURCES ... DEPS ...): a program in build/bin.
function(game_executable name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  game_apply_common(${name})
  target_link_options(${name} PRIVATE ${GAME_LINK_FLAGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
endfunction()

# game_test(NAME SOURCES ... DEPS ... [LABELS ...]): one GoogleTest binary, one CTest entry.
function(game_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;DEPS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  game_apply_common(${name})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT}
    ENVIRONMENT "GAME_SOURCE_DIR=${CMAKE_SOURCE_DIR};GAME_BINARY_DIR=${CMAKE_BINARY_DIR}")
  if(ARG_LABELS)
    set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}")
  endif()
endfunction()

# game_bench(NAME SOURCES ... DEPS ...): a Google Benchmark program in build/bin.
function(game_bench name)
  if(NOT GAME_BENCH)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  game_apply_common(${name})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
endfunction()

# game_fuzz(NAME SOURCES ... DEPS ...): a libFuzzer target, built only in a clang
# build configured with -DGAME_FUZZ=ON; scripts/fuzz.sh builds and runs them all.
option(GAME_FUZZ "Build the libFuzzer targets (clang only)" OFF)
if(GAME_FUZZ AND NOT TARGET fuzz_all)
  add_custom_target(fuzz_all)
endif()
function(game_fuzz name)
  if(NOT GAME_FUZZ OR NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  game_apply_common(${name})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  game_fuzz_register(${name})
endfunction()

# game_fuzz_register(NAME): a fuzz target made by hand joins fuzz_all and scripts/fuzz.sh.
function(game_fuzz_register name)
  add_dependencies(fuzz_all ${name})
  set_property(GLOBAL APPEND PROPERTY GAME_FUZZ_TARGETS ${name})
endfunction()
