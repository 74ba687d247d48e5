/*
 * Keeps the level labels and the fill in step with the game by listening to the event hub. Start
 * draws the labels once before subscribing, so they are right before the first event; without a
 * hub they simply stay as drawn. The fill has no such first draw and waits for a progress event.
 */
#include "views/ProgressBarHandler.h"

#include <string>

#include "model/economy/UserDataManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "model/EventDelegateManager.h"

namespace ZarvoGames {

void ProgressBarHandler::Start() {
  UpdateLevelTexts();
  if (EventDelegateManager* hub = EventDelegateManager::Instance()) {
    Listen(hub->OnProgressChange, [this](float percent) { UpdateProgressBar(percent); });
    // Not only at start: after a level-up the bar would go on naming the old levels.
    Listen(hub->OnLevelChange, [this] { UpdateLevelTexts(); });
  }
}

void ProgressBarHandler::UpdateLevelTexts() {
  UserDataManager* user = UserDataManager::Instance();
  // With no user data manager the level falls back to 0, and the labels show ShownLevel(0) and
  // ShownLevel(1).
  const int level = user ? user->GetCurrentLevel() : 0;
  if (engine::Label* l = currentLevelText.Get()) l->SetText(std::to_string(UserDataManager::ShownLevel(level)));
  if (engine::Label* l = nextLevelText.Get()) l->SetText(std::to_string(UserDataManager::ShownLevel(level + 1)));
}

void ProgressBarHandler::UpdateProgressBar(float percent) {
  // The fraction goes through unchanged: 0.25 fills a quarter of the bar.
  if (engine::Image* fill = progressBarFill.Get()) fill->SetFillAmount(percent);
}

void ProgressBarHandler::SetCurrentLevelForegroundColor(engine::Color color) {
  if (engine::Image* i = currentLevelForeground.Get()) i->SetColor(color);
}

void ProgressBarHandler::SetNexttLevelForegroundColor(engine::Color color) {
  if (engine::Image* i = nextLevelForeground.Get()) i->SetColor(color);
}

void ProgressBarHandler::SetProgressBarColor(engine::Color color) {
  if (engine::Image* i = progressBarFill.Get()) i->SetColor(color);
}

}  // namespace ZarvoGames
