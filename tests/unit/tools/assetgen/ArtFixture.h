// Shared by the assetgen tests: the repository's curated art list and one clip-art cache.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "ArtCatalog.h"
#include "ClipArtLibrary.h"

namespace assetgen {

inline std::string SourceDir() {
  const char* dir = std::getenv("GAME_SOURCE_DIR");
  return dir ? dir : ".";
}

class ArtFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    catalog_ = std::make_unique<ArtCatalog>();
    ASSERT_TRUE(catalog_->Load(SourceDir() + "/content/art/catalog.json"));
    library_ = std::make_unique<ClipArtLibrary>(catalog_->Root());
  }
  static void TearDownTestSuite() {
    library_.reset();
    catalog_.reset();
  }
  static inline std::unique_ptr<ArtCatalog> catalog_;
  static inline std::unique_ptr<ClipArtLibrary> library_;
};

}  // namespace assetgen
