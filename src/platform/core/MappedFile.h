// MappedFile: a file's bytes mapped read-only into memory, shared with the
// page cache. Nothing is read until a page is touched, and pages no process
// touches again cost no private memory: right for large files read in parts
// (font collections) and for files decoded once (packed pictures).
//
//   auto file = platform::MappedFile::Open("/usr/share/fonts/a.ttc");
//   if (file) Parse(file->Bytes());        // std::span<const uint8_t>
//
// Open gives nullptr (and the reason in `error`) when the file cannot be
// opened or mapped; an empty file maps to an empty span.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

namespace platform {

class MappedFile {
 public:
  static std::shared_ptr<const MappedFile> Open(const std::filesystem::path& path, std::string* error = nullptr);
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  std::span<const uint8_t> Bytes() const { return {data_, size_}; }

 private:
  MappedFile(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  const uint8_t* data_;
  size_t size_;
};

}  // namespace platform
