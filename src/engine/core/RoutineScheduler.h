// Runs the world's routines at their wait points in the frame.
#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class Component;
struct TimeState;

class RoutineScheduler {
 public:
  enum class Phase { Fixed, Frame, EndOfFrame };

  explicit RoutineScheduler(const TimeState& time) : time_(time) {}
  ~RoutineScheduler();

  // Runs the routine at once up to its first wait. Returns 0 if it ended there.
  RoutineId Start(Component* owner, Routine routine);
  void Stop(RoutineId id);
  void StopAll(const Component* owner);
  bool IsRunning(RoutineId id) const;
  int Count() const;
  void Resume(Phase phase);
  void Clear();

 private:
  struct Task {
    RoutineId id;
    const Component* owner;
    Life ownerLife;
    Routine::Handle root;
    bool stopped = false;
    bool running = false;
    int64_t stepMark = -1;
  };
  void Step(size_t index);
  bool Ready(const WaitRequest& w, Phase phase) const;
  static Routine::Handle Deepest(Routine::Handle root, Routine::Handle* parent);
  static void DestroyChain(Routine::Handle root);
  void Compact();

  const TimeState& time_;
  std::vector<Task> tasks_;
  RoutineId nextId_ = 0;
  int64_t stepCounter_ = 0;
  bool dirty_ = false;
};

}  // namespace engine
