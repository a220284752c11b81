/*
 * Holds private anonymous pages from mmap, which start zeroed, and unmaps them on destruction.
 * Each mapping has one owner: a move empties its source, so the pages are unmapped once.
 */
#include "platform/render/PageBuffer.h"

#include <sys/mman.h>

#include <utility>

namespace platform {

PageBuffer::PageBuffer(size_t size) {
  if (size == 0) return;
  void* pages = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (pages == MAP_FAILED) return;
  data_ = static_cast<uint8_t*>(pages);
  size_ = size;
}

PageBuffer::~PageBuffer() {
  if (data_ != nullptr) ::munmap(data_, size_);
}

PageBuffer::PageBuffer(PageBuffer&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}

PageBuffer& PageBuffer::operator=(PageBuffer&& other) noexcept {
  // Without this test, moving a buffer onto itself would unmap its own pages.
  if (this != &other) {
    if (data_ != nullptr) ::munmap(data_, size_);
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
  }
  return *this;
}

}  // namespace platform
