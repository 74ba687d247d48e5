/*
 * Tracks member toggles in joining order and switches the others off when one comes on. The nested
 * SetIsOn(false) calls do not come back to NotifyOn, because a toggle reports only when turning
 * on.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine {

Toggle* ToggleGroup::GetActiveToggle() const {
  for (const auto& r : toggles_)
    if (Toggle* t = r.Get(); t && t->IsOn()) return t;
  return nullptr;
}

void ToggleGroup::Add(Toggle* t) {
  // Drops references to toggles that are gone, so the list does not grow with them.
  std::erase_if(toggles_, [](const Ref<Toggle>& r) { return !r; });
  for (const auto& r : toggles_)
    if (r.Get() == t) return;
  toggles_.push_back(t);
}

void ToggleGroup::Remove(Toggle* t) {
  std::erase_if(toggles_, [t](const Ref<Toggle>& r) { return !r || r.Get() == t; });
}

void ToggleGroup::NotifyOn(Toggle* on) {
  // By index: a listener may add toggles while the others switch off.
  for (size_t i = 0; i < toggles_.size(); ++i) {
    Toggle* t = toggles_[i].Get();
    if (t && t != on && t->IsOn()) t->SetIsOn(false);
  }
}

}  // namespace engine
