/*
 * Polls the store each frame, so whoever writes the count need not notify the label.
 */
#include "scenes/ShowcaseCounter.h"

#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Label.h"

namespace pressmora {

void ShowcaseCounter::Update() {
  int n = world().Service<engine::KeyValueStore>().GetInt(key);
  // shown_ starts at -1, so a first count of 0 is still written.
  if (n == shown_ || !label) return;
  shown_ = n;
  text_ = prefix;
  text_ += std::to_string(n);
  label->SetText(text_);
}

}  // namespace pressmora
