// The claimed flying money: shows the reward, and pays it on every way of closing, as a flow of
// 30 currency pieces from the close button into the money counter.
#pragma once
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/ui/Label.h"
#include "views/PopupBase.h"

namespace ZarvoGames::Bonus {

class PopupFlyingMoneyClaimed : public Popup::PopupBase {
 public:
  static constexpr uint32_t kPieces = 30;

  engine::Ref<engine::Label> moneyAmountText;
  engine::Ref<engine::Transform> closeButton;

  void Init(double moneyAmount);
  double Reward() const { return reward; }

  void Close(float delay) override;

 private:
  double reward = 0;
  bool isPaid = false;
};

}  // namespace ZarvoGames::Bonus
