/*
 * Turns an offered boost into a running button: Start takes over the button's lifetime from the
 * boost manager and subscribes to its offers, and CreateButton fills in a new copy.
 */
#include "views/bonus/BoostPlaceHandler.h"

#include "model/bonus/BoostManager.h"
#include "views/bonus/BoostButtonHandler.h"

namespace ZarvoGames::Bonus {

void BoostPlaceHandler::Start() {
  if (BoostManager* boosts = BoostManager::Instance()) BoostButtonHandler::DisappearTime = boosts->boostButtonDuration;
  Listen(BoostManager::OnVipBoostButtonEnable, [this](const Booster& booster) { CreateButton(booster); });
}

BoostButtonHandler* BoostPlaceHandler::CreateButton(const Booster& booster) {
  engine::Transform* to = toPlace.Get();
  if (!buttonHandler || !to) return nullptr;
  engine::GameObject* go = world().Instantiate(buttonHandler, to, false);
  BoostButtonHandler* button = go ? go->GetComponent<BoostButtonHandler>() : nullptr;
  if (!button) return nullptr;
  // Placed before Init, because the slide starts from wherever the button stands at that moment.
  if (engine::Transform* from = fromPlace.Get()) go->transform()->SetPosition(from->GetPosition());
  button->BoosterDetails = booster;
  button->MoveToPlace = to;
  button->Init();
  return button;
}

}  // namespace ZarvoGames::Bonus
