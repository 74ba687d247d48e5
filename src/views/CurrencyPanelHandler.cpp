/*
 * Shows the player's money as text and counts it up when it changes. shownCurrency is the settled
 * amount and animatingCurrency the part still being counted; Settle joins the two, and must do so
 * before another change starts. A currency flow takes a longer path: it spawns flying pieces, and
 * each arrival raises the visible update that this panel itself listens to. The counter thus
 * climbs as pieces land, not when the flow begins.
 */
#include "views/CurrencyPanelHandler.h"

#include <algorithm>
#include <cmath>

#include "common/NumberFormat.h"
#include "common/TimeManager.h"
#include "common/ZarvoExtensionMethods.h"
#include "model/economy/UserDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "simulation/sound/SoundManager.h"

namespace ZarvoGames {

namespace {

constexpr float kCashCollectPitch = 3;

bool IsBlank(std::string_view s) {
  // An empty string counts as blank too, since all_of holds for an empty range.
  return std::all_of(s.begin(), s.end(), [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
}

}  // namespace

// Written straight into out (its room is kept between frames): the counter rewrites its text
// every frame of a count-up.
void CurrencyPanelHandler::FormatCurrency(double currency, bool abbreviate, bool format, std::string_view special,
                                          std::string& out) {
  auto appendNumber = [&] {
    if (abbreviate)
      out += ZarvoExtensionMethods::AbbrivateNum(currency);  // short: kept in the string itself
    else
      NumberFormat::AppendFixed(out, currency, 0, format);  // "#" writes nothing for zero: "0" all the same
  };
  out.clear();
  if (IsBlank(special)) {
    appendNumber();
    return;
  }
  for (size_t i = 0; i < special.size();) {
    // With 25 and "{0} coins" the result is "25 coins". Each "{0}" is replaced, and compare
    // shortens its range at the end of the string, so a trailing "{0" is copied as plain text.
    if (special.compare(i, 3, "{0}") == 0) {
      appendNumber();
      i += 3;
    } else {
      out.push_back(special[i++]);
    }
  }
}

void CurrencyPanelHandler::OnCurrencyUpdate(double currency) {
  FormatCurrency(currency, willAbbrivate, willFormat, specialFormat, text_);
  if (engine::Label* label = currencyText.Get()) label->SetText(text_);
}

void CurrencyPanelHandler::Start() {
  text_.reserve(64);
  UserDataManager* user = UserDataManager::Instance();
  const double money = user ? user->GetCurrency() : 0;
  OnCurrencyUpdate(money);
  shownCurrency = money;
  if (user) {
    Listen(user->OnVisibleCurrencyUpdate, [this](double delta, bool instant) { OnVisibleCurrencyUpdate(delta, instant); });
    if (willTrackZarvoFlow)
      Listen(user->OnCurrencyUpdateZarvoFlow, [this](double delta, engine::Transform* from, uint32_t pieces) {
        OnCurrencyUpdateZarvoFlow(delta, from, pieces);
      });
  }
  zarvoFlowHandler = std::make_unique<ZarvoFlowHandler>(flowSprite, targetCamera.Get(), zarvoFlowParent.Get());
  Listen(zarvoFlowHandler->OnZarvoReach, [this](double amount) { ZarvoFlowHandler_OnZarvoReach(amount); });
}

void CurrencyPanelHandler::OnVisibleCurrencyUpdate(double delta, bool instant) {
  // A change during a count completes the old one first. With 100 shown and 50 being counted, a
  // further 20 settles the text at 150 and then counts from 150 to 170.
  if (currentRoutine) {
    StopRoutine(currentRoutine);
    Settle();
  }
  // Recorded before the count starts, because Settle takes the outstanding amount from here when
  // the count ends or is cut short.
  animatingCurrency = delta;
  // An inactive panel cannot run the count, so it takes the new amount at once, like an instant
  // change.
  if (IsActiveAndEnabled() && !instant) {
    currentRoutine = StartRoutine(CountUp(delta));
  } else {
    OnCurrencyUpdate(shownCurrency + delta);
    shownCurrency += delta;
    animatingCurrency = 0;
  }
}

engine::Routine CurrencyPanelHandler::CountUp(double delta) {
  // The ends are fixed for the whole count; shownCurrency keeps the old amount until Settle. From
  // 100 with a delta of 50, the halfway text is 125.
  const double start = shownCurrency;
  const double end = start + delta;
  float elapsed = 0;
  for (;;) {
    elapsed += TimeManager::DeltaTime();
    // The clamp keeps a long frame from carrying the text past the end amount.
    const double t = std::clamp(elapsed / kCountUpTime, 0.0f, 1.0f);
    OnCurrencyUpdate(start + (end - start) * t);
    if (elapsed >= kCountUpTime) break;
    co_await engine::NextFrame{};
  }
  currentRoutine = 0;
  Settle();
}

void CurrencyPanelHandler::Settle() {
  shownCurrency += animatingCurrency;
  // Zeroed once added, so a second Settle leaves the amount unchanged.
  animatingCurrency = 0;
  currentRoutine = 0;
  OnCurrencyUpdate(shownCurrency);
}

// The routine dies with the deactivation; the count it was showing is taken at once.
void CurrencyPanelHandler::OnDisable() {
  if (currentRoutine) Settle();
}

void CurrencyPanelHandler::OnCurrencyUpdateZarvoFlow(double currency, engine::Transform* from,
                                                     uint32_t zarvoAmountOverride) {
  // The handler is created at the end of Start, so a call before that has nothing to spawn with.
  if (!zarvoFlowHandler) return;
  const engine::Transform* target = currencyIcon.Get();
  // A nonzero override gives the number of pieces directly; zero passes zarvoPerPoint and
  // maxZarvoAmount instead.
  if (zarvoAmountOverride != 0)
    zarvoFlowHandler->SpawnZarvoFlow(currency, zarvoAmountOverride, from, target, flowType);
  else
    zarvoFlowHandler->SpawnZarvoFlow(currency, zarvoPerPoint, maxZarvoAmount, from, target, flowType);
}

void CurrencyPanelHandler::ZarvoFlowHandler_OnZarvoReach(double amount) {
  // Raised on the user data rather than applied here, so other listeners to the visible amount
  // follow too. Without user data the sound still plays.
  if (UserDataManager* user = UserDataManager::Instance()) user->OnVisibleCurrencyUpdate.Raise(amount, false);
  SoundManager::PlaySound(AudioTypes::CashCollect, kCashCollectPitch);
}

}  // namespace ZarvoGames
