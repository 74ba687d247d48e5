// Tints the sibling image or label with a two-colour gradient across its whole rect at any
// angle: m_color2 at the start side, m_color1 at the end (angle 0: bottom to top).
#pragma once
#include "engine/core/Component.h"
#include "engine/ui/MeshModifier.h"

namespace ZarvoGames {

class UIGradient : public engine::Component, public engine::MeshModifier {
 public:
  engine::Color m_color1 = engine::Color::White();
  engine::Color m_color2 = engine::Color::White();
  float m_angle = 0;  // degrees
  // False keeps the angle true on a rect that is not square.
  bool m_ignoreRatio = true;

  // Change a colour and show it on the next draw.
  void ChangeColor1(engine::Color color);
  void ChangeColor2(engine::Color color);

  void ModifyMesh(engine::Vertex* vertices, int count, const engine::Rect& rect) override;

 private:
  void Refresh();
};

}  // namespace ZarvoGames
