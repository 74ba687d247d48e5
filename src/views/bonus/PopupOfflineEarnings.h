// The popup that greets a player back after a longer absence: the amount counts up from 0, a
// bar shows how much of it the general manager's longer cap earned beyond the standard one,
// and the player collects it, or three times it after a watched rewarded video. Either way the
// money flies into the currency panel and OnRewardPaid tells the offline handler to clear its
// unpaid seconds; closing it without collecting keeps them for the next return.
#pragma once
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "views/PopupBase.h"

namespace ZarvoGames::Bonus {

class OfflineEarningsProgressBarHandler;

class PopupOfflineEarnings : public Popup::PopupBase {
 public:
  static constexpr const char* RewardedPlacement = "rewarded_offline";
  static constexpr const char* LoadTimeEvent = "TimeBetweenOEDisplayAndAdLoaded";
  static constexpr const char* LoadTimeParameter = "x3DisplayTime";
  static constexpr double kVideoRewardFactor = 3;
  // The standard cap over the manager's (2 h of 10 h): the earnings part of the bar.
  static constexpr float kEarningsFill = 0.2f;
  // A manager part of this much or less is not worth showing.
  static constexpr double kShownManagerDifference = 10;
  static constexpr float kPulseScale = 1.05f, kPulseHalfPeriod = 0.3f;

  // Scene set-up.
  engine::Ref<engine::Label> amountText;
  engine::Ref<engine::Button> collectDoubleButton;
  bool collectDoubleEnabled = true;
  float AnimTime = 1;
  bool WillSpawnZarvos = true;  // pay with flying currency pieces, else with the counter alone
  bool WillAbbrivate = true;
  engine::Ref<engine::GameObject> zarvoPosition;  // where the flying pieces start
  engine::Ref<engine::GameObject> managerGroup;
  engine::Ref<engine::RectTransform> withManagerBubble;
  engine::Ref<engine::Label> managerDescriptionText;
  engine::Ref<engine::Label> noManagerBubbleText;
  engine::Ref<engine::Label> withManagerBubbleText;
  engine::Ref<engine::GameObject> managerOnGroup;
  engine::Ref<engine::GameObject> managerOffGroup;
  engine::Ref<engine::GameObject> progressBarLockGroup;
  engine::Ref<engine::GameObject> progressBarShine;
  engine::Ref<OfflineEarningsProgressBarHandler> barHandler;

  // Raised after the money was added.
  engine::Event<> OnRewardPaid;

  // Called once by the offline handler right after the popup is shown.
  virtual void Init(double standardEarningAmount, double managerEarningAmount, float barFillAmount, bool isManagerActive);
  // A further return while the popup is open: counts up again to the new amounts.
  void UpdateZarvoGained(double newAmountEarned, double newManagerEarnings, float newFillAmount);

  void OnCollectButtonTap();
  // Pays three times the amount when the video is watched; a skipped one leaves the popup open.
  void OnCollectDoubleButtonTap();
  void Close(float delay) override;

  // The analytics label of a video's loading time in seconds: "0-0.5" ... "8-9", "9+".
  static std::string_view LoadTimeBucket(float seconds);

  double AmountEarned() const { return amountEarned; }
  double StandardEarningAmount() const { return standardEarningAmount; }
  double ManagerEarningAmount() const { return managerEarningAmount; }
  float BarFillAmount() const { return barFillAmount; }
  bool IsOfflineEarningsEnabled() const { return isOfflineEarningsEnabled; }
  bool IsInitialised() const { return isInitialised; }

 protected:
  virtual void ShowRoutineFinished() { isInitialised = true; }

 private:
  void Layout();
  engine::Routine CountUp();
  std::string Format(double amount) const;
  void ShowAmount(double amount);
  void OnRewardedAvailabilityChanged(bool isLoaded);
  void SetPulse(bool on);
  void Pay(double amount);
  void Track(std::string_view value);
  static double Now();

  double amountEarned = 0;
  double standardEarningAmount = 0;
  double managerEarningAmount = 0;
  float barFillAmount = 0;
  bool isManagerActive = true;
  bool isOfflineEarningsEnabled = false;
  bool isInitialised = false;
  bool paid = false;  // one payment per popup, whatever taps and callbacks arrive
  double popupShownTime = 0;
  double adLoadedTime = 0;
  engine::RoutineId countUp = 0;
  engine::ListenerId availabilityListener = 0;
  bool listening = false;
};

}  // namespace ZarvoGames::Bonus
