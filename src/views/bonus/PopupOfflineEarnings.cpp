/*
 * Takes the standard and manager amounts from Init or UpdateZarvoGained, lays out the manager bar
 * in Layout and restarts the CountUp routine. Once the count ends, the video button opens if a
 * video is ready, and a listener follows later availability changes. While the popup lives, both
 * collect paths check the paid flag, call Pay and then Close. The video callback can arrive after
 * the popup has gone, so it carries its reward and a Ref instead of relying on the popup's fields.
 */
#include "views/bonus/PopupOfflineEarnings.h"

#include <cmath>
#include <string>

#include "common/TimeManager.h"
#include "common/ZarvoExtensionMethods.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweener.h"
#include "framework/ZarvoFramework.h"
#include "framework/haptic/ZarvoHapticManager.h"
#include "model/EventDelegateManager.h"
#include "model/bonus/OfflineEarningsHandler.h"
#include "model/economy/UserDataManager.h"
#include "views/bonus/OfflineEarningsProgressBarHandler.h"

namespace ZarvoGames::Bonus {

using Framework::ZarvoFramework;

namespace {
constexpr const char* kCurrencyIcon = "<sprite=0>";
// Indices 0 to 7 are half-second steps up to 4 s, 8 to 12 whole seconds up to 9 s, and 13 is the
// rest. LoadTimeBucket computes the index, so the order and the step widths must match its
// arithmetic.
constexpr std::string_view kBuckets[] = {"0-0.5", "0.5-1", "1-1.5", "1.5-2", "2-2.5", "2.5-3", "3-3.5",
                                         "3.5-4", "4-5",   "5-6",   "6-7",   "7-8",   "8-9",   "9+"};
}  // namespace

std::string_view PopupOfflineEarnings::LoadTimeBucket(float t) {
  if (!(t < 9)) return kBuckets[13];  // 9 s and more; a reading that is no number too
  if (t < 0) t = 0;
  // Below 4 s there are two buckets a second: 1.3 gives floor(2.6) = 2, "1-1.5". Above it there is
  // one a second, shifted by the four extra half steps: 5.7 gives floor(9.7) = 9, "5-6". At
  // exactly 4 both formulas give 8.
  const int index = t <= 4 ? static_cast<int>(std::floor(2 * t)) : static_cast<int>(std::floor(t + 4));
  return kBuckets[index];
}

double PopupOfflineEarnings::Now() { return engine::Time::GameTime(); }

void PopupOfflineEarnings::Init(double standard, double manager, float barFill, bool managerActive) {
  standardEarningAmount = standard;
  managerEarningAmount = manager;
  barFillAmount = barFill;
  isManagerActive = managerActive;
  Layout();
  isOfflineEarningsEnabled = true;
  popupShownTime = Now();
  // A video that is ready at once counts as a wait of 0 and is reported as "0-0.5"; later changes
  // are reported by the listener that CountUp adds.
  if (ZarvoFramework::HasRewardedVideo()) Track(LoadTimeBucket(0));
}

// popupShownTime stays as Init set it, so loading times still count from the first showing and not
// from this update.
void PopupOfflineEarnings::UpdateZarvoGained(double newAmountEarned, double newManagerEarnings, float newFillAmount) {
  standardEarningAmount = newAmountEarned;
  managerEarningAmount = newManagerEarnings;
  barFillAmount = newFillAmount;
  if (amountText) amountText->SetText(kCurrencyIcon + Format(standardEarningAmount));
  Layout();
}

// Sets amountEarned before the count starts, so a collect tap in the middle of the count pays the
// full amount and not the number on screen.
void PopupOfflineEarnings::Layout() {
  // The general manager is always on: a collect pays its amount.
  amountEarned = managerEarningAmount;
  if (collectDoubleButton) collectDoubleButton->SetInteractable(false);
  SetPulse(false);
  const double difference = managerEarningAmount - standardEarningAmount;
  // With a standard amount of 100, a manager amount of 110 still hides the group and 111 shows it.
  if (difference <= kShownManagerDifference) {
    if (managerGroup) managerGroup->SetActive(false);
  } else {
    if (managerGroup) managerGroup->SetActive(true);
    if (barHandler) {
      barHandler->Init(kEarningsFill, barFillAmount);
      if (withManagerBubble) {
        engine::Transform* bubble = withManagerBubble->transform();
        const engine::Vec3 at = bubble->GetLocalPosition();
        // Only x follows the fill; the bubble keeps the height given in the scene.
        bubble->SetLocalPosition({barHandler->GetPositionOnProgressBar(barFillAmount), at.y, 0});
      }
    }
    if (managerOnGroup) managerOnGroup->SetActive(false);
    if (managerOffGroup) managerOffGroup->SetActive(false);
    if (managerOnGroup) managerOnGroup->SetActive(true);
    if (progressBarShine) progressBarShine->SetActive(true);
    if (managerDescriptionText) managerDescriptionText->gameObject()->SetActive(true);
    if (progressBarLockGroup) progressBarLockGroup->SetActive(false);
    if (noManagerBubbleText) noManagerBubbleText->SetText(ZarvoExtensionMethods::AbbrivateNum(standardEarningAmount));
    if (withManagerBubbleText) withManagerBubbleText->SetText(ZarvoExtensionMethods::AbbrivateNum(managerEarningAmount));
    if (managerDescriptionText)
      managerDescriptionText->SetText("You earned +" + ZarvoExtensionMethods::AbbrivateNum(difference) + "\r\nmanager bonus");
  }
  // A count still running from an earlier layout has to end first, or two routines would write
  // different numbers into the same label.
  StopRoutine(countUp);
  countUp = StartRoutine(CountUp());
}

std::string PopupOfflineEarnings::Format(double amount) const {
  return WillAbbrivate ? ZarvoExtensionMethods::AbbrivateNum(amount) : ZarvoExtensionMethods::ToIntString(amount);
}

void PopupOfflineEarnings::ShowAmount(double amount) {
  if (amountText) amountText->SetText(kCurrencyIcon + Format(amount));
}

engine::Routine PopupOfflineEarnings::CountUp() {
  float elapsed = 0;
  // An AnimTime of 0 or less skips the loop, which also keeps the division below from dividing by
  // zero. With 500 earned and an AnimTime of 1, the label reads 125 after 0.25 s.
  while (AnimTime > 0 && elapsed <= AnimTime) {
    ShowAmount(amountEarned * (elapsed / AnimTime));
    elapsed += TimeManager::DeltaTime();
    co_await engine::NextFrame();
  }
  // The last frame of the loop rarely lands exactly on AnimTime, so the exact amount is written
  // once more here.
  ShowAmount(amountEarned);
  if (collectDoubleButton && collectDoubleEnabled) {
    const bool available = ZarvoFramework::HasRewardedVideo();
    collectDoubleButton->SetInteractable(available);
    SetPulse(available);
    // A recount after UpdateZarvoGained comes through here again; the two flags keep it from
    // adding a second listener, which would track and switch everything twice.
    if (!isInitialised && !listening) {
      listening = true;
      availabilityListener =
          Listen(ZarvoFramework::OnRewardedAvailabilityChanged, [this](bool isLoaded) { OnRewardedAvailabilityChanged(isLoaded); });
    }
  }
  ShowRoutineFinished();
}

void PopupOfflineEarnings::OnRewardedAvailabilityChanged(bool isLoaded) {
  // Measured in game time since Init: shown at 12.0 and changed at 14.3 gives 2.3 s, tracked as
  // "2-2.5".
  adLoadedTime = Now() - popupShownTime;
  Track(LoadTimeBucket(static_cast<float>(adLoadedTime)));
  if (!collectDoubleButton) return;
  collectDoubleButton->SetInteractable(isLoaded);
  SetPulse(isLoaded);
}

void PopupOfflineEarnings::SetPulse(bool on) {
  if (!collectDoubleButton) return;
  engine::GameObject* button = collectDoubleButton->gameObject();
  engine::Tweener& tweener = world().Service<engine::Tweener>();
  // Any earlier pulse is killed and the scale set back to 1 first. Otherwise a stopped pulse would
  // leave the button at some size in between, and switching on twice would run two endless tweens
  // on it.
  tweener.KillTarget(button);
  button->transform()->SetLocalScale(engine::Vec3::One());
  if (!on) return;
  // Grows to 1.05 in 0.3 s and shrinks back in another 0.3 s, without end. SetTarget ties the
  // tween to the button, which is how KillTarget finds it.
  tweener.DOScale(button->transform(), kPulseScale, kPulseHalfPeriod)
      .SetEase(engine::Ease::InOutSine)
      .SetLoops(-1, engine::LoopType::Yoyo)
      .SetTarget(button);
}

void PopupOfflineEarnings::Track(std::string_view value) {
  ZarvoFramework::TrackAppEvent(LoadTimeEvent, {{LoadTimeParameter, std::string(value)}});
}

void PopupOfflineEarnings::OnCollectButtonTap() {
  if (paid || IsClosed()) return;
  Haptic::ZarvoHapticManager::Haptic(Haptic::HapticTypes::MediumImpact);
  Pay(amountEarned);
  Close(0);
  if (EventDelegateManager* hub = EventDelegateManager::Instance()) hub->OnShowNotificationRequestPanel.Raise();
}

void PopupOfflineEarnings::OnCollectDoubleButtonTap() {
  if (paid || IsClosed()) return;
  // Fixed before the video starts, because the popup may be gone or hold new amounts when the
  // callback comes. 200 earned gives 600.
  const double reward = amountEarned * kVideoRewardFactor;
  engine::Ref<PopupOfflineEarnings> self(this);
  ZarvoFramework::ShowRewardedVideo(RewardedPlacement, [self, reward](bool watched) {
    if (!watched) return;
    if (PopupOfflineEarnings* popup = self.Get()) {
      // The plain collect button may have paid, or the popup closed, since the video was
      // requested.
      if (popup->paid || popup->IsClosed()) return;
      Haptic::ZarvoHapticManager::Haptic(Haptic::HapticTypes::HeavyImpact);
      popup->Pay(reward);
      popup->Close(0);
      return;
    }
    // The popup went while the video played: a video watched to the end is still paid, once.
    UserDataManager* user = UserDataManager::Instance();
    OfflineEarningsHandler* offline = OfflineEarningsHandler::Instance();
    // Both are needed before any money moves: there is no popup left to raise OnRewardPaid, so the
    // unpaid seconds are cleared directly, and paying without clearing them would leave the same
    // absence to be paid again.
    if (!user || !offline) return;
    Haptic::ZarvoHapticManager::Haptic(Haptic::HapticTypes::HeavyImpact);
    user->AddCurrency(reward, CurrencySetType::Animated);
    offline->ResetUnpaidSeconds();
  });
}

void PopupOfflineEarnings::Pay(double amount) {
  // Set before the money is added and the event raised, so a tap or callback arriving meanwhile
  // finds the popup already paid.
  paid = true;
  if (UserDataManager* user = UserDataManager::Instance()) {
    engine::GameObject* from = zarvoPosition.Get();
    user->AddCurrency(amount, WillSpawnZarvos ? CurrencySetType::ZarvoFlow : CurrencySetType::Animated,
                      from ? from->transform() : nullptr);
  }
  OnRewardPaid.Raise();
}

void PopupOfflineEarnings::Close(float delay) {
  // Only an immediate close removes the listener. Clearing the flag keeps a repeated Close from
  // removing it again.
  if (delay <= 0 && listening) {
    ZarvoFramework::OnRewardedAvailabilityChanged.Remove(availabilityListener);
    listening = false;
  }
  PopupBase::Close(delay);
}

}  // namespace ZarvoGames::Bonus
