/*
 * Keeps the open button hidden or shown and opens the panel for the button and the key chord
 * alike. Start and ShowForTesters may run in either order, as the keptForTesters flag stops a
 * later Start from hiding the button again.
 */
#include "views/dev/AdminPanelOpenButtonHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "views/PopupManager.h"
#include "views/dev/DeveloperPanelHandler.h"

namespace ZarvoGames::Developer {

void AdminPanelOpenButtonHandler::Start() {
  if (!keptForTesters) gameObject()->SetActive(false);
}

void AdminPanelOpenButtonHandler::OnButtonClick() { OpenPanel(); }

bool AdminPanelOpenButtonHandler::ShowForTesters() {
  // Start may already have hidden the button, so the search has to reach inactive objects.
  auto* button = engine::World::Current().FindObjectOfType<AdminPanelOpenButtonHandler>(true);
  if (!button) return false;
  button->keptForTesters = true;
  button->gameObject()->SetActive(true);
  return true;
}

bool AdminPanelOpenButtonHandler::OpenPanel() {
  Popup::PopupManager* popups = Popup::PopupManager::Instance();
  if (!popups) return false;
  for (const engine::Ref<Popup::PopupBase>& open : popups->ActivePopups())
    if (dynamic_cast<DeveloperPanelHandler*>(open.Get())) return true;
  return popups->Show<DeveloperPanelHandler>() != nullptr;
}

}  // namespace ZarvoGames::Developer
