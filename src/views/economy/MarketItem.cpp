/*
 * Shared mechanics for the rows: the tap flash, the half flip, the level block and the staged
 * price text. A refresh runs from BeginPriceRefresh to EndPriceRefresh; in between, SetPriceText
 * only swaps a pointer, and the label is written once at the end.
 */
#include "views/economy/MarketItem.h"

#include <cstdio>

#include "common/EaseFunctionHelper.h"
#include "common/TimeManager.h"
#include "model/economy/UserDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/Tweener.h"

namespace ZarvoGames::Economy {

// AddButton subscribes each time it takes a row, so listeners left on a reused row would answer
// its taps as well.
void MarketItem::CleanUp() {
  OnUpgrade.RemoveAll();
  OnPurchase.RemoveAll();
}

void MarketItem::FlashBackground() {
  engine::Image* flash = flashImage.Get();
  if (!flash) return;
  // A second tap within 0.15 s would otherwise leave two tweens writing the same alpha.
  flashTween.Kill();
  flash->SetAlpha(kFlashAlpha);
  flashTween = world()
                   .Service<engine::Tweener>()
                   .To([flash] { return flash->GetColor().a; }, [flash](float a) { flash->SetAlpha(a); }, 0.0f,
                       kFlashTime)
                   .SetEase(engine::Ease::Linear)
                   .SetTarget(flash);
}

void MarketItem::SetLabel(engine::Label* label, const char* text) {
  if (label && label->GetText() != text) label->SetText(text);
}

// A frame of 0.05 s advances t by 0.2. The back easings leave the 0 to 1 range, hence the
// unclamped lerps.
engine::Routine MarketItem::Flip(float fromScale, float fromAngle, float toScale, float toAngle, bool easeIn) {
  float t = 0;
  while (t < 1) {
    co_await engine::NextFrame();
    t += TimeManager::DeltaTime() / kFlipTime;
    if (t >= 1) break;
    const float k = easeIn ? EaseFunctionHelper::EaseInBack(t) : EaseFunctionHelper::EaseOutBack(t);
    SetPose(engine::Mathf::LerpUnclamped(fromScale, toScale, k), engine::Mathf::LerpUnclamped(fromAngle, toAngle, k));
  }
  SetPose(toScale, toAngle);
}

void MarketItem::SetPose(float scale, float angle) {
  transform()->SetLocalScale({scale, scale, 1});
  transform()->SetLocalEulerAngles({0, angle, 0});
}

// Leaves the earlier block in force when none is found, so ClearBlock must come first for a fresh
// answer.
void MarketItem::FindBlock(const std::vector<BlockUpgradeDetails>& blocks, int level) {
  const BlockUpgradeDetails* block = BlockUpgradeDetails::Find(blocks, level);
  if (!block) return;
  isLocked = true;
  currentBlocker = block->BlockObjectLevel;
  currentLimit = block->RequiredUserLevel;
}

void MarketItem::ClearBlock() {
  isLocked = false;
  currentBlocker = 0;
  currentLimit = 0;
}

// Keeps the pointer, not the text: the string must stay valid until EndPriceRefresh.
void MarketItem::BeginPriceRefresh(const char* price) {
  refreshing = true;
  stagedPrice = price;
}

void MarketItem::EndPriceRefresh() {
  refreshing = false;
  SetLabel(priceText.Get(), stagedPrice);
}

void MarketItem::SetPriceText(const char* text) {
  if (refreshing)
    stagedPrice = text;
  else
    SetLabel(priceText.Get(), text);
}

// The text lives in a member buffer because a staged price is read only after this returns.
void MarketItem::ShowRequiredLevel() {
  std::snprintf(requiredBuffer, sizeof requiredBuffer, "REQUIRED LEVEL %d", UserDataManager::ShownLevel(currentLimit));
  SetPriceText(requiredBuffer);
}

// A hidden parent leaves the row's own active flag on, so hiding the tab logs nothing.
void MarketItem::OnDisable() {
  if (IsHandedOut() && !gameObject()->IsActiveSelf() && !gameObject()->IsDestroying())
    engine::Log::Error("DONT CALL SETACTIVE ON POOLABLE OBJECTS!!!");
}

}  // namespace ZarvoGames::Economy
