/*
 * Places a star at a given height and swaps its sprite; the filled state is recorded even when the
 * object has no image to show it.
 */
#include "views/economy/ProductStar.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace ZarvoGames::Economy {

void ProductStar::SetRectY(float y) {
  engine::RectTransform* rect = rectTransform();
  if (!rect) return;
  engine::Vec2 p = rect->GetAnchoredPosition();
  rect->SetAnchoredPosition({p.x, y});
}

void ProductStar::UpdateStar(bool isCompleted) {
  isFilled = isCompleted;
  if (engine::Image* star = image()) star->SetSprite(isCompleted ? starFillSprite : starEmptySprite);
}

}  // namespace ZarvoGames::Economy
