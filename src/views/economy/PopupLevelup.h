// The level-up popup: shows the reward and pays it once, or three times after a watched
// rewarded video, then raises the player level and closes. It closes by itself only when it
// paid.
#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "views/PopupBase.h"

namespace ZarvoGames::Economy {

class PopupLevelup : public Popup::PopupBase {
 public:
  static constexpr const char* RewardedPlacement = "popup_levelup";
  static constexpr double kVideoRewardFactor = 3;

  // Scene set-up.
  engine::Ref<engine::Label> collectAmountText;
  engine::Ref<engine::Button> doubleCollectButton;

  // Takes the reward of the current level and follows the rewarded video's availability
  // until the popup is gone.
  void Init();
  double LevelUpBonus() const { return levelUpBonus; }

  void OnCollectButtonTap();
  // Pays three times the reward when the video is watched; a skipped video leaves the popup
  // open as it was.
  void OnDoubleCollectButtonTap();
  // Pays and closes; false, and the popup stays open, when the level-up is refused.
  bool RewardPlayer(double amount, bool isDouble);

 private:
  void SetDoubleInteractable(bool available);

  double levelUpBonus = 0;
  bool followingVideo_ = false;
};

}  // namespace ZarvoGames::Economy
