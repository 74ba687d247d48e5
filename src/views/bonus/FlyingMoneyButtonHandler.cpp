/*
 * Moves a bundle with two independent tweens, one long fall and a chain of sideways swings in
 * which each completed swing starts the next. Whichever first finds the bundle at the bottom calls
 * Remove, as does a watched video. The reward methods are static, so the payout does not depend on
 * the bundle still being there.
 */
#include "views/bonus/FlyingMoneyButtonHandler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/system/Random.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/RectTransform.h"
#include "framework/ZarvoFramework.h"
#include "model/economy/MarketManager.h"
#include "views/PopupManager.h"
#include "views/bonus/PopupFlyingMoneyClaimed.h"

namespace ZarvoGames::Bonus {

using Framework::ZarvoFramework;

void FlyingMoneyButtonHandler::Start() {
  isDestroyed = false;
  engine::RectTransform* rt = rectTransform();
  // A draw of 1 mirrors the start to the other side of the anchor.
  if (rt && engine::Random::Current().Range(0, 2) == 1) {
    engine::Vec2 p = rt->GetAnchoredPosition();
    rt->SetAnchoredPosition({-p.x, p.y});
  }
  engine::Ref<FlyingMoneyButtonHandler> self(this);
  world()
      .Service<engine::Tweener>()
      .DOLocalMoveY(transform(), destroyPositionY - 1, kFallSeconds)
      .SetEase(fallCurve)
      .SetTarget(gameObject())
      .OnComplete([self] {
        if (FlyingMoneyButtonHandler* bundle = self.Get()) bundle->Remove();
      });
  Swing();
}

void FlyingMoneyButtonHandler::Swing() {
  engine::RectTransform* rt = rectTransform();
  if (!rt || isDestroyed) return;
  const engine::Vec2 at = rt->GetAnchoredPosition();
  if (at.y < destroyPositionY) return Remove();
  const float b = static_cast<float>(engine::Random::Current().Range(200, 400));
  // Crosses to the other side: from x = 100 with b = 300 the target is -300, and 400 units at 250
  // a second take 1.6 s.
  target = {at.x > 0 ? -b : b, at.y, 0};
  // The local x and the anchored x differ by a constant, so the swing keeps the anchored goal.
  const float localGoal = transform()->GetLocalPosition().x + (target.x - at.x);
  engine::Ref<FlyingMoneyButtonHandler> self(this);
  world()
      .Service<engine::Tweener>()
      .DOLocalMoveX(transform(), localGoal, std::abs(target.x - at.x) / kSwingSpeed)
      .SetEase(engine::Ease::InOutSine)
      .SetTarget(gameObject())
      .OnComplete([self] {
        if (FlyingMoneyButtonHandler* bundle = self.Get()) bundle->Swing();
      });
}

void FlyingMoneyButtonHandler::Remove() {
  if (isDestroyed) return;
  // Set before the tweens are killed, so that a further call returns at once.
  isDestroyed = true;
  world().Service<engine::Tweener>().KillTarget(gameObject());
  world().Destroy(gameObject());
}

void FlyingMoneyButtonHandler::OnButtonTap() {
  if (isVideoShowing || isDestroyed) return;
  isVideoShowing = true;
  engine::Ref<FlyingMoneyButtonHandler> self(this);
  ZarvoFramework::ShowRewardedVideo(RewardedPlacement, [self](bool watched) {
    FlyingMoneyButtonHandler* bundle = self.Get();
    // Released even when the video was not watched to the end, so that the bundle can be tapped
    // again.
    if (bundle) bundle->isVideoShowing = false;
    if (!watched) return;
    // Watched to the end: paid even if the bundle fell out of sight meanwhile.
    GrantReward();
    if (bundle) bundle->Remove();
  });
}

double FlyingMoneyButtonHandler::RewardAmount() {
  engine::Random& random = engine::Random::Current();
  const double r = random.Range(0.9f, 4.5f);
  const double q = random.Range(5.0f, 8.0f);
  Economy::MarketManager* market = Economy::MarketManager::Instance();
  if (!market) return 0;
  // With revenue 1000, r = 2, price 10000 and q = 8 this is max(2000, 1250) = 2000. With no
  // revenue yet, the price term still gives a reward.
  return static_cast<float>(std::max(market->GetTotalProductRevenue() * r, market->GetNextProductPrice() / q));
}

void FlyingMoneyButtonHandler::GrantReward() {
  // Drawn once and handed over, so that the popup shows and pays the same sum.
  const double amount = RewardAmount();
  if (Popup::PopupManager* popups = Popup::PopupManager::Instance())
    if (PopupFlyingMoneyClaimed* popup = popups->Show<PopupFlyingMoneyClaimed>(0, false)) popup->Init(amount);
}

}  // namespace ZarvoGames::Bonus
