// The bar that compares what the standard cap earns with what the general manager's longer cap
// earns: the earnings part and the bonus part are two filled images over one track, and a
// marker can be placed at any point along it between the two edge markers.
#pragma once
#include "common/ZGBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace ZarvoGames::Bonus {

class OfflineEarningsProgressBarHandler : public ZGBehaviour {
 public:
  // Scene set-up: the bar's two ends (siblings of whatever is placed along the bar) and its fills.
  engine::Ref<engine::RectTransform> leftEdge;
  engine::Ref<engine::RectTransform> rightEdge;
  engine::Ref<engine::Image> earningsBar;
  engine::Ref<engine::Image> bonusBar;

  // The bonus fill may exceed 1 (an absence past the manager's cap); the image shows it full.
  void Init(float earningsFill, float bonusFill);
  // The local x at amount (clamped to 0..1) of the way from the left edge to the right one.
  float GetPositionOnProgressBar(float amount) const;

  float EarningsFillAmount() const { return earningsFillAmount; }
  float BonusFillAmount() const { return bonusFillAmount; }

 private:
  float earningsFillAmount = 0;
  float bonusFillAmount = 0;
};

}  // namespace ZarvoGames::Bonus
