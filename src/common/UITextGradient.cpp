/*
 * Tints each group of four vertices with one rotated two-colour gradient, regardless of the
 * label's rect.
 */
#include "common/UITextGradient.h"

#include "common/UIGradientUtils.h"

namespace ZarvoGames {

void UITextGradient::ModifyMesh(engine::Vertex* vertices, int count, const engine::Rect& /*rect*/) {
  if (!IsActiveAndEnabled()) return;
  // The corners are already in unit-square coordinates, so a 1 x 1 rect at the origin serves and
  // one matrix fits every glyph.
  const UIGradientUtils::Matrix2x3 m =
      UIGradientUtils::LocalPositionMatrix({0, 0, 1, 1}, UIGradientUtils::RotationDir(m_angle));
  for (int i = 0; i < count; ++i) {
    const engine::Vec2 p = m * UIGradientUtils::VerticePositions[i % 4];
    vertices[i].color = vertices[i].color * UIGradientUtils::LerpClamped(m_color2, m_color1, p.y);
  }
}

}  // namespace ZarvoGames
