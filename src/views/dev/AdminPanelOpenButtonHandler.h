// The developer panel's open button. It hides itself when its scene starts, so a player never
// meets it; testers show it with the --developer switch (ShowForTesters), or open the panel
// with the key chord of DeveloperPanelShortcut.
#pragma once
#include "common/ZGBehaviour.h"

namespace ZarvoGames::Developer {

class AdminPanelOpenButtonHandler : public ZGBehaviour {
 public:
  void Start() override;
  void OnButtonClick();

  // Shows the scene's open button for the rest of the session; false when the scene has none.
  static bool ShowForTesters();
  // Opens the panel unless it is open already; whether it is open now.
  static bool OpenPanel();

 private:
  bool keptForTesters = false;
};

}  // namespace ZarvoGames::Developer
