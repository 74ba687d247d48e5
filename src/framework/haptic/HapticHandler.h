// The main screen's haptics toggle: shows the switch on its button ("IsActive") and flips it
// on a tap.
#pragma once
#include <functional>

#include "common/ZGBehaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace ZarvoGames::Haptic {

class HapticHandler : public ZGBehaviour {
 public:
  static constexpr const char* IsActiveParameter = "IsActive";

  engine::Ref<engine::GameObject> hapticButton;  // with an animator
  // The button click at the given pitch; the scene wires it to the sound manager, which this
  // library does not link.
  std::function<void(float pitch)> playClickSound;

  void Start() override;
  // Bound to the button.
  void OnHapticTouchTap();

 private:
  void ShowState(bool on);
};

}  // namespace ZarvoGames::Haptic
