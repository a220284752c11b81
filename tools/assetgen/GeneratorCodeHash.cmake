# Writes OUT, a header holding one hash of every file in SOURCES ("|"-separated),
# and rewrites it only when the hash changed, so nothing recompiles after a
# build in which the generator's code stayed the same.
#
#   cmake -DSOURCES="a.cpp|a.h" -DOUT=GeneratorCode.h -P GeneratorCodeHash.cmake
string(REPLACE "|" ";" files "${SOURCES}")
set(hashes "")
foreach(file IN LISTS files)
  file(SHA256 "${file}" hash)
  string(APPEND hashes "${hash}\n")
endforeach()
string(SHA256 code "${hashes}")
string(SUBSTRING "${code}" 0 16 code)
set(text "// Written by GeneratorCodeHash.cmake from the generator's sources; do not edit.\n#pragma once\n\nnamespace assetgen {\ninline constexpr const char* kGeneratorCode = \"${code}\";\n}  // namespace assetgen\n")
set(old "")
if(EXISTS "${OUT}")
  file(READ "${OUT}" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUT}" "${text}")
endif()
