// Counts every global operator new of a test program, to show that steady play does not
// touch the heap. Include it in exactly one source file of a test executable.
#pragma once
#include <cstddef>
#include <cstdlib>
#include <new>

#include "support/AllocationCount.h"

namespace alloc_counter {
inline void* Allocate(std::size_t n) noexcept {
  if (gCounting) ++gAllocations;
  return std::malloc(n ? n : 1);
}
}  // namespace alloc_counter

// GCC cannot see that these replace the global operators as a pair.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
  if (void* p = alloc_counter::Allocate(n)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
  if (void* p = alloc_counter::Allocate(n)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return alloc_counter::Allocate(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return alloc_counter::Allocate(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
#pragma GCC diagnostic pop
