/*
 * Drains the gauge a little each frame while any fill is left, then hands the fill to the
 * animator, also at 0, so that the animation follows it to the end.
 */
#include "views/bonus/SpeedUpHandler.h"

#include <algorithm>

#include "common/TimeManager.h"
#include "engine/tween/Animator.h"
#include "engine/ui/Image.h"

namespace ZarvoGames::Bonus {

float SpeedUpHandler::FillAmount() const { return goldGear ? goldGear->GetFillAmount() : 0; }

void SpeedUpHandler::SetFillAmount(float value) {
  // The last step usually overshoots: 0.004 left minus 0.4 / 60 would fall below 0.
  if (engine::Image* gear = goldGear.Get()) gear->SetFillAmount(std::max(0.0f, value));
}

void SpeedUpHandler::Update() {
  if (FillAmount() > 0) {
    speedUpDecelerator = kDecelerator;
    SetFillAmount(FillAmount() - speedUpDecelerator * TimeManager::DeltaTime());
  }
  if (engine::Animator* anim = animator()) anim->SetFloat("FillAmount", FillAmount());
}

}  // namespace ZarvoGames::Bonus
