// Keeps at most one of its toggles on.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Toggle;

class ToggleGroup : public Component {
 public:
  bool AllowsSwitchOff() const { return allowSwitchOff_; }
  void SetAllowSwitchOff(bool on) { allowSwitchOff_ = on; }
  // The first toggle that is on, or null.
  Toggle* GetActiveToggle() const;

  // Toggles call these.
  void Add(Toggle* t);
  void Remove(Toggle* t);
  void NotifyOn(Toggle* t);  // turns the others off

 private:
  bool allowSwitchOff_ = false;
  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
