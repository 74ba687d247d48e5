// Base of the market panel's rows (products and machine upgrades): pooled, with a background
// flash on a tap and the two requests the panel carries out.
#pragma once
#include "common/PoolableObject.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

namespace engine {
class Button;
}

namespace ZarvoGames::Economy {

class MarketItem : public PoolableObject {
 public:
  static constexpr float kFlashAlpha = 0.3f;
  static constexpr float kFlashTime = 0.15f;

  engine::Ref<engine::Image> flashImage;
  engine::Event<MarketItem*> OnUpgrade;
  engine::Event<MarketItem*> OnPurchase;

  int GetIndex() const { return index; }
  void SetIndex(int value) { index = value; }

  // Pool hooks.
  void Init() override {}
  void CleanUp() override;

  virtual void UpdateUI() = 0;
  virtual void UpdateState() = 0;
  // The row's buy button, and its price shown as free (the tutorial's operator step).
  virtual engine::Button* RowButton() { return nullptr; }
  virtual void SetTextAsFREE() {}

  void FlashBackground();

  // The rows live under a tab that is hidden and shown: only a row switched off by itself
  // (not through Deactivate) is a misuse of the pool.
  void OnDisable() override;

 private:
  int index = 0;
  engine::Tween flashTween;
};

}  // namespace ZarvoGames::Economy
