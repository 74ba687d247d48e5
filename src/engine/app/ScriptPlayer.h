// Plays an input script into a running world: touches through Input, screenshots through
// Graphics, app lifecycle, wall clock changes and absences. Taps and drags use canvas units
// (1080 x 1920, origin top left) mapped linearly onto the output.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/app/Script.h"

namespace engine {

class World;

class ScriptPlayer {
 public:
  struct Hooks {
    std::function<void(bool paused)> setPaused;  // background / foreground
    std::function<void()> quit;
  };
  ScriptPlayer(World& world, Script script, Hooks hooks);

  // Applies the events due by `now` (seconds since start) and moves running drags.
  // False with `error` set if an event cannot be played (a press on a missing object).
  bool Advance(double now, std::string& error);
  bool Finished() const;

 private:
  struct Drag {
    Vec2 from, to;
    double start;
    float duration;
    bool ended;
  };
  Vec2 ToPixels(Vec2 canvasTopLeft) const;
  bool Play(const ScriptEvent& e, double now, std::string& error);

  World& world_;
  Script script_;
  Hooks hooks_;
  size_t next_ = 0;
  std::vector<Drag> drags_;
  std::vector<std::string> keysToRelease_;
};

}  // namespace engine
