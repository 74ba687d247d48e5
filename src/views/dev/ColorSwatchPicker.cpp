/*
 * Keeps one picked index; taps and outside callers both go through Pick, which moves the ring and
 * then raises the colour.
 */
#include "views/dev/ColorSwatchPicker.h"

#include "engine/core/GameObject.h"

namespace ZarvoGames::Developer {

void ColorSwatchPicker::Awake() {
  // Each listener holds its swatch's index, so the list must be filled before Awake and keep its
  // order afterwards.
  for (size_t i = 0; i < swatches.size(); ++i)
    if (engine::Button* b = swatches[i].button.Get()) Listen(b->OnClick(), [this, i] { Pick(static_cast<int>(i)); });
  ShowRings();
}

void ColorSwatchPicker::ShowRings() {
  for (size_t i = 0; i < swatches.size(); ++i)
    if (engine::Graphic* ring = swatches[i].ring.Get()) ring->gameObject()->SetActive(static_cast<int>(i) == picked);
}

engine::Color ColorSwatchPicker::Picked() const {
  return swatches.empty() ? engine::Color::Black() : swatches[static_cast<size_t>(picked)].color;
}

void ColorSwatchPicker::Pick(int index) {
  // An index outside the list leaves the pick as it was and raises nothing.
  if (index < 0 || index >= static_cast<int>(swatches.size())) return;
  picked = index;
  ShowRings();
  OnColorChanged.Raise(Picked());
}

}  // namespace ZarvoGames::Developer
