// Puts a boost button on the screen whenever the boost manager offers a boost: a fresh copy of
// the button's template under toPlace, starting at fromPlace, sliding to toPlace.
#pragma once
#include "common/ZGBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace ZarvoGames::Bonus {

struct Booster;
class BoostButtonHandler;

class BoostPlaceHandler : public ZGBehaviour {
 public:
  engine::Template buttonHandler;  // makes a button with a BoostButtonHandler at its root
  engine::Ref<engine::Transform> fromPlace;
  engine::Ref<engine::Transform> toPlace;

  // The new button, or null when the template makes none.
  BoostButtonHandler* CreateButton(const Booster& booster);

  void Start() override;
};

}  // namespace ZarvoGames::Bonus
