#include "scenes/FrameworkWiring.h"

#include <memory>

#include "engine/core/World.h"
#include "framework/CrashReporterInit.h"
#include "framework/ZarvoFramework.h"
#include "framework/rating/ReviewNagManager.h"
#include "model/economy/LevelManager.h"
#include "model/economy/UserDataManager.h"
#include "simulation/GameManager.h"
#include "views/GDPRPopupPrompt.h"
#include "views/LoadingPopupHandler.h"
#include "views/RatingPopupPrompt.h"
#include "views/economy/MachineUpgradeMarket.h"

namespace pressmora {

using namespace engine;
using namespace ZarvoGames;

Framework::ZarvoFramework* FrameworkWiring::MakeFramework(World& w) {
  GameObject* go = w.CreateGameObject("ZarvoFramework");
  auto* framework = go->AddComponent<Framework::ZarvoFramework>();
  framework->consentPrompt = std::make_shared<Popup::GDPRPopupPrompt>();
  w.CreateGameObject("CrashReporterInit")->AddComponent<Framework::CrashReporterInit>();
  return framework;
}

void FrameworkWiring::WireGame(World& w, GameManager& game) {
  game.gameObject()->AddComponent<Popup::LoadingPopupHandler>()->Follow(game);

  auto* nag = w.CreateGameObject("ReviewNagManager")->AddComponent<Rating::ReviewNagManager>();
  nag->ratingPrompt = std::make_shared<Popup::RatingPopupPrompt>();
  nag->currentLevel = [] {
    const UserDataManager* user = UserDataManager::Instance();
    return user ? user->GetCurrentLevel() : 0;
  };
  Ref<Rating::ReviewNagManager> review = nag;
  auto request = [review] {
    if (Rating::ReviewNagManager* r = review.Get()) r->CheckReviewRequest();
  };
  // A level-up reward and a machine upgrade are the moments to ask.
  if (auto* levels = w.FindObjectOfType<Economy::LevelManager>(true)) levels->OnRatingCheckRequested.Add(request, nag->GetLife());
  if (auto* machines = w.FindObjectOfType<Economy::MachineUpgradeMarket>(true))
    machines->OnRatingCheckRequested.Add(request, nag->GetLife());
}

}  // namespace pressmora
