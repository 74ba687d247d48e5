// The level bar of the main screen: the "LEVEL n" text, the bar filling with experience, and
// the level-up button's lit state (an animator flag and sparkles) while the bar is full.
#pragma once
#include "common/ZGBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/tween/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace ZarvoGames::Economy {

class LevelBarGroupHandler : public ZGBehaviour {
 public:
  static constexpr const char* isLevelUpAnimatorId = "IsLevelUp";

  // Scene set-up.
  engine::Ref<engine::Image> levelBarFill;
  engine::Ref<engine::ParticleSystem> levelUpButtonSparkles;
  engine::Ref<engine::Label> levelText;
  // The animator whose "IsLevelUp" flag shows the level-up button; unset: the one beside
  // this component.
  engine::Ref<engine::Animator> levelUpAnimator;

  bool IsLevelUpActive() const { return isLevelUpActive; }

  // Follows the hub's progress and level changes, then shows the stored state.
  void Start() override;
  void OnProgressChange(float progress);
  void OnLevelChange();
  // Bound to the level-up button.
  void OnLevelUpButtonTap();

 private:
  void SetLevelUpState(bool on);

  bool isLevelUpActive = false;
};

}  // namespace ZarvoGames::Economy
