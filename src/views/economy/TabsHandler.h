// Switches the market panel between its tabs (exactly one selected) and plays the market's
// part in the tutorial's operator step: only the first machine row can be bought, for free.
#pragma once
#include <vector>

#include "common/ZGBehaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "model/tutorial/TutorialStep.h"

namespace engine {
class Button;
}

namespace ZarvoGames::Economy {

class MarketItem;
class MarketTabItem;

class TabsHandler : public ZGBehaviour {
 public:
  static constexpr int kOperatorStepCount = 4;  // the tutorial's count when the operator tab opens
  static constexpr int kRowCannotBuy = 2;        // machine row animator states used by the step
  static constexpr int kRowCanBuy = 0;

  std::vector<engine::Ref<MarketTabItem>> marketTabs;  // the first is selected at start
  engine::Ref<engine::Button> operatorsTabButton;
  engine::Ref<engine::Button> productsTabButton;
  // The machine upgrade market's rows, floor 0's machine speed first; filled by that market.
  std::vector<engine::Ref<MarketItem>> machineMarket;
  engine::Ref<MarketTabItem> lastSelectedTab;

  void OnTabSelected(MarketTabItem* tab);
  void OnTutorialStep(Tutorial::TutorialStep step, int count);
  void OnTutorialEnd(Tutorial::TutorialStep step);

  void Start() override;

 private:
  void StopTutorial();

  engine::ListenerId stepListener = 0;
  engine::ListenerId endListener = 0;
  bool listeningTutorial = false;
};

}  // namespace ZarvoGames::Economy
