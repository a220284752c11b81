/*
 * Opens a file, takes its size, maps it read-only and closes the descriptor, so a live object owns
 * just the mapping, which its destructor releases.
 */
#include "platform/core/MappedFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

std::shared_ptr<const MappedFile> MappedFile::Open(const std::filesystem::path& path, std::string* error) {
  auto fail = [&](const char* what) -> std::shared_ptr<const MappedFile> {
    if (error != nullptr) *error = std::string(what) + ": " + std::strerror(errno);
    return nullptr;
  };
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return fail("cannot open");
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    // close may overwrite errno, which fail reads for its message, so the fstat error is kept
    // across it.
    int saved = errno;
    ::close(fd);
    errno = saved;
    return fail("cannot stat");
  }
  size_t size = static_cast<size_t>(info.st_size);
  // mmap rejects a length of zero, so an empty file gets an object with a null pointer, which the
  // destructor skips.
  if (size == 0) {
    ::close(fd);
    return std::shared_ptr<const MappedFile>(new MappedFile(nullptr, 0));
  }
  void* data = ::mmap(nullptr, size, PROT_READ, MAP_SHARED, fd, 0);
  int saved = errno;
  ::close(fd);  // the mapping keeps the file
  errno = saved;
  if (data == MAP_FAILED) return fail("cannot map");
  return std::shared_ptr<const MappedFile>(new MappedFile(static_cast<const uint8_t*>(data), size));
}

MappedFile::~MappedFile() {
  if (data_ != nullptr) ::munmap(const_cast<uint8_t*>(data_), size_);
}

}  // namespace platform
