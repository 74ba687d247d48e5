/*
 * Keeps the started coroutines in a task list and resumes each one when its wait is over. Start
 * runs a routine at once to its first wait; after that, Resume is called with a phase, asks Ready
 * about the innermost routine of each task and lets Step run it. Nested routines form a chain
 * through promise().child, and the scheduler owns every frame in that chain. Routines may start or
 * stop others while they run, so stopping a running task sets a flag, and stopped entries leave
 * the list in Compact.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/FramePool.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

// An exception that escapes a routine ends the process after the log line; it does not reach the
// code that resumed it.
void Routine::promise_type::unhandled_exception() noexcept {
  Log::Error("a routine threw an exception");
  std::abort();
}

void* Routine::promise_type::operator new(std::size_t size) { return FramePool::Take(size); }
void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept { FramePool::Give(frame, size); }

namespace detail {
void FillWait(WaitRequest& w, WaitKind kind, double seconds) {
  const TimeState& t = World::Current().GetTime();
  w.kind = kind;
  // The starting frame and fixed step are recorded so that Ready can insist on a later one.
  w.frame = t.frameCount;
  w.fixedStep = t.fixedStepCount;
  w.condition = nullptr;
  if (kind == WaitKind::Seconds) w.until = t.time + seconds;
  if (kind == WaitKind::Realtime) w.until = t.unscaledTime + seconds;
}
}  // namespace detail

RoutineScheduler::~RoutineScheduler() { Clear(); }

void RoutineScheduler::Clear() {
  for (Task& t : tasks_)
    if (!t.running) DestroyChain(t.root);
  tasks_.clear();
}

RoutineId RoutineScheduler::Start(Component* owner, Routine routine) {
  // 0 is free to mean "no routine" because ids are handed out from 1.
  if (!routine.Valid()) return 0;
  Task task{++nextId_, owner, owner ? owner->GetLife() : nullptr, routine.Release()};
  RoutineId id = task.id;
  tasks_.push_back(std::move(task));
  Step(tasks_.size() - 1);
  return IsRunning(id) ? id : 0;
}

// Follows the child links to the routine that is actually suspended at a wait. parent receives the
// routine awaiting it, or an empty handle when the root itself is innermost.
Routine::Handle RoutineScheduler::Deepest(Routine::Handle root, Routine::Handle* parent) {
  Routine::Handle h = root;
  *parent = {};
  while (h.promise().child) {
    *parent = h;
    h = h.promise().child;
  }
  return h;
}

void RoutineScheduler::DestroyChain(Routine::Handle root) {
  while (root) {
    // The link lives inside the frame, so it must be read before destroy.
    Routine::Handle child = root.promise().child;
    root.destroy();
    root = child;
  }
}

// Runs one task until it reaches a real wait, finishes or is stopped. resume() can call Start, and
// the push_back there may reallocate tasks_, so no Task reference is held across it.
void RoutineScheduler::Step(size_t index) {
  const RoutineId id = tasks_[index].id;
  tasks_[index].running = true;
  tasks_[index].stepMark = stepCounter_;
  for (;;) {
    Routine::Handle parent;
    Routine::Handle top = Deepest(tasks_[index].root, &parent);
    top.resume();
    // The routine may have started others: find our task again.
    if (tasks_[index].id != id) {
      index = 0;
      while (tasks_[index].id != id) ++index;
    }
    Task& t = tasks_[index];
    // Stopped from within its own call: the frames are destroyed below, now that the routine is
    // suspended again.
    if (t.stopped) break;
    if (top.done()) {
      if (!parent) {
        t.stopped = true;  // finished
        break;
      }
      top.destroy();
      parent.promise().child = {};
      continue;  // the awaiting routine goes on at once
    }
    // Awaiting a routine has just linked it as the child, still suspended at its start. The next
    // turn of the loop finds it through Deepest and resumes it.
    if (top.promise().wait.kind == WaitKind::Child) continue;  // a nested routine starts at once
    break;
  }
  Task& t = tasks_[index];
  t.running = false;
  if (t.stopped) {
    DestroyChain(t.root);
    t.root = {};
    dirty_ = true;
  }
}

bool RoutineScheduler::Ready(const WaitRequest& w, Phase phase) const {
  switch (w.kind) {
    case WaitKind::None:
    case WaitKind::NextFrame:
      // A wait begun in frame 10 ends in frame 11 at the earliest, so a routine looping on
      // NextFrame runs once per frame.
      return phase == Phase::Frame && time_.frameCount > w.frame;
    case WaitKind::Seconds:
      // The frame test makes even a zero-second wait last until a later frame. The 1e-7 slack
      // absorbs rounding in the summed clock, which could otherwise cost one more frame.
      return phase == Phase::Frame && time_.frameCount > w.frame && time_.time + 1e-7 >= w.until;
    case WaitKind::Realtime:
      return phase == Phase::Frame && time_.frameCount > w.frame && time_.unscaledTime + 1e-7 >= w.until;
    case WaitKind::EndOfFrame:
      return phase == Phase::EndOfFrame;
    case WaitKind::FixedStep:
      return phase == Phase::Fixed && time_.fixedStepCount > w.fixedStep;
    case WaitKind::Until:
      // An empty condition keeps Until waiting, whereas it ends While at the first test.
      return phase == Phase::Frame && w.condition && w.condition();
    case WaitKind::While:
      return phase == Phase::Frame && !(w.condition && w.condition());
    case WaitKind::Child:
      // The waiting parent is resumed by Step when its child finishes, not by a phase.
      return false;
  }
  return false;
}

void RoutineScheduler::Resume(Phase phase) {
  ++stepCounter_;
  // The count is taken up front, so routines started during this pass are not visited until a
  // later one.
  const size_t n = tasks_.size();
  for (size_t i = 0; i < n && i < tasks_.size(); ++i) {
    Task& t = tasks_[i];
    if (t.stopped || t.running || t.stepMark == stepCounter_) continue;
    // Tasks without an owner are not tied to any lifetime and run until they finish or are
    // stopped.
    if (t.owner && !t.ownerLife->alive) {
      Stop(t.id);
      continue;
    }
    Routine::Handle parent;
    Routine::Handle top = Deepest(t.root, &parent);
    if (Ready(top.promise().wait, phase)) Step(i);
  }
  Compact();
}

void RoutineScheduler::Stop(RoutineId id) {
  for (Task& t : tasks_) {
    if (t.id != id || t.stopped) continue;
    t.stopped = true;
    dirty_ = true;
    // A coroutine may be destroyed only while suspended. For a running task the flag is enough, as
    // Step destroys its chain once control returns.
    if (!t.running) {
      DestroyChain(t.root);
      t.root = {};
    }
  }
}

void RoutineScheduler::StopAll(const Component* owner) {
  for (Task& t : tasks_)
    if (t.owner == owner && !t.stopped) Stop(t.id);
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
  for (const Task& t : tasks_)
    if (t.id == id) return !t.stopped;
  return false;
}

int RoutineScheduler::Count() const {
  int n = 0;
  for (const Task& t : tasks_) n += t.stopped ? 0 : 1;
  return n;
}

void RoutineScheduler::Compact() {
  if (!dirty_) return;
  // Erasing would shift the indexes that an active Step relies on. dirty_ stays set, so a later
  // pass tries again.
  for (const Task& t : tasks_)
    if (t.running) return;  // a routine is on the stack: compact later
  std::erase_if(tasks_, [](const Task& t) { return t.stopped; });
  dirty_ = false;
}

}  // namespace engine
