// The bonus pieces of the game screen: the place where boost buttons slide in and their
// template, the boosts' screen effects, the double-earnings offer and countdown, and the place
// the flying money falls from with its bundle's template.
#pragma once

namespace engine {
class RectTransform;
class World;
}  // namespace engine

namespace pressmora {

struct HudParts;

class BonusHudBuilder {
 public:
  // Where a boost button rests (its centre, from the screen's top left) and where it comes from.
  static constexpr float kBoostX = 150, kBoostY = -430, kBoostFromX = -220;

  // The screen's pieces under the HUD, the flying money's place under root, over what root
  // holds so far.
  static void Build(engine::World& w, engine::RectTransform* root, const HudParts& parts);
};

}  // namespace pressmora
