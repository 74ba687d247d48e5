/*
 * Multiplies vertex colours by a two-colour blend along a rotated axis, and marks the graphic
 * dirty when a colour is changed through the setters. Writing the public fields directly does not
 * do so.
 */
#include "common/UIGradient.h"

#include "common/UIGradientUtils.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace ZarvoGames {

void UIGradient::ChangeColor1(engine::Color color) {
  m_color1 = color;
  Refresh();
}

void UIGradient::ChangeColor2(engine::Color color) {
  m_color2 = color;
  Refresh();
}

void UIGradient::Refresh() {
  if (auto* graphic = gameObject()->GetComponent<engine::Graphic>()) graphic->SetDirty();
}

void UIGradient::ModifyMesh(engine::Vertex* vertices, int count, const engine::Rect& rect) {
  if (!IsActiveAndEnabled() || !UIGradientUtils::HasArea(rect)) return;
  engine::Vec2 dir = UIGradientUtils::RotationDir(m_angle);
  // At 45 degrees on a 200 x 100 rect, (0.71, 0.71) becomes (0.45, 0.89), which cancels the
  // matrix's separate division by width and height.
  if (!m_ignoreRatio) dir = UIGradientUtils::CompensateAspectRatio(rect, dir);
  const UIGradientUtils::Matrix2x3 m = UIGradientUtils::LocalPositionMatrix(rect, dir);
  for (int i = 0; i < count; ++i) {
    const engine::Vec2 p = m * vertices[i].position;
    vertices[i].color = vertices[i].color * UIGradientUtils::LerpClamped(m_color2, m_color1, p.y);
  }
}

}  // namespace ZarvoGames
