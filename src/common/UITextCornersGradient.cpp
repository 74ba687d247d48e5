/*
 * Tints every group of four vertices with the same four corner colours. The label's rect plays no
 * part; i % 4 relies on whole quads in VerticePositions order from index 0.
 */
#include "common/UITextCornersGradient.h"

#include "common/UIGradientUtils.h"

namespace ZarvoGames {

void UITextCornersGradient::ModifyMesh(engine::Vertex* vertices, int count, const engine::Rect& /*rect*/) {
  if (!IsActiveAndEnabled()) return;
  for (int i = 0; i < count; ++i) {
    const engine::Vec2 p = UIGradientUtils::VerticePositions[i % 4];
    vertices[i].color = vertices[i].color * UIGradientUtils::Bilerp(m_bottomLeftColor, m_bottomRightColor,
                                                                    m_topLeftColor, m_topRightColor, p);
  }
}

}  // namespace ZarvoGames
