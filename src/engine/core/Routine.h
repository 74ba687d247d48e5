// Timed routines as C++20 coroutines. A routine belongs to the component it was started on
// and ends when that component's object is deactivated or destroyed.
//
//   Routine Blink() {
//     for (;;) { Toggle(); co_await WaitForSeconds(0.5f); }
//   }
//   StartRoutine(Blink());
//
// A member function coroutine is safe; a capturing lambda coroutine is not (its captures
// die with the lambda object).
//
// GCC 12 destroys the temporaries of a co_await expression twice. A condition lambda that
// captures anything with a destructor (a Ref, a string) must be named first:
//   auto gone = [target] { return !target; };
//   co_await WaitUntil(gone);
// Lambdas that capture only `this` or plain values are fine inline.
#pragma once
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

enum class WaitKind : uint8_t { None, NextFrame, Seconds, Realtime, EndOfFrame, FixedStep, Until, While, Child };

struct WaitRequest {
  WaitKind kind = WaitKind::None;
  double until = 0;
  int64_t frame = 0;
  int64_t fixedStep = 0;
  std::function<bool()> condition;
};

class Routine {
 public:
  struct promise_type {
    WaitRequest wait;
    std::coroutine_handle<promise_type> child;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;
    // Frames are recycled blocks, so routines started every few frames (a sound waiting for its
    // end, a fade) do not touch the heap in steady play.
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  ~Routine() {
    if (h_) h_.destroy();
  }
  Handle Release() { return std::exchange(h_, {}); }
  bool Valid() const { return static_cast<bool>(h_); }

  // Awaiting a routine runs it as a nested step; the awaiting routine goes on when it ends.
  bool await_ready() const noexcept { return !h_; }
  void await_suspend(Handle parent) {
    parent.promise().child = Release();
    parent.promise().wait = {WaitKind::Child, 0, 0, 0, {}};
  }
  void await_resume() const noexcept {}

 private:
  Handle h_;
};

using RoutineId = uint64_t;

namespace detail {
void FillWait(WaitRequest& w, WaitKind kind, double seconds);
}

struct WaitBase {
  bool await_ready() const noexcept { return false; }
  void await_resume() const noexcept {}
};

// Scaled game time; frozen while the time scale is 0.
struct WaitForSeconds : WaitBase {
  float seconds;
  explicit WaitForSeconds(float s) : seconds(s) {}
  void await_suspend(Routine::Handle h) { detail::FillWait(h.promise().wait, WaitKind::Seconds, seconds); }
};
// Unscaled time.
struct WaitForSecondsRealtime : WaitBase {
  float seconds;
  explicit WaitForSecondsRealtime(float s) : seconds(s) {}
  void await_suspend(Routine::Handle h) { detail::FillWait(h.promise().wait, WaitKind::Realtime, seconds); }
};
struct NextFrame : WaitBase {
  void await_suspend(Routine::Handle h) { detail::FillWait(h.promise().wait, WaitKind::NextFrame, 0); }
};
struct WaitForEndOfFrame : WaitBase {
  void await_suspend(Routine::Handle h) { detail::FillWait(h.promise().wait, WaitKind::EndOfFrame, 0); }
};
struct WaitForFixedUpdate : WaitBase {
  void await_suspend(Routine::Handle h) { detail::FillWait(h.promise().wait, WaitKind::FixedStep, 0); }
};
// Tested once per frame, after Update.
struct WaitUntil : WaitBase {
  std::function<bool()> condition;
  explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
  void await_suspend(Routine::Handle h) {
    detail::FillWait(h.promise().wait, WaitKind::Until, 0);
    h.promise().wait.condition = std::move(condition);
  }
};
struct WaitWhile : WaitBase {
  std::function<bool()> condition;
  explicit WaitWhile(std::function<bool()> c) : condition(std::move(c)) {}
  void await_suspend(Routine::Handle h) {
    detail::FillWait(h.promise().wait, WaitKind::While, 0);
    h.promise().wait.condition = std::move(condition);
  }
};

}  // namespace engine
