// PageBuffer: a short-lived buffer of whole pages taken from the system and
// given back when it goes, for the bytes a decode needs only while it runs
// (a pack's compressed picture, a band of rows). From the allocator, a
// buffer of a few dozen KiB comes out of the decoding thread's arena and
// leaves a hole there that stays resident after it is freed (the arena
// gives memory back only from its top, and only in large amounts); this
// one's pages leave the process's memory with it.
//
//   platform::PageBuffer band(64 * 1024);
//   if (!band.Empty()) Decode(into: band.Data(), band.Size());
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

class PageBuffer {
 public:
  // Empty when the system has no memory to give.
  explicit PageBuffer(size_t size);
  ~PageBuffer();
  PageBuffer(PageBuffer&& other) noexcept;
  PageBuffer& operator=(PageBuffer&& other) noexcept;
  PageBuffer(const PageBuffer&) = delete;
  PageBuffer& operator=(const PageBuffer&) = delete;

  uint8_t* Data() const { return data_; }
  size_t Size() const { return size_; }
  bool Empty() const { return data_ == nullptr; }

 private:
  uint8_t* data_ = nullptr;
  size_t size_ = 0;
};

}  // namespace platform
