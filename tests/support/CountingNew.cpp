/*
 * Replaces the global operator new and delete with versions over malloc and free that count
 * allocations for the whole process. Both allocating helpers raise one shared counter, and callers
 * compare two readings of it around the code they measure. While watching is on, a plain
 * allocation also passes through an empty function.
 */
#include "CountingNew.h"

#include <atomic>
#include <cstdlib>
#include <new>

// GCC takes the replaced pairs below for a mismatch once it inlines them.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {

// Atomic because any thread may allocate; relaxed order is enough for a bare count. It is never
// set back to zero.
std::atomic<long> allocations{0};
std::atomic<bool> watching{false};

}  // namespace

long counting_new::Allocations() {
  return allocations.load(std::memory_order_relaxed);
}

void counting_new::Watch(bool on) {
  watching.store(on, std::memory_order_relaxed);
}

// The noinline attribute and the empty asm keep this a real call, so a breakpoint here stops at
// the allocation.
__attribute__((noinline)) void counting_new::Watched() {
  asm volatile("");
}

// Under AddressSanitizer its own allocator must keep operator new: nothing is
// replaced and nothing counted.
#if !defined(__SANITIZE_ADDRESS__)
namespace {

void* Allocate(std::size_t size) {
  // Counted before malloc, so a failed attempt counts too.
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (watching.load(std::memory_order_relaxed)) counting_new::Watched();
  // malloc(0) may return null, which would look like exhausted memory, so one byte is requested.
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  const std::size_t alignment = static_cast<std::size_t>(align);
  // The size is rounded up to a multiple of the alignment: 100 bytes at 64 become 128.
  if (void* p = std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment)) return p;
  throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
// free takes memory from both malloc and aligned_alloc, so every form below can ignore size and
// alignment.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
#endif

// When false, Allocations stays at 0, so a test of counts must ask this first.
bool counting_new::Counts() {
#if defined(__SANITIZE_ADDRESS__)
  return false;
#else
  return true;
#endif
}
