// What the factory earned while the game was closed or in the background. The time away is
// added to the stored unpaid seconds on every return (and once at start-up) and turned into
// money at the factory's per-second rate: a standard amount capped at MaximumSecondsAllowed and
// the general manager's amount capped at MaximumSecondsAllowedWithManager, which is what the
// player gets. Short or inconvenient returns are paid at once; longer ones through the offline
// popup, which the scene opens on OnPopupWanted (the popups are a layer above).
//
// Each absence is counted once: the pass stores the moment it counted up to, so neither a
// second pass over the same return nor a restart after a crash adds the same time again, and
// while the game runs that moment is refreshed now and then, so a game that dies without
// saying goodbye does not pay its playing time as time away.
#pragma once
#include <functional>

#include "common/SceneSingleton.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "model/bonus/OfflineEarningsWithMultipliers.h"

namespace ZarvoGames::Bonus {

class OfflineEarningsHandler : public SceneSingleton<OfflineEarningsHandler> {
 public:
  static constexpr const char* UnpaidSecondsKey = "UnpaidSeconds";
  static constexpr const char* IsCappedKey = "isOfflineEarningsCapped";
  static constexpr const char* IsCappedWithManagerKey = "isOfflineEarningsWithManagerCapped";
  static constexpr const char* CappedMultiplierSecondsKey = "cappedMultiplierSeconds";
  static constexpr const char* CappedMultiplierSecondsWithManagerKey = "cappedMultiplierSecondsWithManager";
  // Seconds between two refreshes of the stored moment while the game runs.
  static constexpr float kRefreshSeconds = 30;
  // Days ahead of the three reminders scheduled on leaving: 1, 3 and 5.
  static constexpr double kFirstReminderSeconds = 86400, kReminderSpacingSeconds = 172800;
  static constexpr int kReminders = 3;

  double MinimumSecondsToStartEarning = 300;
  double MinimumSecondsToShowPanel = 240;
  double MaximumSecondsAllowed = 7200;
  bool IsAutomatic = false;  // the calculation itself opens the popup
  double MaximumSecondsAllowedWithManager = 36000;

  // The popup side, wired by the scene. OnPopupWanted(standard, manager, fill) asks for the
  // offline popup; the opener keeps it in previousPopup and tells OnPopupClose and
  // ResetUnpaidSeconds when it closes and when it paid. While it is open, OnPopupUpdate gives it
  // the amounts of a further return instead.
  engine::Event<double, double, float> OnPopupWanted;
  engine::Event<double, double, float> OnPopupUpdate;
  engine::Ref<engine::Component> previousPopup;
  std::function<bool()> isAnyPopupOpen;  // any popup at all is open

  // The offline pass: adds the time away and pays or offers what it is worth.
  void HandleOfflineEarnings();
  // The calculation as if asked for by hand: the popup opens whatever IsAutomatic says.
  void ManualOfflineEarnings() { Calculate(true); }

  double ZarvosPerSecond();
  double CalculateEarnings(double seconds) { return ZarvosPerSecond() * seconds; }
  double MaximumAmountWithManager() { return MaximumSecondsAllowedWithManager * ZarvosPerSecond(); }
  // The last amounts worked out.
  double ZarvosToCollect() const { return zarvosToCollect; }
  double ZarvosToCollectWithManager() const { return zarvosToCollectWithManager; }

  void ResetUnpaidSeconds();
  void OnPopupClose() { previousPopup.Reset(); }
  bool IsPopupOpen() const { return static_cast<bool>(previousPopup); }

  // Stored values, read and written through the store on every access.
  double UnpaidSeconds() const;
  void SetUnpaidSeconds(double seconds);
  bool IsOfflineEarningsCapped() const;
  void SetOfflineEarningsCapped(bool capped);
  bool IsOfflineEarningsWithManagerCapped() const;
  void SetOfflineEarningsWithManagerCapped(bool capped);
  double CappedMultiplierSeconds() const;
  void SetCappedMultiplierSeconds(double value);
  double CappedMultiplierSecondsWithManager() const;
  void SetCappedMultiplierSecondsWithManager(double value);

  void Start() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  void Calculate(bool isManualCall);
  void PayAtOnce();
  void ScheduleReminders();
  engine::Routine RefreshWhilePlaying();

  double zarvosToCollect = 0;
  double zarvosToCollectWithManager = 0;
  OfflineEarningsWithMultipliers multiplierSeconds;
  bool isAway = false;  // left for the background and not back yet
};

}  // namespace ZarvoGames::Bonus
