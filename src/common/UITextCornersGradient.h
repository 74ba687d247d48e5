// One colour per corner of every character of a label (the label draws a quad per glyph while
// this is attached), blended between.
#pragma once
#include "engine/core/Component.h"
#include "engine/ui/MeshModifier.h"

namespace ZarvoGames {

class UITextCornersGradient : public engine::Component, public engine::MeshModifier {
 public:
  engine::Color m_topLeftColor = engine::Color::White();
  engine::Color m_topRightColor = engine::Color::White();
  engine::Color m_bottomRightColor = engine::Color::White();
  engine::Color m_bottomLeftColor = engine::Color::White();

  void ModifyMesh(engine::Vertex* vertices, int count, const engine::Rect& rect) override;
  bool ColoursEachGlyph() const override { return true; }
};

}  // namespace ZarvoGames
