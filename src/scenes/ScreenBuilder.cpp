#include "scenes/ScreenBuilder.h"

#include "engine/core/World.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/EventDelegateManager.h"
#include "scenes/UiKit.h"
#include "ui/InGameUIHandler.h"
#include "ui/MainMenuUIHandler.h"
#include "ui/MenuFadeHandler.h"
#include "ui/UIFadeCanvasGroupFade.h"
#include "ui/UIFadeElementPop.h"
#include "ui/UIHandler.h"

namespace pressmora {

using namespace engine;
using namespace UiKit;
using namespace ZarvoGames;

namespace {

RectTransform* Centred(World& w, const char* name, RectTransform* parent, Vec2 anchor, Vec2 pos, Vec2 size) {
  RectTransform* rt = Place(w, name, parent, anchor, pos, size);
  rt->SetPivot({0.5f, 0.5f});  // pops from its middle
  return rt;
}

// The title on its ribbon, and a hand tapping over "TAP TO CRUSH!". The screen takes no
// touches: the first tap crushes as it would without it, and closes it.
MenuFadeHandler* BuildMainMenu(World& w, RectTransform* root) {
  RectTransform* menu = Fill(w, "MainMenu", root);
  GameObject* go = menu->gameObject();
  auto* group = go->AddComponent<CanvasGroup>();
  group->SetBlocksRaycasts(false);
  go->AddComponent<MainMenuUIHandler>();
  auto* fade = go->AddComponent<MenuFadeHandler>();
  auto* groupFade = go->AddComponent<UIFadeCanvasGroupFade>();
  groupFade->cg = group;
  groupFade->fadeTime = 0.35f;
  auto* pop = go->AddComponent<UIFadeElementPop>();

  // The title keeps clear of the top bar; the hint keeps to the middle, where the camera
  // frames the machine on any screen.
  RectTransform* title = Centred(w, "Title", menu, {0.5f, 1}, {0, -420}, {880, 170});
  AddImage(title, "ui/ribbon_title");
  AddTextGradient(AddLabel(Fill(w, "Label", title, 60, 40, 60, 14), "PRESSMORA", 104, Color::White(), 8), kGoldTop,
                  kOrange);

  RectTransform* hint = Centred(w, "Hint", menu, {0.5f, 0.5f}, {0, -50}, {760, 110});
  AddLabel(hint, "TAP TO CRUSH!", 78, Color::White(), 7);
  // Under the press's plate, its finger up at it.
  RectTransform* hand = Place(w, "Hand", hint, {0.5f, 0.5f}, {190, 215}, {150, 150});
  hand->SetPivot({0.42f, 1});  // the fingertip
  AddImage(hand, "ui/swipe_hand");
  Tweener& tweens = w.Service<Tweener>();
  Tween tap = tweens.DOScale(hand->transform(), 0.82f, 0.32f)
                  .SetEase(Ease::InOutSine)
                  .SetLoops(-1, LoopType::Yoyo)
                  .SetTarget(hand->gameObject());
  // The player has got it: the hand stops with the first touch while the screen fades.
  if (EventDelegateManager* hub = EventDelegateManager::Instance())
    hub->OnInitialTouch.Add([tap]() mutable { tap.Kill(); }, hand->GetLife());

  pop->uiElements = {title->gameObject(), hint->gameObject()};
  return fade;
}

// The HUD is the screen of play: when the game starts its top menu pops in, piece by piece.
MenuFadeHandler* BuildInGame(HudParts& parts) {
  GameObject* go = parts.hud->gameObject();
  go->AddComponent<InGameUIHandler>();
  auto* fade = go->AddComponent<MenuFadeHandler>();
  auto* pop = go->AddComponent<UIFadeElementPop>();
  for (Transform* piece : parts.topMenu->transform()->Children()) {
    piece->SetLocalScale({0, 0, 0});
    pop->uiElements.push_back(piece->gameObject());
  }
  return fade;
}

}  // namespace

void ScreenBuilder::Build(World& w, RectTransform* root, HudParts& parts) {
  MenuFadeHandler* main = BuildMainMenu(w, root);
  MenuFadeHandler* inGame = BuildInGame(parts);
  // Only these two exist: an idle game is never over and has no levels to complete.
  root->gameObject()->AddComponent<UIHandler>()->uis = {main, inGame};
}

}  // namespace pressmora
