/*
 * Multiplies each vertex colour by a blend of four corner colours, placed by the vertex's position
 * in the rect.
 */
#include "common/UICornersGradient.h"

#include "common/UIGradientUtils.h"

namespace ZarvoGames {

void UICornersGradient::ModifyMesh(engine::Vertex* vertices, int count, const engine::Rect& rect) {
  if (!IsActiveAndEnabled() || !UIGradientUtils::HasArea(rect)) return;
  // Direction (1, 0) means no rotation, so p is ((x - rect.x) / w, (y - rect.y) / h).
  const UIGradientUtils::Matrix2x3 m = UIGradientUtils::LocalPositionMatrix(rect, {1, 0});
  for (int i = 0; i < count; ++i) {
    const engine::Vec2 p = m * vertices[i].position;
    vertices[i].color = vertices[i].color * UIGradientUtils::Bilerp(m_bottomLeftColor, m_bottomRightColor,
                                                                    m_topLeftColor, m_topRightColor, p);
  }
}

}  // namespace ZarvoGames
