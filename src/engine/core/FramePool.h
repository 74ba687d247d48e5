// Recycled blocks for coroutine frames, by size class (multiples of 64 bytes up to 4 KiB; larger
// frames go to the heap). A freed block waits on its class's list for the next frame of that
// size, so routines started over and over allocate only until the most that ran at once.
// Each thread keeps its own lists.
#pragma once
#include <cstddef>

namespace engine {

class FramePool {
 public:
  static void* Take(std::size_t size);
  // size must be the size the block was taken with.
  static void Give(void* block, std::size_t size) noexcept;
  // Blocks waiting on this thread's lists (tests).
  static std::size_t Idle();
};

}  // namespace engine
