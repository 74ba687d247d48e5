// A two-colour gradient over every character of a label on its own: the label draws a quad
// per glyph while this is attached, and each glyph gets the whole gradient.
#pragma once
#include "engine/core/Component.h"
#include "engine/ui/MeshModifier.h"

namespace ZarvoGames {

class UITextGradient : public engine::Component, public engine::MeshModifier {
 public:
  engine::Color m_color1 = engine::Color::White();
  engine::Color m_color2 = engine::Color::White();
  float m_angle = 0;  // degrees; 0: m_color2 at the bottom, m_color1 at the top

  void ModifyMesh(engine::Vertex* vertices, int count, const engine::Rect& rect) override;
  bool ColoursEachGlyph() const override { return true; }
};

}  // namespace ZarvoGames
