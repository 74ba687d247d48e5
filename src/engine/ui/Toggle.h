// An on/off control: a click flips it; its checkmark graphic is shown only while on. In a
// ToggleGroup at most one toggle is on (exactly one unless the group allows switching off).
#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/PointerClickHandler.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;
class ToggleGroup;

class Toggle : public Selectable, public PointerClickHandler {
 public:
  bool IsOn() const { return isOn_; }
  // Raises OnValueChanged when the value changes and notify is set.
  void SetIsOn(bool on, bool notify = true);
  Event<bool>& OnValueChanged() { return onValueChanged_; }
  Graphic* GetCheckmark() const { return checkmark_.Get(); }
  void SetCheckmark(Graphic* g);
  ToggleGroup* GetGroup() const { return group_.Get(); }
  void SetGroup(ToggleGroup* group);

  void OnPointerClick(PointerEventData& e) override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void ShowCheckmark();

  bool isOn_ = false;
  Ref<Graphic> checkmark_;
  Ref<ToggleGroup> group_;
  Event<bool> onValueChanged_;
};

}  // namespace engine
