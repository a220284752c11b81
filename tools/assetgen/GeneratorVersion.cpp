/*
 * Builds one version string from two constants, joined by a slash.
 */
#include "AssetContext.h"
#include "GeneratorCode.h"

namespace assetgen {

std::string GeneratorVersion() {
  return std::string(kGeneratorVersion) + "/" + kGeneratorCode;
}

}  // namespace assetgen
