// The market panel at the bottom of the screen: the two tabs, the scrolling row of product
// rows and the product row template.
#pragma once

namespace engine {
class GameObject;
class RectTransform;
class World;
}  // namespace engine

namespace pressmora {

struct HudParts;

class MarketPanelBuilder {
 public:
  static constexpr float kPanelHeight = 600;
  static constexpr float kRowWidth = 250;
  // The tabs and their badges stand up to this far above the body's top edge.
  static constexpr float kReachAbove = 140;
  // Where the panel slides to while the camera shows a locked floor: wholly below the screen.
  static constexpr float kHiddenY = -(kPanelHeight + kReachAbove);

  static engine::RectTransform* Build(engine::World& w, engine::RectTransform* canvas, HudParts& parts);
  // One product row: card, picture, level, value, evolution bar and the price button, with a
  // look for every market state.
  static engine::GameObject* MakeProductRow(int index);
  // One machine upgrade row: header, picture, level and the price button, a look per state.
  static engine::GameObject* MakeMachineRow(int index);
};

}  // namespace pressmora
