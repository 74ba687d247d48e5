/*
 * Builds the popup that shows a returning player what the factory earned, and connects it to the
 * handler that reports those earnings. The template's factory runs Build, which creates the object
 * tree in code and stores the parts that change later in the popup's fields. Wire carries data
 * both ways: the handler's events show, fill and update the popup, and the popup's closing and
 * paying are reported back to the handler. The callbacks hold Ref handles and check them, since
 * the other side may be gone by then.
 */
#include "scenes/OfflinePopupBuilder.h"

#include <tuple>

#include "engine/core/World.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "model/bonus/OfflineEarningsHandler.h"
#include "scenes/PopupKit.h"
#include "scenes/UiKit.h"
#include "views/bonus/OfflineEarningsProgressBarHandler.h"
#include "views/bonus/PopupOfflineEarnings.h"

namespace pressmora {

using namespace engine;
using namespace UiKit;
using ZarvoGames::Bonus::OfflineEarningsHandler;
using ZarvoGames::Bonus::OfflineEarningsProgressBarHandler;
using ZarvoGames::Bonus::PopupOfflineEarnings;
using ZarvoGames::Popup::PopupManager;
using ZarvoGames::Popup::PopupTemplate;

namespace {

constexpr Vec2 kTop{0.5f, 1}, kCentre{0.5f, 0.5f}, kBottom{0.5f, 0};
constexpr Color kEarningsBlue{0.32f, 0.66f, 1.0f, 1};
constexpr Color kBonusGold{1.0f, 0.76f, 0.18f, 1};
// The bar's track and where along it the two ends of the fill stand (local x).
constexpr float kBarWidth = 660, kBarHeight = 58, kBarInset = 8;

// A white bubble above (or below) the bar with a short amount in it, at its place along it.
Label* Bubble(World& w, RectTransform* bar, const char* name, float x, float y, Color ink, RectTransform*& out) {
  // The box goes out through the reference and its label is the return value, so a caller can
  // reach the whole bubble as well as its text.
  RectTransform* b = Place(w, name, bar, kCentre, {x, y}, {190, 74});
  AddImage(b, "ui/button_white", Image::Type::Sliced)->SetRaycastTarget(false);
  out = b;
  return AddLabel(Fill(w, "Label", b, 12, 8, 12, 4), "0", 40, ink, 0);
}

GameObject* Build(World& w) {
  PopupOfflineEarnings* popup = nullptr;
  PopupKit::Frame f;
  PopupKit::MakeFrame(w, {860, 1420}, popup, &f);
  PopupKit::Glow(w, f.content, {0, -150}, 760);
  // Behind the ribbon, which covers its foot.
  RectTransform* coin = Place(w, "Coin", f.content, kTop, {0, 0}, {230, 230});
  AddImage(coin, "ui/coin");
  // An endless pulse: the coin grows to 1.06 in 0.7 seconds and Yoyo brings it back in the next
  // 0.7, so there is no jump between loops.
  w.Service<Tweener>()
      .DOScale(coin->transform(), 1.06f, 0.7f)
      .SetEase(Ease::InOutSine)
      .SetLoops(-1, LoopType::Yoyo)
      .SetTarget(coin->gameObject());
  RectTransform* panel = Place(w, "Panel", f.content, kBottom, {0, 0}, {820, 1080});
  AddImage(panel, "ui/panel_popup");
  PopupKit::Ribbon(w, panel, "WELCOME BACK!");

  popup->zarvoPosition = coin->gameObject();

  // A column between the ribbon and the buttons: without the manager's part, the amount stands
  // in the middle of it.
  RectTransform* body = Place(w, "Body", panel, kTop, {0, -130}, {740, 600});
  // Children keep the sizes given to Place, and spare height is not shared out among them. With
  // the manager's part the column needs 60 + 130 + 365 plus two gaps of 10, which is 575 of the
  // 600 available; a taller child would overflow the body.
  auto* column = body->gameObject()->AddComponent<VerticalLayoutGroup>();
  column->SetSpacing(10);
  column->SetChildAlignment(ChildAlignment::MiddleCenter);
  column->SetControlChildSize(false, false);
  column->SetChildForceExpand(false, false);
  AddLabel(Place(w, "Caption", body, kTop, {0, 0}, {720, 60}), "YOUR FACTORY EARNED", 46, kBrown, 0);
  Label* amount = AddLabel(Place(w, "Amount", body, kTop, {0, 0}, {720, 130}), "0", 104, Color::White(), 8);
  amount->SetIcon(Sprite("ui/coin"));
  AddTextGradient(amount, kGoldTop, kOrange);
  popup->amountText = amount;

  // The general manager's part: the manager, what he added, and the bar of the two caps.
  RectTransform* group = Place(w, "ManagerGroup", body, kTop, {0, 0}, {740, 365});
  popup->managerGroup = group->gameObject();
  RectTransform* on = Fill(w, "ManagerOn", group);
  popup->managerOnGroup = on->gameObject();
  RectTransform* off = Fill(w, "ManagerOff", group);
  off->gameObject()->SetActive(false);
  popup->managerOffGroup = off->gameObject();

  RectTransform* badge = Place(w, "Manager", on, {0, 1}, {20, 0}, {150, 150});
  AddImage(badge, "hud/manager_bg");
  AddImage(Fill(w, "Icon", badge, 14, 14, 14, 14), "hud/manager_on");
  Label* description = AddLabel(Place(w, "Description", on, {0, 1}, {190, 0}, {530, 120}), "", 44, kBrown, 0);
  description->SetAlignment(TextAlign::Left);
  popup->managerDescriptionText = description;

  RectTransform* bar = Place(w, "Bar", on, kBottom, {0, 80}, {kBarWidth, kBarHeight});
  AddImage(bar, "ui/progress_back", Image::Type::Sliced);
  // Both parts of the bar share one inset rectangle, so equal fill amounts end at the same x. They
  // start at 0 and stay empty until an amount is set.
  auto fill = [&](const char* name, Color tint) {
    Image* image = AddImage(Fill(w, name, bar, kBarInset, kBarInset, kBarInset, kBarInset), "ui/progress_fill", Image::Type::Filled);
    image->SetFillMethod(Image::FillMethod::Horizontal);
    image->SetFillAmount(0);
    image->SetColor(tint);
    image->SetRaycastTarget(false);
    return image;
  };
  auto* handler = bar->gameObject()->AddComponent<OfflineEarningsProgressBarHandler>();
  handler->bonusBar = fill("BonusFill", kBonusGold);  // the longer one, under the earnings part
  handler->earningsBar = fill("EarningsFill", kEarningsBlue);
  // Half the length that a fill can cover: 660 / 2 - 8 = 322. The edge markers therefore stand at
  // -322 and 322 from the bar's centre; they have no size and only give a position.
  const float half = kBarWidth * 0.5f - kBarInset;
  handler->leftEdge = Place(w, "LeftEdge", bar, kCentre, {-half, 0}, {0, 0});
  handler->rightEdge = Place(w, "RightEdge", bar, kCentre, {half, 0}, {0, 0});
  popup->barHandler = handler;

  RectTransform* shine = Fill(w, "Shine", bar, kBarInset, kBarHeight * 0.5f, kBarInset, kBarInset);
  AddImage(shine, "ui/progress_fill", Image::Type::Sliced)->SetColor({1, 1, 1, 0.28f});
  popup->progressBarShine = shine->gameObject();
  RectTransform* lock = Place(w, "Lock", bar, kCentre, {0, 0}, {70, 70});
  AddImage(lock, "ui/icon_lock");
  lock->gameObject()->SetActive(false);
  popup->progressBarLockGroup = lock->gameObject();

  // The standard cap's amount under the bar at its end, the manager's over it at the time away.
  const float standardX = -half + 2 * half * PopupOfflineEarnings::kEarningsFill;
  RectTransform* bubble = nullptr;
  // standardX turns a share of the bar into a local x: a share of 0 would give -322, 0.5 gives 0
  // and 1 gives 322. Both calls write to the same variable, so the manager's bubble must come
  // second for withManagerBubble to receive it.
  popup->noManagerBubbleText = Bubble(w, bar, "NoManagerBubble", standardX, -70, kEarningsBlue, bubble);
  popup->withManagerBubbleText = Bubble(w, bar, "WithManagerBubble", half, 72, {0.85f, 0.5f, 0.05f, 1}, bubble);
  popup->withManagerBubble = bubble;
  // Each text ends about where its cap does. The second is centred at 322 - 40 = 282 and is 80
  // wide, so it runs from 242 to 322, the inner end of the bar.
  for (auto [name, x, text] : {std::tuple{"Standard", standardX - 36, "2H"}, std::tuple{"WithManager", half - 40, "10H"}})
    AddLabel(Place(w, name, bar, kCentre, {x, 2}, {80, 40}), text, 30, Color::White(), 4)->SetRaycastTarget(false);

  // The built-in caption stays empty because the text has to clear the video icon: that ends at 40
  // + 96 = 136, and the separate label starts at 150.
  Button* triple = MakeButton(w, "OfflineTripleButton", panel, kBottom, {0, 190}, {600, 160}, "ui/button_gold", "", 0);
  RectTransform* tripleRt = RectTransform::Ensure(triple->gameObject());
  AddImage(Place(w, "Video", tripleRt, {0, 0.5f}, {40, 6}, {96, 96}), "ui/icon_video");
  AddTextGradient(AddLabel(Fill(w, "Label", tripleRt, 150, 20, 20, 6), "COLLECT x3", 64), Color::White(), kCaptionOnGold);
  popup->collectDoubleButton = triple;
  // The click callbacks hold a Ref instead of the raw pointer, so a tap that arrives after the
  // popup is gone does nothing.
  Ref<PopupOfflineEarnings> p = popup;
  triple->OnClick().Add([p] { if (auto* q = p.Get()) q->OnCollectDoubleButtonTap(); }, triple->GetLife());

  Button* collect = MakeButton(w, "OfflineCollectButton", panel, kBottom, {0, 40}, {380, 124}, "ui/button_blue", "COLLECT", 52);
  if (Label* caption = collect->gameObject()->GetComponentInChildren<Label>())
    AddTextGradient(caption, Color::White(), kCaptionOnBlue);
  collect->OnClick().Add([p] { if (auto* q = p.Get()) q->OnCollectButtonTap(); }, collect->GetLife());

  return PopupKit::RootObject(f);
}

}  // namespace

PopupTemplate OfflinePopupBuilder::Template() {
  // The world is looked up when the factory runs, not when the template is made, so the template
  // is not tied to one world.
  return PopupTemplate::Of<PopupOfflineEarnings>([] { return Build(World::Current()); });
}

void OfflinePopupBuilder::Wire(OfflineEarningsHandler& handler) {
  handler.IsAutomatic = true;
  handler.isAnyPopupOpen = [] { return PopupManager::IsAnyPopupOpen(); };
  Ref<OfflineEarningsHandler> h = &handler;
  handler.OnPopupWanted.Add(
      [h](double standard, double manager, float fill) {
        PopupManager* popups = PopupManager::Instance();
        OfflineEarningsHandler* offline = h.Get();
        // Without a manager, a handler or a shown popup the request is dropped, and previousPopup
        // keeps its old value.
        if (!popups || !offline) return;
        PopupOfflineEarnings* popup = popups->Show<PopupOfflineEarnings>(0, false);
        if (!popup) return;
        popup->Init(standard, manager, fill, true);
        // Both listeners are bound to the handler's life, not the popup's, because the handler is
        // what they call. Paying and closing are separate events: only the first resets the unpaid
        // seconds.
        popup->OnClose.Add([h](ZarvoGames::Popup::PopupBase*) { if (auto* o = h.Get()) o->OnPopupClose(); }, offline->GetLife());
        popup->OnRewardPaid.Add([h] { if (auto* o = h.Get()) o->ResetUnpaidSeconds(); }, offline->GetLife());
        // Set after Init, because this field is how the update listener below finds its popup. If
        // it is empty or holds another kind of popup, the cast gives null and the update is
        // skipped.
        offline->previousPopup = popup;
      },
      handler.GetLife());
  handler.OnPopupUpdate.Add(
      [h](double standard, double manager, float fill) {
        OfflineEarningsHandler* offline = h.Get();
        if (auto* popup = offline ? dynamic_cast<PopupOfflineEarnings*>(offline->previousPopup.Get()) : nullptr)
          popup->UpdateZarvoGained(standard, manager, fill);
      },
      handler.GetLife());
}

}  // namespace pressmora
