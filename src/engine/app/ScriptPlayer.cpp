/*
 * Feeds a script's events into the world's input, graphics and clocks as time reaches them. Each
 * Advance first releases the keys pressed by the call before, then plays the events that are due,
 * then moves the running drags, including those just begun. next_ marks the first event not yet
 * played and relies on the script being sorted by time.
 */
#include "engine/app/ScriptPlayer.h"

#include <filesystem>

#include "engine/app/TextParse.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Graphics.h"
#include "engine/system/BootClock.h"
#include "engine/system/WallClock.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {
// Taps, drags, flicks and presses all report this one finger.
constexpr int kScriptFinger = 0;
constexpr float kFlickDistance = 400;  // canvas units
constexpr float kFlickSeconds = 0.1f;
}  // namespace

ScriptPlayer::ScriptPlayer(World& world, Script script, Hooks hooks)
    : world_(world), script_(std::move(script)), hooks_(std::move(hooks)) {}

// A drag outlasts its event, so the script is not over while one still runs.
bool ScriptPlayer::Finished() const { return next_ >= script_.Events().size() && drags_.empty(); }

// Each axis scales on its own: on an output half the canvas in size, (200, 400) becomes (100,
// 200).
Vec2 ScriptPlayer::ToPixels(Vec2 c) const {
  const Graphics& g = world_.Service<Graphics>();
  return {c.x / Canvas::kReferenceWidth * g.Width(), c.y / Canvas::kReferenceHeight * g.Height()};
}

bool ScriptPlayer::Advance(double now, std::string& error) {
  Input& input = world_.Service<Input>();
  // A key goes up one call after it went down, so code running between the two calls can see it
  // held.
  for (const std::string& k : keysToRelease_) input.FeedKey(k, false);
  keysToRelease_.clear();

  const auto& events = script_.Events();
  // The slack keeps a rounding error in now from pushing an event to the next call. On failure
  // next_ stays on the event that failed.
  while (next_ < events.size() && events[next_].time <= now + 1e-9) {
    if (!Play(events[next_], now, error)) return false;
    ++next_;
  }
  for (Drag& d : drags_) {
    // A drag of 2 s begun at 10 has t = 0.25 at 10.5 and ends from 12 on. A duration of 0 counts
    // as complete, which avoids dividing by it.
    float t = d.duration > 0 ? static_cast<float>((now - d.start) / d.duration) : 1.0f;
    if (t >= 1) {
      // The last step seldom lands on the end point, so the finger is moved there before it lifts.
      input.FeedPointerMove(kScriptFinger, ToPixels(d.to));
      input.FeedPointerUp(kScriptFinger, ToPixels(d.to));
      d.ended = true;
    } else if (t > 0) {
      input.FeedPointerMove(kScriptFinger, ToPixels(Vec2::Lerp(d.from, d.to, t)));
    }
  }
  std::erase_if(drags_, [](const Drag& d) { return d.ended; });
  return true;
}

bool ScriptPlayer::Play(const ScriptEvent& e, double now, std::string& error) {
  Input& input = world_.Service<Input>();
  switch (e.verb) {
    case ScriptVerb::Tap:
      input.FeedPointerDown(kScriptFinger, ToPixels(e.from));
      input.FeedPointerUp(kScriptFinger, ToPixels(e.from));
      break;
    case ScriptVerb::Drag:
      input.FeedPointerDown(kScriptFinger, ToPixels(e.from));
      // Timed from now, not from e.time, so a drag picked up late still lasts its full duration.
      drags_.push_back({e.from, e.to, now, e.duration, false});
      break;
    case ScriptVerb::Flick: {
      // The stroke is centred on the canvas and y grows downwards: on a height of 1920, up runs
      // from y 1160 to 760.
      Vec2 mid{Canvas::kReferenceWidth / 2, Canvas::kReferenceHeight / 2};
      Vec2 delta{0, e.up ? -kFlickDistance : kFlickDistance};
      Vec2 from = mid - delta * 0.5f;
      input.FeedPointerDown(kScriptFinger, ToPixels(from));
      drags_.push_back({from, from + delta, now, kFlickSeconds, false});
      break;
    }
    case ScriptVerb::Press: {
      GameObject* go = world_.Find(e.name);
      Vec2 screen;
      if (!go || !Canvas::UiScreenCenter(go, screen)) {
        error = "script line " + std::to_string(e.line) + ": nothing to press named " + text::Quoted(e.name);
        return false;
      }
      const Graphics& g = world_.Service<Graphics>();
      // The centre comes with y counted from the bottom, but input wants it from the top: at a
      // height of 960, y 900 becomes 60.
      Vec2 topLeft{screen.x, static_cast<float>(g.Height()) - screen.y};
      input.FeedPointerDown(kScriptFinger, topLeft);
      input.FeedPointerUp(kScriptFinger, topLeft);
      break;
    }
    case ScriptVerb::Key:
      input.FeedKey(e.name, true);
      keysToRelease_.push_back(e.name);
      break;
    case ScriptVerb::Background:
    case ScriptVerb::Foreground:
      if (hooks_.setPaused) hooks_.setPaused(e.verb == ScriptVerb::Background);
      break;
    case ScriptVerb::Clock:
      world_.Service<WallClock>().AddOffset(e.seconds);
      break;
    case ScriptVerb::Away:
      world_.Service<WallClock>().AddOffset(e.seconds);
      world_.Service<BootClock>().AddOffset(e.seconds);
      break;
    case ScriptVerb::Screenshot: {
      std::filesystem::path p(e.name);
      std::error_code ec;
      // With ec a failure does not throw, so it cannot end the run here.
      if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
      world_.Service<Graphics>().RequestScreenshot(e.name);
      break;
    }
    case ScriptVerb::Quit:
      if (hooks_.quit) hooks_.quit();
      break;
  }
  return true;
}

}  // namespace engine
