/*
 * Tells a build whether an asset must be remade, by keeping a 64-bit hash of its input texts as
 * decimal text in a small file.
 */
#include "Stamp.h"

#include <filesystem>
#include <fstream>

#include "platform/core/Log.h"

namespace assetgen {

uint64_t Stamp::Hash(const std::vector<std::string>& parts) {
  uint64_t h = 1469598103934665603ull;
  for (const auto& part : parts) {
    for (unsigned char c : part) h = (h ^ c) * 1099511628211ull;
    h = (h ^ 0xFF) * 1099511628211ull;  // separator, so ("ab","c") and ("a","bc") differ
  }
  return h;
}

bool Stamp::UpToDate(uint64_t hash, const std::vector<std::string>& outputs) const {
  std::ifstream in(path_);
  std::string stored;
  // A missing or empty stamp counts as out of date, just like a different hash.
  if (!(in >> stored) || stored != std::to_string(hash)) return false;
  for (const auto& out : outputs)
    if (!std::filesystem::exists(out)) return false;
  return true;
}

bool Stamp::Write(uint64_t hash) const {
  std::error_code ec;
  // The error is dropped here because a missing folder also makes the open below fail, which is
  // reported.
  std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), ec);
  std::ofstream out(path_, std::ios::trunc);
  out << hash << "\n";
  if (!out) platform::Log::Error("assetgen: cannot write stamp {}", path_);
  return static_cast<bool>(out);
}

void Stamp::Remove() const {
  std::error_code ec;
  std::filesystem::remove(path_, ec);
}

}  // namespace assetgen
