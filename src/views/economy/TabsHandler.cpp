/*
 * Keeps one market tab selected and stages the tutorial's free operator offer on the machine rows.
 * Start wires the tabs and, while the tutorial has not passed HireOperator, hides the operators
 * tab and subscribes to tutorial events. OnTutorialStep then opens that tab, hands out the money
 * and locks the other rows, and OnTutorialEnd restores the panel and unsubscribes. The offerShown
 * flag links those two and lets HoldsMachineRows report whether the rows are still staged.
 */
#include "views/economy/TabsHandler.h"

#include "engine/core/Log.h"
#include "views/economy/MarketItem.h"
#include "model/economy/MarketManager.h"
#include "views/economy/MarketTabItem.h"
#include "model/economy/UserDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Animator.h"
#include "engine/ui/Button.h"
#include "model/tutorial/TutorialManager.h"

namespace ZarvoGames::Economy {

using Tutorial::TutorialManager;
using Tutorial::TutorialStep;

void TabsHandler::Start() {
  for (const engine::Ref<MarketTabItem>& ref : marketTabs)
    if (MarketTabItem* tab = ref.Get()) Listen(tab->OnTabSelected, [this](MarketTabItem* t) { OnTabSelected(t); });
  // Whatever the scene left shown, exactly one tab is selected.
  for (size_t i = 1; i < marketTabs.size(); ++i)
    if (MarketTabItem* tab = marketTabs[i].Get()) tab->Deselect();
  // The loop above had to deselect the other tabs itself, because OnTabSelected deselects only the
  // tab recorded in lastSelectedTab.
  if (!marketTabs.empty()) OnTabSelected(marketTabs.front().Get());

  // Once the tutorial is past HireOperator the offer will not come, so the operators tab must stay
  // visible and no listener is needed.
  if (!TutorialManager::IsTutorialInProgress() || TutorialManager::CurrentTutorialStep() > TutorialStep::HireOperator)
    return;
  TutorialManager* tutorial = TutorialManager::Instance();
  if (!tutorial) return;
  if (operatorsTabButton) operatorsTabButton->gameObject()->SetActive(false);
  stepListener = tutorial->OnTutorialStep.Add([this](TutorialStep s, int n) { OnTutorialStep(s, n); }, GetLife());
  endListener = tutorial->OnTutorialEnd.Add([this](TutorialStep s) { OnTutorialEnd(s); }, GetLife());
  listeningTutorial = true;
}

void TabsHandler::OnTabSelected(MarketTabItem* tab) {
  if (!tab) return;
  // Deselecting comes first, so pressing the tab that is already selected leaves it selected.
  if (MarketTabItem* previous = lastSelectedTab.Get()) previous->Deselect();
  tab->Select();
  lastSelectedTab = tab;
}

void TabsHandler::OnTutorialStep(TutorialStep step, int count) {
  if (step != TutorialStep::HireOperator || count != kOperatorStepCount) return;
  if (engine::Button* operators = operatorsTabButton.Get()) {
    operators->gameObject()->SetActive(true);
    operators->Press();
  }
  if (productsTabButton) productsTabButton->SetInteractable(false);
  // The player hires the first operator with money given for exactly that.
  MarketManager* market = MarketManager::Instance();
  UserDataManager* user = UserDataManager::Instance();
  IdleMachineDetails* speed = market ? market->GetMachineUpgradeWithType(MachineUpgradeTypes::MachineSpeed, 0) : nullptr;
  if (speed && user) user->AddCurrency(speed->GetCurrentPrice(), CurrencySetType::Animated);
  MarketItem* offered = nullptr;
  // Locks the rows one by one and remembers the one that sells the upgrade; it is unlocked after
  // the loop.
  for (const engine::Ref<MarketItem>& ref : machineMarket) {
    MarketItem* row = ref.Get();
    if (!row) continue;
    if (speed && row->SoldMachineUpgrade() == speed) offered = row;
    if (engine::Animator* anim = row->animator()) anim->SetInteger("State", kRowCannotBuy);
    if (engine::Button* b = row->RowButton()) b->SetInteractable(false);
  }
  // Set even if no row matches, because the rows are locked by now and OnTutorialEnd refreshes
  // them only when this flag is true.
  offerShown = true;
  if (!offered) {
    engine::Log::Error("TabsHandler: no machine row sells floor 0's operator");
    return;
  }
  if (engine::Animator* anim = offered->animator()) anim->SetInteger("State", kRowCanBuy);
  if (engine::Button* b = offered->RowButton()) b->SetInteractable(true);
  offered->SetTextAsFREE();
}

bool TabsHandler::HoldsMachineRows() const {
  if (!offerShown) return false;
  const TutorialManager* tutorial = TutorialManager::Instance();
  // With no tutorial instance to ask, the rows stay held for as long as offerShown is set.
  return !tutorial || tutorial->TutorialStepCount() <= Tutorial::kHireOperatorCrushes;
}

void TabsHandler::OnTutorialEnd(TutorialStep step) {
  if (step != TutorialStep::HireOperator) return;
  StopTutorial();
  if (productsTabButton) productsTabButton->SetInteractable(true);
  // A tutorial ended before its offer leaves no tab hidden.
  if (engine::Button* operators = operatorsTabButton.Get()) operators->gameObject()->SetActive(true);
  if (!offerShown) return;
  // Cleared before the refresh, so HoldsMachineRows already answers false while the rows update.
  offerShown = false;
  for (const engine::Ref<MarketItem>& ref : machineMarket)
    if (MarketItem* row = ref.Get()) row->UpdateUI();
}

void TabsHandler::StopTutorial() {
  // The listener ids mean something only after Start has subscribed; the flag also turns a second
  // call into a no-op.
  if (!listeningTutorial) return;
  listeningTutorial = false;
  if (TutorialManager* tutorial = TutorialManager::Instance()) {
    tutorial->OnTutorialStep.Remove(stepListener);
    tutorial->OnTutorialEnd.Remove(endListener);
  }
}

}  // namespace ZarvoGames::Economy
