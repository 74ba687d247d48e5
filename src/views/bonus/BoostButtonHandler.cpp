/*
 * Runs a boost button from Init to its destruction. Init dresses it, starts the pulse, the slide
 * and Countdown, and subscribes to the events that can send it away. The end of the countdown, the
 * start of its boost and the loss of the rewarded video all lead to HideButton, where isHiding
 * lets only the first one through. A click plays the video, and its callback starts the boost
 * through BoostManager without needing the button. The tweens are tagged with the game object, so
 * one KillTarget call clears them. BoosterDetails and MoveToPlace must be set before Init.
 */
#include "views/bonus/BoostButtonHandler.h"

#include "common/TimeManager.h"
#include "engine/core/World.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/ZarvoFramework.h"
#include "model/EventDelegateManager.h"
#include "model/bonus/BoostManager.h"

namespace ZarvoGames::Bonus {

using Framework::ZarvoFramework;

void BoostButtonHandler::SetSprite(engine::Image* image, const std::string& sprite) {
  if (!image) return;
  // The native size is taken after the sprite is set, so that it follows the new sprite.
  image->SetSprite(world().Service<engine::SpriteLibrary>().Get(sprite));
  image->SetNativeSize();
}

void BoostButtonHandler::Init() {
  SetSprite(buttonImage.Get(), BoosterDetails.ButtonImage);
  SetSprite(buttonBackground.Get(), BoosterDetails.ButtonBackground);
  SetSprite(buttonFillImage.Get(), BoosterDetails.ButtonFillImage);
  SetSprite(buttonShineImage.Get(), BoosterDetails.ShineImage);

  engine::Transform* self = transform();
  self->SetLocalScale({kScale, kScale, kScale});
  engine::Tweener& tweens = world().Service<engine::Tweener>();
  // Tweens left from an earlier Init would fight the new ones over scale and position.
  tweens.KillTarget(gameObject());
  buttonAnimationSequence.Kill();
  // Four quick throbs, a rest, over and over.
  engine::Tween pulse = tweens.DOScale(self, kScale * kPulseFactor, 0.1f)
                            .SetEase(engine::Ease::Flash)
                            .SetLoops(4, engine::LoopType::Yoyo)
                            .SetDelay(0.05f)
                            .SetTarget(gameObject());
  // The pulse swings between 1.35 and 1.35 * 1.1 = 1.485.
  buttonAnimationSequence = tweens.CreateSequence();
  buttonAnimationSequence.Append(pulse).AppendInterval(0.5f).SetLoops(-1, engine::LoopType::Restart).SetTarget(gameObject());

  if (engine::Transform* place = MoveToPlace.Get())
    tweens.DOMove(self, place->GetPosition(), kSlideSeconds).SetEase(engine::Ease::OutQuad).SetTarget(gameObject());
  if (engine::Button* button = boostButton.Get()) {
    button->SetInteractable(true);
    button->gameObject()->SetActive(true);
  }
  Listen();
  // A repeated Init restarts the countdown, so that two routines do not drain the same ring.
  if (countdownCoroutine) StopRoutine(countdownCoroutine);
  countdownCoroutine = StartRoutine(Countdown());
}

// isListening keeps a second Init from subscribing twice. The calls are qualified with Component
// because this method hides the inherited Listen.
void BoostButtonHandler::Listen() {
  if (isListening) return;
  isListening = true;
  if (EventDelegateManager* hub = EventDelegateManager::Instance())
    Component::Listen(hub->OnBoostBegin, [this](BoosterType type) { HideButton(type); });
  Component::Listen(ZarvoFramework::OnRewardedAvailabilityChanged, [this](bool available) {
    // isHiding is tested here as well as in HideButton, so that a button already leaving does not
    // raise the visibility event again.
    if (available || isHiding) return;
    if (EventDelegateManager* hub = EventDelegateManager::Instance())
      hub->OnVipBoostButtonVisibilityChange.Raise(BoosterDetails.Type, false, isClicked);
    HideButton(BoosterDetails.Type);
  });
}

engine::Routine BoostButtonHandler::Countdown() {
  const float total = static_cast<float>(DisappearTime);
  float remaining = total;
  while (remaining > 0) {
    remaining -= TimeManager::DeltaTime();
    // With 15 s in total and 9 s left the ring shows 9 / 15 = 0.6. The last frame may overshoot
    // below zero, hence the max.
    if (engine::Image* fill = buttonFillImage.Get()) fill->SetFillAmount(total > 0 ? std::max(0.0f, remaining / total) : 0);
    co_await engine::WaitForEndOfFrame();
  }
  // Cleared first, so that HideButton does not stop the routine that is calling it.
  countdownCoroutine = 0;
  if (EventDelegateManager* hub = EventDelegateManager::Instance())
    hub->OnVipBoostButtonVisibilityChange.Raise(BoosterDetails.Type, false, isClicked);
  HideButton(BoosterDetails.Type);
}

void BoostButtonHandler::OnButtonClick() {
  if (isClicked || isHiding) return;
  if (engine::Button* button = boostButton.Get()) button->SetInteractable(false);
  isClicked = true;
  // The boost is granted even if the button has left meanwhile: the player watched for it.
  const BoosterType type = BoosterDetails.Type;
  ZarvoFramework::ShowRewardedVideo(BoostManager::RewardedPlacement(type), [type](bool watched) {
    if (!watched) return;
    if (BoostManager* boosts = BoostManager::Instance()) boosts->StartBoost(type);
  });
}

void BoostButtonHandler::HideButton(BoosterType type) {
  if (type != BoosterDetails.Type || isHiding) return;
  isHiding = true;
  if (countdownCoroutine) StopRoutine(countdownCoroutine);
  countdownCoroutine = 0;
  buttonAnimationSequence.Kill();
  engine::Tweener& tweens = world().Service<engine::Tweener>();
  engine::Transform* self = transform();
  tweens.KillTarget(gameObject());
  // The shrink below takes 0.2 s and ends in the destruction, so this 0.5 s slide is seen only in
  // part.
  tweens.DOLocalMoveX(self, self->GetLocalPosition().x + kHideDistance, kSlideSeconds)
      .SetEase(engine::Ease::OutQuad)
      .SetTarget(gameObject());
  engine::Button* button = boostButton.Get();
  engine::Transform* shrinking = button ? button->transform() : self;
  // A Ref and not a raw pointer, since the object may be gone before the shrink completes.
  engine::Ref<engine::GameObject> root(gameObject());
  tweens.DOScale(shrinking, 0.0f, 0.2f)
      .SetEase(engine::Ease::InSine)
      .SetTarget(gameObject())
      .OnComplete([root] {
        if (engine::GameObject* go = root.Get()) engine::World::Current().Destroy(go);
      });
}

void BoostButtonHandler::OnDisable() {
  buttonAnimationSequence.Kill();
  if (engine::Tweener* tweens = &world().Service<engine::Tweener>()) tweens->KillTarget(gameObject());
  countdownCoroutine = 0;
}

}  // namespace ZarvoGames::Bonus
