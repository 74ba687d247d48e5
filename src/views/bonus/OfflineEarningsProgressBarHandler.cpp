/*
 * Fills the two bars and turns a share of the track into a local x position.
 */
#include "views/bonus/OfflineEarningsProgressBarHandler.h"

#include <algorithm>

namespace ZarvoGames::Bonus {

void OfflineEarningsProgressBarHandler::Init(float earningsFill, float bonusFill) {
  earningsFillAmount = earningsFill;
  bonusFillAmount = bonusFill;
  if (bonusBar) bonusBar->SetFillAmount(bonusFill);
  if (earningsBar) earningsBar->SetFillAmount(earningsFill);
}

// With edges at -200 and 200, an amount of 0.75 gives -200 + 400 * 0.75 = 100. A missing edge
// counts as 0.
float OfflineEarningsProgressBarHandler::GetPositionOnProgressBar(float amount) const {
  const float left = leftEdge ? leftEdge->transform()->GetLocalPosition().x : 0;
  const float right = rightEdge ? rightEdge->transform()->GetLocalPosition().x : 0;
  const float t = std::clamp(amount, 0.0f, 1.0f);
  return left + (right - left) * t;
}

}  // namespace ZarvoGames::Bonus
