/*
 * Builds the tutorial's objects once, leaves them hidden and hands them to TutorialManager, which
 * drives them from then on. The speech screens go on tutorialLayer; the touch blocker, the
 * continue button and the hands go on tutorialTopLayer. Control comes back through callbacks:
 * Hooks turns a screen into a show and a hide function, the button calls ContinueToNextStep, and
 * the tap hint listens to the step events. Callbacks that reach a built object or the manager hold
 * a Ref and test it before use. The manager and both layers must exist before Build runs, or
 * nothing is built.
 */
#include "scenes/TutorialBuilder.h"

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "model/economy/MarketManager.h"
#include "model/tutorial/TutorialManager.h"
#include "scenes/HudParts.h"
#include "scenes/UiKit.h"
#include "views/PopupManager.h"
#include "views/economy/MachineUpgradeItem.h"
#include "views/economy/TabsHandler.h"
#include "views/tutorial/DragTutorialHandler.h"
#include "views/tutorial/TutorialPointer.h"
#include "views/tutorial/TutorialScreen.h"

namespace pressmora {

using namespace engine;
using namespace UiKit;
using namespace ZarvoGames;
using Tutorial::TutorialManager;
using Tutorial::TutorialScreen;
using Tutorial::TutorialStep;

namespace {

constexpr Vec2 kGuideSize{400, 600};
constexpr float kGuideX = 10;

// A screen's root: it takes no touches, so the player plays through it.
RectTransform* ScreenRoot(World& w, std::string_view name, RectTransform* layer) {
  RectTransform* root = Fill(w, name, layer);
  root->gameObject()->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
  return root;
}

// Inactive from the start, so a screen shown without a background needs no extra step to keep it
// away.
Image* Dim(World& w, RectTransform* root) {
  Image* dim = Fill(w, "Dim", root)->gameObject()->AddComponent<Image>();
  dim->SetColor({0.04f, 0.05f, 0.1f, TutorialScreen::kBackgroundAlpha});
  dim->SetRaycastTarget(false);
  dim->gameObject()->SetActive(false);
  return dim;
}

Label* BubbleText(RectTransform* box, std::string_view text, float size) {
  // The zero outline makes AddLabel skip it: dark ink on the light bubble needs none.
  Label* l = AddLabel(box, text, size, kInk, 0);
  // Lets a sentence break over several lines; AddLabel's best fit then shrinks only what still
  // does not fit.
  l->SetWrap(true);
  return l;
}

// Where the bubble stands: beside her head, or, while the press must stay in sight, above it.
struct BubblePlace {
  float bottom, height;
};
// Spans 1020 to 1360 above the layer's bottom, level with the upper part of the guide, who stands
// from 600 to 1200.
constexpr BubblePlace kBesideHer{TutorialBuilder::kGuideBottom + 420, 340};
// Spans 1380 to 1680, clear of the guide's top at 1200.
constexpr BubblePlace kAboveThePress{TutorialBuilder::kGuideBottom + 780, 300};

// The guide slides in from the left edge with her bubble beside her head.
TutorialScreen* GuideScreen(World& w, RectTransform* layer, std::string_view name, std::string_view text,
                            BubblePlace place = kBesideHer) {
  RectTransform* root = ScreenRoot(w, name, layer);
  auto* screen = root->gameObject()->AddComponent<TutorialScreen>();
  // Made before the guide and the bubble, so that it lies behind them.
  screen->bgWithAlpha = Dim(w, root);
  RectTransform* guide = Place(w, "Guide", root, {0, 0}, {kGuideX, TutorialBuilder::kGuideBottom}, kGuideSize);
  AddImage(guide, "tutorial/guide")->SetRaycastTarget(false);
  screen->theGirl = guide;
  // Shares the guide's anchor and size, so the two positions compare directly. Its x is -400 - 40
  // = -440, which puts her right edge 40 units outside the layer's left edge.
  screen->theGirlEntrancePosition =
      Place(w, "GuideEntrance", root, {0, 0}, {-kGuideSize.x - 40, TutorialBuilder::kGuideBottom}, kGuideSize);
  // x = 410 is the guide's right edge: kGuideX 10 plus her width of 400.
  RectTransform* bubble = Place(w, "Bubble", root, {0, 0}, {410, place.bottom}, {640, place.height});
  AddImage(bubble, "tutorial/bubble")->SetRaycastTarget(false);
  // Reaches from 46 below the bubble's bottom edge to 44 above it, so the overlap hides the seam.
  AddImage(Place(w, "Tail", bubble, {0, 0}, {62, -46}, {90, 90}), "tutorial/bubble_tail")->SetRaycastTarget(false);
  // The insets leave the text 640 - 84 = 556 units of width, and 262 of height beside her or 222
  // above the press. Longer wording shrinks to fit.
  BubbleText(Fill(w, "Text", bubble, 44, 44, 40, 34), text, 54);
  screen->speechContainer = bubble;
  // Hidden only once the whole tree is built; the manager shows it through Hooks.
  root->gameObject()->SetActive(false);
  return screen;
}

// The second form: a panel with the guide's portrait slides in from the right.
TutorialScreen* PanelScreen(World& w, RectTransform* layer, std::string_view name, std::string_view text) {
  RectTransform* root = ScreenRoot(w, name, layer);
  auto* screen = root->gameObject()->AddComponent<TutorialScreen>();
  screen->bgWithAlpha = Dim(w, root);
  constexpr Vec2 kSize{900, 300};
  const Vec2 at{0, TutorialBuilder::kGuideBottom + 250};
  RectTransform* panel = Place(w, "Panel", root, {0.5f, 0}, at, kSize);
  AddImage(panel, "ui/panel_popup")->SetRaycastTarget(false);
  // Its top is at 26 + 285 = 311 in a panel 300 high, so her head rises 11 units over the edge.
  AddImage(Place(w, "Portrait", panel, {0, 0}, {30, 26}, {190, 285}), "tutorial/guide")->SetRaycastTarget(false);
  // The left inset of 240 keeps the text clear of the portrait, which ends at 30 + 190 = 220.
  BubbleText(Fill(w, "Text", panel, 240, 40, 50, 40), text, 54);
  screen->popup = panel;
  // Keeps the panel's height and moves only x: with the pivot in the middle, the left edge starts
  // 1100 - 450 = 650 units right of the centre.
  screen->popupEntrancePosition = Place(w, "PanelEntrance", root, {0.5f, 0}, {1100, at.y}, kSize);
  root->gameObject()->SetActive(false);
  return screen;
}

// A hand over the top layer: pointing down at findTarget's centre when given, else standing.
Tutorial::TutorialPointer* Pointer(World& w, RectTransform* top, std::string_view name, Vec2 at,
                                   std::function<RectTransform*()> findTarget) {
  RectTransform* root = Place(w, name, top, {0.5f, 0.5f}, at, {150, 150});
  RectTransform* hand = Fill(w, "Hand", root);
  AddImage(hand, "ui/swipe_hand")->SetRaycastTarget(false);
  auto* pointer = root->gameObject()->AddComponent<Tutorial::TutorialPointer>();
  if (findTarget) {
    hand->transform()->SetLocalEulerAngles({0, 0, 180});  // the finger points down at the target
    // Raises the hand by its own height of 150, so that it points at the target from above instead
    // of covering it.
    pointer->offset = {0, 150};
  }
  pointer->findTarget = std::move(findTarget);
  root->gameObject()->SetActive(false);
  return pointer;
}

// Passes null through, so a finder can hand over a failed lookup as it is.
RectTransform* RectOf(GameObject* go) { return go ? go->GetComponent<RectTransform>() : nullptr; }

// The operators row that sells floor 0's operator, wherever it stands.
RectTransform* OperatorRowButton() {
  auto* tabs = World::Current().FindObjectOfType<Economy::TabsHandler>(true);
  auto* market = Economy::MarketManager::Instance();
  // The row is matched by the address of these details, not by its index, so reordering the rows
  // does not break the pointer.
  const IdleMachineDetails* speed = market ? market->GetMachineUpgradeWithType(MachineUpgradeTypes::MachineSpeed, 0) : nullptr;
  if (!tabs || !speed) return nullptr;
  for (const Ref<Economy::MarketItem>& ref : tabs->machineMarket)
    if (Economy::MarketItem* row = ref.Get(); row && row->SoldMachineUpgrade() == speed)
      if (Button* b = row->RowButton()) return RectOf(b->gameObject());
  return nullptr;
}

// Gives the manager two plain functions instead of the view itself. If the screen is gone, show
// returns 0 and hide does nothing.
TutorialManager::Screen Hooks(TutorialScreen* screen) {
  Ref<TutorialScreen> s = screen;
  return {[s](bool withBackground) { return s ? s->Show(withBackground) : 0.0f; },
          [s] {
            if (TutorialScreen* t = s.Get()) t->Hide();
          }};
}

}  // namespace

void TutorialBuilder::Build(World& w, const HudParts& parts) {
  TutorialManager* tutorial = TutorialManager::Instance();
  if (!tutorial || !parts.tutorialLayer || !parts.tutorialTopLayer) return;
  RectTransform* layer = parts.tutorialLayer;
  RectTransform* top = parts.tutorialTopLayer;

  // Swallows every touch while the guide talks, under her button and hands.
  RectTransform* blocker = Fill(w, "TutorialBlocker", top);
  // Invisible, yet still an image that touches can hit. It has to be created before the button and
  // the hands, since later siblings lie over it and stay touchable.
  blocker->gameObject()->AddComponent<Image>()->SetColor({0, 0, 0, 0});
  blocker->gameObject()->SetActive(false);
  tutorial->raycastBlocker = blocker->gameObject();

  TutorialScreen* welcome =
      GuideScreen(w, layer, "WelcomeScreen", "HI BOSS! WELCOME TO YOUR FACTORY. HERE WE CRUSH THINGS. LOTS OF THINGS!");
  TutorialScreen* unlock = GuideScreen(w, layer, "UnlockItemScreen", "FIRST, BUY SOMETHING TO CRUSH. TAP THE EGG!");
  TutorialScreen* crush =
      GuideScreen(w, layer, "CrushItemScreen", "HERE IT COMES! TAP THE SCREEN TO CRUSH IT!", kAboveThePress);
  TutorialScreen* hire =
      GuideScreen(w, layer, "HireOperatorScreen", "NICE! NOW HIRE A MANAGER TO CRUSH FOR YOU. THIS ONE IS ON ME!");
  TutorialScreen* upper = PanelScreen(w, layer, "UpperFloorsScreen", "YOUR FACTORY GROWS UP! MORE FLOORS ARE WAITING.");

  // Its top edge is at 850 + 150 = 1000, 20 units under the bottom of the welcome's bubble at
  // 1020.
  Button* next = MakeButton(w, "ContinueButton", top, {0, 0}, {640, kGuideBottom + 250}, {380, 150}, "ui/button_green",
                            "LET'S GO!", 62);
  next->gameObject()->SetActive(false);
  Ref<TutorialManager> manager = tutorial;
  next->OnClick().Add([manager] { if (TutorialManager* t = manager.Get()) t->ContinueToNextStep(); }, next->GetLife());
  tutorial->continueButton = next->gameObject();

  // The row is looked up when the pointer asks, not now, so it need not exist yet while Build
  // runs.
  unlock->extraObjects.push_back(
      Pointer(w, top, "EggPointer", {}, [] { return RectOf(World::Current().Find("ProductRow0/Button")); })->gameObject());
  hire->extraObjects.push_back(Pointer(w, top, "OperatorPointer", {}, OperatorRowButton)->gameObject());

  // Once the machine waits for the player's press, a tapping hand under its plate.
  Tutorial::TutorialPointer* tap = Pointer(w, top, "TapHint", {260, -140}, nullptr);
  // The hand hangs where the player is told to tap, so touches must go through it to the press.
  tap->gameObject()->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
  auto* tapHint = tap->gameObject()->AddComponent<Tutorial::DragTutorialHandler>();
  Ref<Tutorial::DragTutorialHandler> hint = tapHint;
  // Only a count of 1 within the CrushItem step brings the hand in; other counts leave it as it
  // is. The end of the same step fades it out.
  tutorial->OnTutorialStep.Add([hint](TutorialStep step, int count) {
    if (step == TutorialStep::CrushItem && count == 1)
      if (auto* h = hint.Get()) h->FadeIn();
  }, tapHint->GetLife());
  tutorial->OnTutorialEnd.Add([hint](TutorialStep step) {
    if (step == TutorialStep::CrushItem)
      if (auto* h = hint.Get()) h->FadeOut();
  }, tapHint->GetLife());

  tutorial->welcomeScreen = Hooks(welcome);
  tutorial->unlockItemScreen = Hooks(unlock);
  tutorial->crushItemScreen = Hooks(crush);
  tutorial->hireOperatorScreen = Hooks(hire);
  tutorial->upperFloorsScreen = Hooks(upper);
  tutorial->isPopupOpen = [] { return Popup::PopupManager::IsAnyPopupOpen(); };
}

}  // namespace pressmora
