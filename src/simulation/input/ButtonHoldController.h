// Beside a Button: press-and-hold repeats the button's action with a shrinking interval.
// A short press gives one OnHoldTap(true) from the click; a long press gives only
// OnHoldTap(false) repeats, and the click at its release is swallowed.
#pragma once
#include "common/ZGBehaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace ZarvoGames {

class ButtonHoldController : public ZGBehaviour {
 public:
  // Intervals in 1/60 s units: the first press after creation, every press after a release,
  // the shrink per repeat and the shortest interval.
  static constexpr float kFirstInterval = 20;
  static constexpr float kIntervalAfterRelease = 25;
  static constexpr float kIntervalStep = 10;
  static constexpr float kMinInterval = 2;

  // Argument: isFirstTap (true for a plain tap, false for a repeat while held).
  engine::Event<bool> OnHoldTap;

  // The sibling button, looked up once.
  engine::Button* Button();
  bool IsHolding() const { return isHolding; }

  // Bound to the button's click.
  void ButtonTapped();
  void PointerDown();
  void PointerUp();

  void Awake() override { Bind(); }
  void Start() override { Bind(); }
  void Update() override;

 private:
  void Bind();

  engine::Ref<engine::Button> button_;
  bool bound_ = false;
  bool isHolding = false;
  bool upgradedWithHold = false;
  float timeCounter = 0;
  float timeCheckToUpgrade = kFirstInterval;
};

}  // namespace ZarvoGames
