// A colour picker of swatches: a tap on one picks its colour and rings it.
#pragma once
#include <vector>

#include "common/ZGBehaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

namespace ZarvoGames::Developer {

class ColorSwatchPicker : public ZGBehaviour {
 public:
  struct Swatch {
    engine::Color color;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Graphic> ring;  // shown on the picked swatch
  };
  std::vector<Swatch> swatches;
  engine::Event<engine::Color> OnColorChanged;

  engine::Color Picked() const;
  // Picks the swatch and raises OnColorChanged.
  void Pick(int index);

  void Awake() override;

 private:
  void ShowRings();
  int picked = 0;
};

}  // namespace ZarvoGames::Developer
