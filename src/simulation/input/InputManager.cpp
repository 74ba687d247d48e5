/*
 * Turns the touch list into flags for each half of the screen, a drag, a position and flicks, and
 * serves them through static getters. Update runs ReadTouches before ReadFlicks, because flicks
 * are worked out from the flags and drag just read. The Regardless flags are set from touches
 * anywhere, while the plain ones leave out touches over the UI or claimed by TouchOverride. The
 * readings are rebuilt in each Update, so code that runs earlier in the frame still sees those of
 * the previous one.
 */
#include "simulation/input/InputManager.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Graphics.h"
#include "engine/ui/EventSystem.h"

namespace ZarvoGames {

using engine::TouchPhase;
using engine::Vec2;

namespace {

// Reads one value from the instance. With no instance it returns a value-initialised result, so
// flags read false. The dereference inside decltype only names the type and is not evaluated.
template <class Fn>
auto Read(Fn fn) -> decltype(fn(*InputManager::Instance())) {
  const InputManager* m = InputManager::Instance();
  return m ? fn(*m) : decltype(fn(*m)){};
}

}  // namespace

bool InputManager::LeftSideTouching() { return Read([](const InputManager& m) { return m.LeftSideTouchingReading; }); }
bool InputManager::RightSideTouching() { return Read([](const InputManager& m) { return m.RightSideTouchingReading; }); }
bool InputManager::LeftSideTouchDown() { return Read([](const InputManager& m) { return m.LeftSideTouchDownReading; }); }
bool InputManager::RightSideTouchDown() { return Read([](const InputManager& m) { return m.RightSideTouchDownReading; }); }
bool InputManager::LeftSideTouchUp() { return Read([](const InputManager& m) { return m.LeftSideTouchUpReading; }); }
bool InputManager::RightSideTouchUp() { return Read([](const InputManager& m) { return m.RightSideTouchUpReading; }); }
bool InputManager::LeftSideTouchingRegardless() {
  return Read([](const InputManager& m) { return m.LeftSideTouchingReadingRegardless; });
}
bool InputManager::RightSideTouchingRegardless() {
  return Read([](const InputManager& m) { return m.RightSideTouchingReadingRegardless; });
}
bool InputManager::LeftSideTouchDownRegardless() {
  return Read([](const InputManager& m) { return m.LeftSideTouchDownReadingRegardless; });
}
bool InputManager::RightSideTouchDownRegardless() {
  return Read([](const InputManager& m) { return m.RightSideTouchDownReadingRegardless; });
}
bool InputManager::LeftSideTouchUpRegardless() {
  return Read([](const InputManager& m) { return m.LeftSideTouchUpReadingRegardless; });
}
bool InputManager::RightSideTouchUpRegardless() {
  return Read([](const InputManager& m) { return m.RightSideTouchUpReadingRegardless; });
}
Vec2 InputManager::DragDelta() { return Read([](const InputManager& m) { return m.DragDeltaReading; }); }
Vec2 InputManager::TouchPos() { return Read([](const InputManager& m) { return m.TouchPosReading; }); }
// Position as a fraction of the screen: x 270 on a width of 1080 gives 0.25.
Vec2 InputManager::TouchPosRate() {
  return Read([](const InputManager& m) {
    Vec2 size = m.ScreenSize();
    return Vec2{m.TouchPosReading.x / size.x, m.TouchPosReading.y / size.y};
  });
}
bool InputManager::UpFlick() { return Read([](const InputManager& m) { return m.UpFlickReading; }); }
bool InputManager::DownFlick() { return Read([](const InputManager& m) { return m.DownFlickReading; }); }
bool InputManager::LeftFlick() { return Read([](const InputManager& m) { return m.LeftFlickReading; }); }
bool InputManager::RightFlick() { return Read([](const InputManager& m) { return m.RightFlickReading; }); }

// The fallback also covers a width or height that is not positive, so a zero size from the
// graphics does not reach the divisions by callers.
Vec2 InputManager::ScreenSize() const {
  const engine::Graphics* g = world().FindService<engine::Graphics>();
  if (g && g->Width() > 0 && g->Height() > 0)
    return {static_cast<float>(g->Width()), static_cast<float>(g->Height())};
  return kDefaultScreenSize;
}

void InputManager::Awake() {
  SceneSingleton<InputManager>::Awake();
  if (IsDestroying()) return;  // a duplicate
  input_ = &world().Service<engine::Input>();
  // Created now so its input hook has already run when Update asks about the UI.
  eventSystem_ = &world().Service<engine::EventSystem>();
}

void InputManager::Start() {
  ClearTouchingAndDown();
  StartRoutine(ClearDownsAfterFirstFrame());
}

// Clears the down flags once more at the end of the frame, in case an Update after Start has read
// a press. The touching and up flags are left alone.
engine::Routine InputManager::ClearDownsAfterFirstFrame() {
  co_await engine::WaitForEndOfFrame();
  ClearDowns();
}

void InputManager::ClearTouchingAndDown() {
  LeftSideTouchingReading = RightSideTouchingReading = false;
  LeftSideTouchingReadingRegardless = RightSideTouchingReadingRegardless = false;
  ClearDowns();
}

void InputManager::ClearDowns() {
  LeftSideTouchDownReading = RightSideTouchDownReading = false;
  LeftSideTouchDownReadingRegardless = RightSideTouchDownReadingRegardless = false;
}

void InputManager::Update() {
  ReadTouches();
  ReadFlicks();
}

// Readings are reset before the count is tested, so a frame without touches leaves nothing from
// the last one. The up flags are reset here because ClearTouchingAndDown does not cover them.
void InputManager::ReadTouches() {
  ClearTouchingAndDown();
  LeftSideTouchUpReading = RightSideTouchUpReading = false;
  LeftSideTouchUpReadingRegardless = RightSideTouchUpReadingRegardless = false;
  DragDeltaReading = {};
  TouchPosReading = {};
  const int count = input_->TouchCount();
  if (count == 0) return;

  const float width = ScreenSize().x;
  for (int i = 0; i < count; ++i) {
    const engine::Touch& t = input_->GetTouch(i);
    const bool right = t.position.x / width > 0.5f;  // the exact middle is left
    const bool down = t.phase == TouchPhase::Began;
    const bool up = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    // Each touch overwrites its side: the later one in the list decides.
    (right ? RightSideTouchDownReadingRegardless : LeftSideTouchDownReadingRegardless) = down;
    (right ? RightSideTouchUpReadingRegardless : LeftSideTouchUpReadingRegardless) = up;
    (right ? RightSideTouchingReadingRegardless : LeftSideTouchingReadingRegardless) = !up;
    // A touch skipped here or below has already set its Regardless flags, but leaves the plain
    // flags of its side as an earlier touch in the list set them.
    if (TouchOverride && TouchOverride(t.position)) continue;
    if (eventSystem_->IsPointerOverUI(t.fingerId)) continue;
    (right ? RightSideTouchDownReading : LeftSideTouchDownReading) = down;
    (right ? RightSideTouchUpReading : LeftSideTouchUpReading) = up;
    (right ? RightSideTouchingReading : LeftSideTouchingReading) = !up;
  }

  // The first touch drives drags even on the UI (scrollers read it).
  const engine::Touch& first = input_->GetTouch(0);
  // In other phases, such as Began, the drag stays at its reset value.
  if (first.phase == TouchPhase::Moved || first.phase == TouchPhase::Ended || first.phase == TouchPhase::Canceled)
    DragDeltaReading = first.deltaPosition;
  TouchPosReading = first.position;
}

// A flick begins with a plain touch going down, adds up drag while touching, and ends when it
// passes the threshold or the touch is lost. The direction flags are reset on entry, so a flick is
// reported for one Update only.
void InputManager::ReadFlicks() {
  UpFlickReading = DownFlickReading = LeftFlickReading = RightFlickReading = false;
  const bool touching = LeftSideTouchingReading || RightSideTouchingReading;
  // An ended flick is reset only in an Update without a plain touch. After a reported flick this
  // can be the frame of the lift itself; after a lift below the threshold it takes one more frame
  // without a touch.
  if (isFlickEnded) {
    if (touching) return;  // a new flick needs the finger lifted first
    isFlickInProgress = false;
    isFlickEnded = false;
    flickReading = {};
  }
  if (!isFlickInProgress) {
    if (!LeftSideTouchDownReading && !RightSideTouchDownReading) return;
    isFlickInProgress = true;
    flickReading = {};
  }
  if (!touching) {
    // Lifted, or moved onto the UI, below the threshold: no flick.
    isFlickEnded = true;
    flickReading = {};
    return;
  }
  // The drag comes from the first touch in the list, whichever side went down. With a threshold of
  // 50, three moves of 20 fire on the third, at 60.
  flickReading += DragDeltaReading;
  // The vertical test comes first, so a diagonal drag that passes the threshold on both axes in
  // one frame counts as up or down.
  if (std::fabs(flickReading.y) > FlickThreshold) {
    (flickReading.y > 0 ? UpFlickReading : DownFlickReading) = true;
    isFlickEnded = true;
  } else if (std::fabs(flickReading.x) > FlickThreshold) {
    (flickReading.x > 0 ? RightFlickReading : LeftFlickReading) = true;
    isFlickEnded = true;
  }
}

}  // namespace ZarvoGames
