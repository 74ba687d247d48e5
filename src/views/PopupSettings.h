// The settings popup: sound and haptics switches, the leaderboard button, and two follow
// buttons that open the maker's and the partner studio's social pages and pay a small reward.
#pragma once
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "views/PopupBase.h"

namespace ZarvoGames {

class PopupSettings : public Popup::PopupBase {
 public:
  static constexpr const char* isActiveAnimatorId = "IsActive";
  static constexpr double kFollowReward = 200;
  static constexpr float kFollowRewardDelay = 0.2f;

  engine::Event<> OnLeaderboardStateChange;
  engine::Event<> OnSoundStateChange;

  // Scene set-up.
  engine::Ref<engine::Button> leaderboardButton;
  engine::Ref<engine::Image> muteButton;  // the sound button's image
  const engine::Sprite* soundOnSprite = nullptr;
  const engine::Sprite* soundOffSprite = nullptr;
  engine::Ref<engine::Animator> hapticButton;
  engine::Ref<engine::GameObject> ZarvoInstagram;  // the maker's follow button, with an animator

  // Shows the current switches; the argument is not read (the sound look follows the mute).
  void Init(bool isSoundOn);

  void OnSoundButtonTap();
  void OnHapticTouchTap();
  void OnLeaderboardButtonTap();
  void OnZarvoInstagramButtonTap();
  void OnTolvekInstagramButtonTap();
  void OnSettingsClosed() { Close(0); }

  void Close(float delay) override;

 private:
  enum class FollowReward { Maker = 1, Partner = 2 };

  void RefreshSoundSprite();
  void Follow(std::string_view account, FollowReward type);
  // Runs on the player data manager, so closing the popup cannot cancel a reward already earned.
  static engine::Routine RewardRoutine(engine::Ref<engine::Animator> makerButton, FollowReward type);

  engine::Ref<engine::Animator> zarvoInstagram;
};

}  // namespace ZarvoGames
