/*
 * Holds the on/off value and keeps the checkmark and the group in step with it. Clicks and code
 * both change it through SetIsOn, which stores the value, shows it, tells the group and then
 * raises the event.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::SetIsOn(bool on, bool notify) {
  if (on == isOn_) return;
  isOn_ = on;
  ShowCheckmark();
  // The others switch off before this toggle's event, so its listeners find the group settled.
  if (on)
    if (ToggleGroup* g = group_.Get()) g->NotifyOn(this);
  if (notify) onValueChanged_.Raise(on);
}

void Toggle::SetCheckmark(Graphic* g) {
  checkmark_ = g;
  ShowCheckmark();
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (ToggleGroup* old = group_.Get()) old->Remove(this);
  group_ = group;
  if (!group) return;
  group->Add(this);
  // A toggle that joins while on wins over the one already on.
  if (isOn_) group->NotifyOn(this);
}

void Toggle::ShowCheckmark() {
  if (Graphic* g = checkmark_.Get()) g->SetEnabled(isOn_);
}

void Toggle::OnEnable() { ShowCheckmark(); }

void Toggle::OnDestroy() {
  if (ToggleGroup* g = group_.Get()) g->Remove(this);
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  // In a group that must keep one on, tapping the one that is on changes nothing.
  if (isOn_ && group_ && !group_->AllowsSwitchOff()) return;
  SetIsOn(!isOn_);
}

}  // namespace engine
