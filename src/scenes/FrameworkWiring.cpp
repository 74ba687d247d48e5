/*
 * Creates the framework object with its consent prompt and the crash reporter, and later connects
 * the game manager and the rating manager to their popups.
 */
#include "scenes/FrameworkWiring.h"

#include <memory>

#include "engine/core/World.h"
#include "framework/CrashReporterInit.h"
#include "framework/ZarvoFramework.h"
#include "framework/rating/ReviewNagManager.h"
#include "simulation/GameManager.h"
#include "views/GDPRPopupPrompt.h"
#include "views/LoadingPopupHandler.h"
#include "views/RatingPopupPrompt.h"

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

// A world without a ReviewNagManager gets no rating prompt, and that is not treated as an error.
void FrameworkWiring::WireGame(World& w, GameManager& game) {
  // The handler goes on the game manager's own object, so the two share one lifetime.
  game.gameObject()->AddComponent<Popup::LoadingPopupHandler>()->Follow(game);

  // The rating rules' manager is the scene's; the prompt it shows is the game's popup.
  if (auto* nag = w.FindObjectOfType<Rating::ReviewNagManager>(true)) nag->ratingPrompt = std::make_shared<Popup::RatingPopupPrompt>();
}

}  // namespace pressmora
