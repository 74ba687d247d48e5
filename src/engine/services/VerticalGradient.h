// Tints a UI element's vertices from one colour at its bottom edge to another at its top.
#pragma once
#include "engine/core/Component.h"
#include "engine/ui/MeshModifier.h"

namespace engine {

class VerticalGradient : public Component, public MeshModifier {
 public:
  void SetColors(Color bottom, Color top);
  void ModifyMesh(Vertex* vertices, int count, const Rect& rect) override;

 private:
  Color bottom_ = Color::White();
  Color top_ = Color::White();
};

}  // namespace engine
