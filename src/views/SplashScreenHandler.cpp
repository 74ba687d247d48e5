/*
 * Starts the framework's start-up chain and turns its configuration event into a single load of
 * the game scene.
 */
#include "views/SplashScreenHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "framework/ZarvoFramework.h"
#include "views/LoadingManager.h"

namespace ZarvoGames {

void SplashScreenHandler::Awake() {
  // Subscribed before the chain starts, so even an event raised during StartGDPR is heard.
  Listen(Framework::ZarvoFramework::OnRemoteConfigFetched, [this] { OnConfigReady(); });
  Framework::ZarvoFramework::StartGDPR();
}

void SplashScreenHandler::OnConfigReady() {
  // Nothing clears loading_, so a repeated event cannot start a second load.
  if (loading_) return;
  loading_ = true;
  StartRoutine(LoadGameAtEndOfFrame());
}

engine::Routine SplashScreenHandler::LoadGameAtEndOfFrame() {
  co_await engine::WaitForEndOfFrame();
  if (engine::GameObject* layer = ownPopupLayer.Get()) world().DestroyImmediate(layer);
  if (LoadingManager* loading = LoadingManager::Instance())
    loading->LoadScene(kGameScene);
  else
    world().Scenes().Load(kGameScene);
}

}  // namespace ZarvoGames
