// Small option types of tweens.
#pragma once

namespace engine {

// How a tween with more than one loop plays its next cycle.
enum class LoopType {
  Restart,      // jumps back to the start value
  Yoyo,         // plays backwards, then forwards again
  Incremental,  // each cycle starts where the last one ended
};

// How rotation tweens reach their end angles.
enum class RotateMode {
  Fast,           // the shortest way round on each axis
  FastBeyond360,  // exactly to the given angles, full turns included
};

}  // namespace engine
