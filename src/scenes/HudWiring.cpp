/*
 * Attaches the handler components to the widgets laid out by the builders and gives each one the
 * pieces it drives. HudParts carries the data both ways: its widget pointers are followed without
 * null checks, so the top bar, market panel, notification panel and popup and flow layers must
 * exist before Wire runs, and the floor market and notification handlers are written back into it.
 * Click callbacks and the level-up states run long after wiring ends, so they hold Ref handles and
 * look the object up again each time.
 */
#include "scenes/HudWiring.h"

#include <memory>

#include "views/economy/FloorMarketHandler.h"
#include "views/economy/LevelBarGroupHandler.h"
#include "views/economy/MachineUpgradeMarket.h"
#include "views/economy/MarketHandler.h"
#include "model/economy/MarketManager.h"
#include "views/economy/MarketTabItem.h"
#include "views/economy/TabsHandler.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/tween/Animator.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "framework/rating/ReviewNagManager.h"
#include "scenes/HudBuilder.h"
#include "scenes/HudParts.h"
#include "scenes/MarketPanelBuilder.h"
#include "scenes/PopupBuilder.h"
#include "scenes/TabLook.h"
#include "scenes/UiKit.h"
#include "views/CurrencyPanelHandler.h"
#include "views/NotificationIcon.h"
#include "views/NotificationPanelHandler.h"
#include "views/PopupManager.h"
#include "views/ProgressBarHandler.h"
#include "views/SettingsHandler.h"

namespace pressmora {

using namespace engine;
using namespace ZarvoGames;

namespace {

// Gold sparkles round the level-up button while it is lit, over the button.
ParticleSystem* MakeSparkles(World& w, HudParts& parts) {
  RectTransform* button = RectTransform::Ensure(parts.levelUpButton->gameObject());
  // The button's position is taken as its left edge, so half its width is added to reach the
  // middle: HudBuilder places it at x 418 with width 124, which gives 480. The sparkles use the
  // same parent and the same {0, 0.5} anchor as the button, so the point needs no conversion.
  const Vec2 centre = button->GetAnchoredPosition() + Vec2{button->GetSizeDelta().x * 0.5f, 0};
  ParticleSystem* ps = UiKit::AddSparkles(w, "LevelUpSparkles", parts.levelBar, {0, 0.5f}, centre, 40,
                                          {1, 0.95f, 0.55f, 1}, {1, 0.75f, 0.2f, 1});
  ParticleSettings& s = ps->Settings();
  s.looping = true;
  s.duration = 1;
  s.rateOverTime = 22;
  s.startLifetime = MinMaxFloat::Between(0.5f, 0.9f);
  s.startSpeed = MinMaxFloat::Between(90, 200);
  s.shape.radius = 70;
  return ps;
}

// The Animator serves as a two-entry table here: the true state shows and pulses the button, the
// false state stops and hides it. HudBuilder leaves the button inactive, so it stays hidden until
// the true state is entered.
void WireLevelBar(World& w, HudParts& parts) {
  GameObject* group = parts.levelBar->gameObject();
  auto* bar = group->AddComponent<Economy::LevelBarGroupHandler>();
  bar->levelBarFill = parts.levelFill;
  bar->levelText = parts.levelText;
  bar->levelUpButtonSparkles = MakeSparkles(w, parts);
  auto* look = group->AddComponent<Animator>();
  bar->levelUpAnimator = look;
  Ref<GameObject> button = parts.levelUpButton->gameObject();
  look->AddState(Economy::LevelBarGroupHandler::isLevelUpAnimatorId, true, [button] {
    GameObject* b = button.Get();
    if (!b) return;
    b->SetActive(true);
    Tweener& tw = World::Current().Service<Tweener>();
    // Entering this state again must not stack a second endless pulse, so the old tween is killed
    // first. The scale is then reset, because a killed tween can leave the button anywhere between
    // 1 and 1.12.
    tw.KillTarget(b);
    b->transform()->SetLocalScale(Vec3::One());
    // The scale goes from 1 to 1.12 in 0.45 s and back in another 0.45 s, without end. SetTarget
    // is what lets KillTarget find this tween later.
    tw.DOScale(b->transform(), 1.12f, 0.45f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo).SetTarget(b);
  });
  look->AddState(Economy::LevelBarGroupHandler::isLevelUpAnimatorId, false, [button] {
    if (GameObject* b = button.Get()) {
      // The pulse loops forever, so it is stopped here before the button is hidden.
      World::Current().Service<Tweener>().KillTarget(b);
      b->SetActive(false);
    }
  });
  Ref<Economy::LevelBarGroupHandler> handler = bar;
  parts.levelUpButton->OnClick().Add([handler] { if (auto* h = handler.Get()) h->OnLevelUpButtonTap(); },
                                     parts.levelUpButton->GetLife());

  // This component and the level bar handler above both hold the same fill image, so a change to
  // how one of them sets the fill has to take the other into account.
  auto* progress = group->AddComponent<ProgressBarHandler>();
  progress->currentLevelText = parts.currentLevelText;
  progress->nextLevelText = parts.nextLevelText;
  progress->progressBarFill = parts.levelFill;
}

void WireMoney(HudParts& parts) {
  // The pill itself is not in HudParts; it is reached as the direct parent of the amount label. An
  // extra object between the two would put the handler on the wrong one.
  GameObject* pill = parts.moneyText->gameObject()->transform()->GetParent()->gameObject();
  auto* panel = pill->AddComponent<CurrencyPanelHandler>();
  panel->currencyText = parts.moneyText;
  panel->willAbbrivate = true;
  panel->currencyIcon = parts.currencyIcon->transform();
  panel->willTrackZarvoFlow = true;
  panel->flowSprite = UiKit::Sprite("ui/coin");
  panel->zarvoPerPoint = 20;
  panel->maxZarvoAmount = 30;
  panel->targetCamera = parts.gameCamera;
  panel->zarvoFlowParent = parts.flowLayer;
}

void WireSettings(HudParts& parts) {
  GameObject* go = parts.settingsButton->gameObject();
  auto* handler = go->AddComponent<SettingsHandler>();
  handler->settingsButton = parts.settingsButton;
  Ref<SettingsHandler> h = handler;
  parts.settingsButton->OnClick().Add([h] { if (auto* s = h.Get()) s->OnSettingsTap(); }, parts.settingsButton->GetLife());
}

void WireMarket(World& w, HudParts& parts) {
  GameObject* panel = parts.marketPanel->gameObject();
  auto* container = panel->AddComponent<Economy::FloorMarketHandler>();
  parts.floorMarket = container;
  // MarketPanelBuilder leaves the panel at height 0, so the handler is given the hidden height as
  // its target point from the start.
  container->targetPoint = {0, MarketPanelBuilder::kHiddenY};
  container->panelGroup = panel->AddComponent<CanvasGroup>();
  // Both rows of cards scroll back to the first when the panel slides.
  container->productsScroll = parts.rowContent->transform()->GetParent()->GetParent()->gameObject()->GetComponent<ScrollRect>();
  // BuildProductScroll nests Content in Viewport in Scroll, and the ScrollRect sits on Scroll,
  // hence two steps up from the row parent. Changing that nesting breaks this lookup and the one
  // for the products.
  container->machineScroll = parts.machineRowContent->transform()->GetParent()->GetParent()->gameObject()->GetComponent<ScrollRect>();

  GameObject* products = parts.productsContent->gameObject();
  auto* market = products->AddComponent<Economy::MarketHandler>();
  market->contentTransform = parts.rowContent->transform();
  // The counter lives on the heap because a copied callback must go on with the same count, and a
  // plain captured int could not be changed in a non-mutable lambda. The rows become ProductRow0,
  // ProductRow1 and so on.
  auto rows = std::make_shared<int>(0);
  market->productItemTemplate = [rows] { return MarketPanelBuilder::MakeProductRow((*rows)++); };
  market->floorMarket = container;
  market->notificationIcon = parts.productsBadge->AddComponent<NotificationIcon>();
  // Follow comes after the template, container and badge are set, so the market is complete by
  // then. With no manager in the world this step is skipped.
  if (Economy::MarketManager* manager = w.FindObjectOfType<Economy::MarketManager>(true)) market->Follow(*manager);
  // Created before the machine market, which takes a pointer to it below; its tab list is filled
  // only at the end.
  auto* tabs = panel->AddComponent<Economy::TabsHandler>();

  auto* machines = parts.operatorsContent->gameObject()->AddComponent<Economy::MachineUpgradeMarket>();
  machines->contentTransform = parts.machineRowContent->transform();
  auto machineRows = std::make_shared<int>(0);
  machines->marketItemTemplate = [machineRows] { return MarketPanelBuilder::MakeMachineRow((*machineRows)++); };
  machines->notificationIcon = parts.operatorsBadge->AddComponent<NotificationIcon>();
  machines->floorMarket = container;
  machines->tabsHandler = tabs;
  machines->OnRatingCheckRequested.Add(&Rating::ReviewNagManager::Request);
  struct TabPart {
    RectTransform* tab;
    RectTransform* content;
  } parts2[] = {{parts.productsTab, parts.productsContent}, {parts.operatorsTab, parts.operatorsContent}};
  // Products get index 0 and operators 1, the same as their places in marketTabs. Keep the two in
  // step when adding or reordering tabs.
  int index = 0;
  for (const TabPart& t : parts2) {
    auto* item = t.tab->gameObject()->AddComponent<Economy::MarketTabItem>();
    item->content = t.content->gameObject();
    item->SetIndex(index++);
    tabs->marketTabs.push_back(item);
    t.tab->gameObject()->AddComponent<TabLook>()->tab = item;
  }
  tabs->productsTabButton = parts.productsTab->gameObject()->GetComponent<Button>();
  tabs->operatorsTabButton = parts.operatorsTab->gameObject()->GetComponent<Button>();
}

void WirePopups(World& w, HudParts& parts) {
  auto* popups = parts.popupLayer->gameObject()->AddComponent<Popup::PopupManager>();
  popups->popupTemplates = PopupBuilder::Templates(parts);
  (void)w;
}

// The panel's parent is the HUD layer, which is active, while the panel itself starts inactive.
void WireNotificationPanel(HudParts& parts) {
  // The handler stays on an active object; it slides the panel it is given.
  auto* handler = parts.notificationPanel->gameObject()->transform()->GetParent()->gameObject()
                      ->AddComponent<NotificationPanelHandler>();
  handler->panel = parts.notificationPanel;
  handler->arrowImage = parts.notificationArrow;
  handler->swipeTutorial = parts.swipeHint;
  // Anchored to the top edge: it comes down to hang under the top bar, clear of the manager
  // badge and the operator icon, and hides just above the screen.
  handler->appearPositionY = HudBuilder::kNotificationShownY;
  // Both heights are for the panel's centre, measured from the top edge. The panel is 190 high, so
  // at 120 its lower rim is 25 above the screen, and at -400 it covers -305 to -495, below the 230
  // high top bar.
  handler->disappearPositionY = HudBuilder::kNotificationHiddenY;
  parts.notificationHandler = handler;
}

}  // namespace

// The market comes before the popups so that floorMarket is already set when
// PopupBuilder::Templates receives the parts. The notification handler is written last and is
// still null at that point.
void HudWiring::Wire(World& w, HudParts& parts) {
  WireLevelBar(w, parts);
  WireMoney(parts);
  WireSettings(parts);
  WireMarket(w, parts);
  WirePopups(w, parts);
  WireNotificationPanel(parts);
}

}  // namespace pressmora
