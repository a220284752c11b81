/*
 * Reads a file into a string and writes bytes by way of a temporary file; failures come back as
 * false with a message that starts with the path.
 */
#include "tables/schema/TableFiles.h"

#include <spdlog/fmt/fmt.h>

#include <fstream>
#include <iterator>
#include <system_error>

namespace tables {

bool ReadWholeFile(const std::filesystem::path& path, std::string& out, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = fmt::format("{}: cannot open the file", path.string());
    return false;
  }
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) {
    error = fmt::format("{}: reading failed", path.string());
    return false;
  }
  return true;
}

bool WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                         std::string& error) {
  // Not checked: if the directory is still missing, opening the temporary file fails and that is
  // reported.
  std::error_code dirError;
  if (path.has_parent_path()) {
    std::filesystem::create_directories(path.parent_path(), dirError);
  }
  std::filesystem::path temp = path;
  // Added after the extension, as in "Level_Item.bytes.partial", and in the same directory, so the
  // rename need not cross file systems.
  temp += ".partial";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a full disk may only show now; the stream is tested
    // afterwards, before the rename can replace the old file.
    out.close();
    if (!out) {
      std::error_code ignored;
      std::filesystem::remove(temp, ignored);
      error = fmt::format("{}: cannot write the file", path.string());
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    std::error_code ignored;
    std::filesystem::remove(temp, ignored);
    error = fmt::format("{}: cannot replace the file: {}", path.string(), ec.message());
    return false;
  }
  return true;
}

}  // namespace tables
