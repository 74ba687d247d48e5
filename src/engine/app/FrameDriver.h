// Something that plays a headless run from inside the main loop instead of a script: a bot,
// a tool. The application calls it around every frame and lets it pause, resume and end the
// run through the same paths a script uses.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace engine {

class World;

class FrameDriver {
 public:
  struct Hooks {
    std::function<void(bool paused)> setPaused;  // the app goes to the background or comes back
    std::function<void()> quit;                  // ends the run after this frame
  };

  virtual ~FrameDriver() = default;
  // After the services started, before the first scene loads: set clocks, seed the store.
  virtual bool Prepare(World& world, const Hooks& hooks, std::string& error) = 0;
  // Before each frame; false ends the run before it.
  virtual bool BeforeFrame(World& world, int64_t frame) = 0;
  // After each frame.
  virtual void AfterFrame(World& world, int64_t frame) = 0;
  // After the last frame, before the quit path saves the store; returns the exit code.
  virtual int Finish(World& world, int code) = 0;
};

}  // namespace engine
