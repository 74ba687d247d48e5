/*
 * Keeps freed blocks on per-thread lists, one per size class, and hands them out again, last freed
 * first. Take and Give both derive the class from the size, so a different size in Give would file
 * the block under the wrong list.
 */
#include "engine/core/FramePool.h"

#include <new>
#include <utility>

namespace engine {

namespace {

constexpr std::size_t kGrain = 64;
constexpr std::size_t kClasses = 64;  // up to 4 KiB

struct FreeBlock {
  FreeBlock* next;
};

struct Lists {
  FreeBlock* heads[kClasses] = {};
  std::size_t idle = 0;
  ~Lists() {
    for (FreeBlock*& head : heads)
      while (head) ::operator delete(std::exchange(head, head->next));
  }
};

thread_local Lists tLists;

// Rounds up: 1 to 64 give class 0, 65 gives 1, 4096 gives 63. Size 0 wraps round to a huge value
// and so goes to the heap.
std::size_t ClassOf(std::size_t size) { return (size + kGrain - 1) / kGrain - 1; }

}  // namespace

void* FramePool::Take(std::size_t size) {
  const std::size_t c = ClassOf(size);
  if (c >= kClasses) return ::operator new(size);
  if (FreeBlock* b = tLists.heads[c]) {
    tLists.heads[c] = b->next;
    --tLists.idle;
    return b;
  }
  // Allocates the full class size, so that the block fits a later frame of the same class.
  return ::operator new((c + 1) * kGrain);
}

void FramePool::Give(void* block, std::size_t size) noexcept {
  if (!block) return;
  const std::size_t c = ClassOf(size);
  if (c >= kClasses) {
    ::operator delete(block);
    return;
  }
  auto* b = static_cast<FreeBlock*>(block);
  b->next = tLists.heads[c];
  tLists.heads[c] = b;
  ++tLists.idle;
}

std::size_t FramePool::Idle() { return tLists.idle; }

}  // namespace engine
