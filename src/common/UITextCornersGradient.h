// One colour per corner of every quad of a label's mesh, blended between.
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
};

}  // namespace ZarvoGames
