// Switches the market panel between its tabs (exactly one selected) and plays the market's
// part in the tutorial's operator step: only the row of floor 0's machine speed (the operator)
// can be bought, for free, wherever that row stands among the others.
#pragma once
#include <vector>

#include "common/ZGBehaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "model/TutorialStep.h"

namespace engine {
class Button;
}

namespace ZarvoGames::Economy {

class MarketItem;
class MarketTabItem;

class TabsHandler : public ZGBehaviour {
 public:
  static constexpr int kOperatorStepCount = Tutorial::kHireOperatorCrushes;  // the count when the operator tab opens
  static constexpr int kRowCannotBuy = 2;        // machine row animator states used by the step
  static constexpr int kRowCanBuy = 0;

  std::vector<engine::Ref<MarketTabItem>> marketTabs;  // the first is selected at start
  engine::Ref<engine::Button> operatorsTabButton;
  engine::Ref<engine::Button> productsTabButton;
  // The machine upgrade market's rows; filled by that market.
  std::vector<engine::Ref<MarketItem>> machineMarket;
  engine::Ref<MarketTabItem> lastSelectedTab;

  void OnTabSelected(MarketTabItem* tab);
  void OnTutorialStep(Tutorial::TutorialStep step, int count);
  void OnTutorialEnd(Tutorial::TutorialStep step);
  // While the operator step's free offer stands (until the player takes it), the rows keep the
  // looks it gave them: a money change must not refresh them back to their prices.
  bool HoldsMachineRows() const;

  void Start() override;

 private:
  void StopTutorial();

  engine::ListenerId stepListener = 0;
  engine::ListenerId endListener = 0;
  bool listeningTutorial = false;
  bool offerShown = false;
};

}  // namespace ZarvoGames::Economy
