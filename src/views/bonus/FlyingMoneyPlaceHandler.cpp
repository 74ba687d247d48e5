/*
 * Loops without end: draw a wait, sleep, then test the conditions once. A drop whose conditions
 * fail is skipped, and the next chance comes only after another full wait.
 */
#include "views/bonus/FlyingMoneyPlaceHandler.h"

#include "engine/core/GameObject.h"
#include "engine/system/Random.h"
#include "framework/ZarvoFramework.h"
#include "model/tutorial/TutorialManager.h"

namespace ZarvoGames::Bonus {

engine::Routine FlyingMoneyPlaceHandler::CreateBundles() {
  for (;;) {
    nextWait = engine::Random::Current().Range(kMinSeconds, kMaxSeconds);
    co_await engine::WaitForSeconds(nextWait);
    if (flyingMoneyPrefab && Framework::ZarvoFramework::HasRewardedVideo() &&
        !Tutorial::TutorialManager::IsTutorialInProgress())
      world().Instantiate(flyingMoneyPrefab, transform(), false);
  }
}

}  // namespace ZarvoGames::Bonus
