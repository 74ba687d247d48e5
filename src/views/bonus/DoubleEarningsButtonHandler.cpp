/*
 * Keeps the offer's look and visibility in step with the video supply, the earnings chain and the
 * tutorial. Availability changes go through SetAvailability, which restyles the button and then
 * calls UpdateVisibility; that asks the manager whether the chain is complete and picks Hide or
 * Show. A missing video alone only greys the offer. While isTutorialInProgress is set, Show leaves
 * the button hidden.
 */
#include "views/bonus/DoubleEarningsButtonHandler.h"

#include <algorithm>

#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutElement.h"
#include "framework/ZarvoFramework.h"
#include "model/bonus/DoubleEarningsManager.h"
#include "model/tutorial/TutorialManager.h"

namespace ZarvoGames::Bonus {

using Framework::ZarvoFramework;
using Tutorial::TutorialManager;

// Minutes are rounded down: 90 s gives 1, and a negative span gives 0.
std::string DoubleEarningsButtonHandler::OfferText(int seconds) {
  std::string text = kTextTemplate;
  // The template must contain the placeholder: without it find returns npos and replace throws.
  text.replace(text.find("{0}"), 3, std::to_string(std::max(0, seconds) / 60));
  return text;
}

void DoubleEarningsButtonHandler::Start() {
  if (TutorialManager::IsTutorialInProgress()) {
    isTutorialInProgress = true;
    if (TutorialManager* tutorial = TutorialManager::Instance())
      Listen(tutorial->OnTutorialStep, [this](Tutorial::TutorialStep step, int) {
        if (step != Tutorial::TutorialStep::Finished || !isTutorialInProgress) return;
        // Cleared before Show, which returns early while the flag is set.
        isTutorialInProgress = false;
        Show();
      });
  }
  // Must be read before Hide, which sets the preferred height to 0; Show restores this value
  // later.
  defaultHeight = layout ? layout->GetPreferredSize(1) : 0;
  Hide();
  Listen(ZarvoFramework::OnRewardedAvailabilityChanged, [this](bool available) { SetAvailability(available); });
  if (DoubleEarningsManager* manager = DoubleEarningsManager::Instance())
    Listen(manager->OnDoubleEarningsEnd, [this] { UpdateVisibility(); });
  // The event reports only changes, so the present state is applied once by hand.
  SetAvailability(ZarvoFramework::HasRewardedVideo());
}

void DoubleEarningsButtonHandler::Hide() {
  isButtonHidden = true;
  if (engine::ParticleSystem* ps = particles.Get()) ps->Stop(true, engine::StopBehavior::StopEmitting);
  if (engine::GameObject* content = buttonContent.Get()) content->SetActive(false);
  if (engine::LayoutElement* l = layout.Get()) l->SetPreferredHeight(0);
}

void DoubleEarningsButtonHandler::SetAvailability(bool available) {
  if (engine::Button* b = button.Get()) b->SetInteractable(available);
  if (engine::Image* back = buttonBackground.Get())
    back->SetSprite(available ? buttonAvailableBackground : buttonUnavailableBackground);
  if (engine::Image* icon = watchAdIcon.Get()) icon->SetSprite(available ? watchAdAvailable : watchAdUnavailable);
  if (engine::Label* text = buttonText.Get()) text->SetColor(available ? textColorAvailable : textColorUnavailable);
  if (engine::ParticleSystem* ps = particles.Get()) {
    if (available)
      ps->Play(true);
    else
      ps->Stop(true, engine::StopBehavior::StopEmitting);
  }
  UpdateVisibility();
}

void DoubleEarningsButtonHandler::UpdateVisibility() {
  DoubleEarningsManager* manager = DoubleEarningsManager::Instance();
  if (!manager || manager->IsChainComplete())
    Hide();
  else
    Show();
}

void DoubleEarningsButtonHandler::Show() {
  if (isTutorialInProgress) {
    isButtonHidden = true;
    return;
  }
  // Content, particles and height are touched only on the way from hidden to shown. The text below
  // is refreshed on every call that gets this far, since the next duration can change while the
  // button is visible.
  if (isButtonHidden) {
    // Interactable only with a video to show: a tap could not do anything else.
    if (engine::Button* b = button.Get()) b->SetInteractable(ZarvoFramework::HasRewardedVideo());
    if (engine::GameObject* content = buttonContent.Get()) content->SetActive(true);
    if (engine::ParticleSystem* ps = particles.Get(); ps && !ps->IsPlaying()) ps->Play(true);
    if (engine::LayoutElement* l = layout.Get()) l->SetPreferredHeight(defaultHeight);
  }
  if (DoubleEarningsManager* manager = DoubleEarningsManager::Instance())
    if (engine::Label* text = buttonText.Get()) text->SetText(OfferText(manager->NextDuration()));
  isButtonHidden = false;
}

void DoubleEarningsButtonHandler::OnButtonClick() {
  // The callback holds a Ref because the button may be gone when the video ends; the period begins
  // all the same. UpdateVisibility comes after DoubleEarningsBegin so that it sees the chain's new
  // state.
  ZarvoFramework::ShowRewardedVideo(DoubleEarningsManager::RewardedPlacement, [self = engine::Ref<DoubleEarningsButtonHandler>(this)](bool watched) {
    if (!watched) return;
    if (DoubleEarningsManager* manager = DoubleEarningsManager::Instance()) manager->DoubleEarningsBegin();
    if (DoubleEarningsButtonHandler* handler = self.Get()) handler->UpdateVisibility();
  });
}

}  // namespace ZarvoGames::Bonus
