/*
 * Shows and ends a period of doubled earnings. ShowCountdown starts the Countdown routine and
 * slides the timer in; the routine polls the manager, and when the time is up it reports the end
 * and calls Hide.
 */
#include "views/bonus/DoubleEarningsCountdownHandler.h"

#include <cmath>
#include <cstdio>

#include "engine/core/World.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Label.h"
#include "model/bonus/DoubleEarningsManager.h"

namespace ZarvoGames::Bonus {

std::string DoubleEarningsCountdownHandler::Format(double seconds) {
  const long long whole = seconds > 0 ? static_cast<long long>(std::floor(seconds)) : 0;
  char text[16];
  // 3725.9 s is cut to 3725: 62 minutes, shown as 62 % 60 = 2, and 5 seconds, so "02:05".
  std::snprintf(text, sizeof text, "%02lld:%02lld", (whole / 60) % 60, whole % 60);
  return text;
}

void DoubleEarningsCountdownHandler::Start() {
  // The content's position at this moment counts as the hidden one, so it must not have been moved
  // yet.
  if (engine::Transform* content = countdownContent.Get()) hiddenPosX = content->GetLocalPosition().x;
  visiblePosX = hiddenPosX + kSlideDistance;
  if (DoubleEarningsManager* manager = DoubleEarningsManager::Instance())
    Listen(manager->OnDoubleEarningsBegin, [this] { ShowCountdown(); });
  // A period from the last run still going gets its timer at once.
  ShowCountdown();
}

void DoubleEarningsCountdownHandler::ShowCountdown() {
  DoubleEarningsManager* manager = DoubleEarningsManager::Instance();
  if (!manager || manager->TimeLeft() < 0.5) return;
  if (countdownCoroutine) StopRoutine(countdownCoroutine);
  countdownCoroutine = StartRoutine(Countdown());
  // A period that begins while the timer is out restarts the ticking but not the slide.
  if (isVisible) return;
  isVisible = true;
  if (engine::Transform* content = countdownContent.Get())
    world().Service<engine::Tweener>().DOLocalMoveX(content, visiblePosX, 0.5f).SetEase(engine::Ease::OutSine).SetTarget(gameObject());
}

engine::Routine DoubleEarningsCountdownHandler::Countdown() {
  for (;;) {
    DoubleEarningsManager* manager = DoubleEarningsManager::Instance();
    // Without a manager the time left counts as 0, so the timer hides at once.
    const double left = manager ? manager->TimeLeft() : 0;
    if (engine::Label* text = countdownText.Get()) text->SetText(Format(left));
    if (left < 0.1) {
      if (manager) manager->DoubleEarningsEnded();
      Hide();
      co_return;
    }
    co_await engine::WaitForSeconds(kTickSeconds);
  }
}

void DoubleEarningsCountdownHandler::Hide() {
  if (countdownCoroutine) StopRoutine(countdownCoroutine);
  countdownCoroutine = 0;
  // Lets the next ShowCountdown slide the timer in again.
  isVisible = false;
  if (engine::Transform* content = countdownContent.Get())
    world().Service<engine::Tweener>().DOLocalMoveX(content, hiddenPosX, 0.5f).SetEase(engine::Ease::InSine).SetTarget(gameObject());
}

}  // namespace ZarvoGames::Bonus
