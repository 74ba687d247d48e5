/*
 * Assembles the bonus pieces of the game screen from plain UI objects. Each helper places its
 * rectangles, adds the handler component that will run them, and fills the handler's fields with
 * the parts and sprites it needs, so the layout stays here and the behaviour stays in the
 * handlers. Boost buttons and money bundles are handed over as functions, which the two place
 * handlers keep so that a button or bundle can be made later. Build runs the helpers in drawing
 * order, with later pieces lying over earlier ones.
 */
#include "scenes/BonusHudBuilder.h"

#include "engine/app/AppContext.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleGraphic.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "scenes/HudParts.h"
#include "scenes/MarketPanelBuilder.h"
#include "scenes/UiKit.h"
#include "simulation/bonus/BoosterParticleHandler.h"
#include "views/bonus/BoostButtonHandler.h"
#include "views/bonus/BoostPlaceHandler.h"
#include "views/bonus/DoubleEarningsButtonHandler.h"
#include "views/bonus/DoubleEarningsCountdownHandler.h"
#include "views/bonus/FlyingMoneyButtonHandler.h"
#include "views/bonus/FlyingMoneyPlaceHandler.h"

namespace pressmora {

using namespace engine;
using namespace UiKit;
using namespace ZarvoGames::Bonus;

namespace {

// Both left-hand pieces hang from this height, so they follow the panel if its height changes. The
// offer is 132 high and the countdown starts 150 above it, which leaves a gap of 18.
constexpr float kBottomY = MarketPanelBuilder::kPanelHeight + 150;  // just above the market tabs

// A boost button: its face with the draining ring, the icon and the glint, all set from the
// booster when it appears.
GameObject* MakeBoostButton() {
  // The function is passed on as a plain factory and has no arguments, so it takes the world from
  // World::Current(). The root gets no parent and no position here.
  World& w = World::Current();
  RectTransform* root = RectTransform::Create(w, "BoostButton");
  root->SetSizeDelta({150, 150});
  auto* handler = root->gameObject()->AddComponent<BoostButtonHandler>();
  // Centred rather than stretched: the booster's sprites set their own sizes.
  RectTransform* face = Place(w, "Button", root, {0.5f, 0.5f}, {0, 0}, {150, 150});
  Image* back = face->gameObject()->AddComponent<Image>();
  Button* button = AddButton(face, back);
  auto centred = [&](const char* name) { return Place(w, name, face, {0.5f, 0.5f}, {0, 0}, {150, 150}); };
  // Ring, icon and shine are created in this order as children of the face, so each lies over the
  // one before it and all lie over the background.
  Image* ring = centred("Fill")->gameObject()->AddComponent<Image>();
  ring->SetType(Image::Type::Filled);
  ring->SetFillMethod(Image::FillMethod::Radial360);
  ring->SetFillOrigin(2);  // from the top, draining anticlockwise like a clock run backwards
  Image* icon = centred("Icon")->gameObject()->AddComponent<Image>();
  Image* shine = centred("Shine")->gameObject()->AddComponent<Image>();
  // Only the background takes touches. If the parts on top took them, they would stop taps from
  // reaching the image the button was made with.
  for (Image* part : {ring, icon, shine}) part->SetRaycastTarget(false);
  handler->boostButton = button;
  handler->buttonBackground = back;
  handler->buttonFillImage = ring;
  handler->buttonImage = icon;
  handler->buttonShineImage = shine;
  // The callback holds a Ref, not a raw pointer, and asks it again at each tap, so a tap does
  // nothing once the handler is gone.
  Ref<BoostButtonHandler> h = handler;
  button->OnClick().Add([h] { if (auto* b = h.Get()) b->OnButtonClick(); }, button->GetLife());
  return root->gameObject();
}

// Lays two empty markers at the same height, so the slide between them is level. A button is 150
// wide: centred at -220 it ends at -145, outside the left edge, and centred at 150 it covers 75 to
// 225.
void BuildBoostPlace(World& w, RectTransform* hud) {
  RectTransform* to = Place(w, "BoostPlace", hud, {0, 1}, {BonusHudBuilder::kBoostX, BonusHudBuilder::kBoostY}, {0, 0});
  to->SetPivot({0.5f, 0.5f});
  RectTransform* from = Place(w, "BoostFrom", hud, {0, 1}, {BonusHudBuilder::kBoostFromX, BonusHudBuilder::kBoostY}, {0, 0});
  from->SetPivot({0.5f, 0.5f});
  auto* place = to->gameObject()->AddComponent<BoostPlaceHandler>();
  place->buttonHandler = MakeBoostButton;
  place->fromPlace = from->transform();
  place->toPlace = to->transform();
}

// The boosts' screen effects: money bags raining from the top while the flood runs, embers
// rising from the bottom while the frenzy does.
void BuildBoostEffects(World& w, RectTransform* hud) {
  // What both effects share. 48 particles are enough for the busier one: 16 embers a second,
  // living at most 2.4 seconds, make about 38 at once, while the rain has about 22.
  auto add = [&](const char* name, Vec2 anchor, Vec2 pos, BoosterType type) {
    RectTransform* rt = Place(w, name, hud, anchor, pos, {0, 0});
    auto* ps = rt->gameObject()->AddComponent<ParticleSystem>(48);
    ParticleSettings& s = ps->Settings();
    // Both effects stay still at first; each has a handler that knows which booster it belongs to.
    s.playOnAwake = false;
    s.shape.type = EmitterShape::Cone;
    // The emitter spans 1120 units, and the narrow angle below keeps the paths nearly vertical.
    s.shape.radius = 560;
    s.shape.angle = 6;
    rt->gameObject()->AddComponent<ParticleGraphic>();
    rt->gameObject()->AddComponent<BoosterParticleHandler>()->type = type;
    return ps;
  };
  ParticleSystem* rain = add("FloodRain", {0.5f, 1}, {0, 80}, BoosterType::ZarvoFlood);
  rain->transform()->SetLocalEulerAngles({0, 0, 180});  // the cone opens downwards
  ParticleSettings& r = rain->Settings();
  // At 7 bags a second for 3.2 seconds, a bag's start speed carries it between 1344 and 2048
  // units.
  r.rateOverTime = 7;
  r.startLifetime = 3.2f;
  r.startSpeed = MinMaxFloat::Between(420, 640);
  r.startSize = MinMaxFloat::Between(70, 110);
  r.startRotation = MinMaxFloat::Between(-25, 25);
  r.rotationOverLifetime = MinMaxFloat::Between(-40, 40);
  // Bags stay opaque for the first 2.56 seconds and fade over the last 0.64, so none vanishes
  // abruptly.
  r.alphaOverLifetime = ParticleCurve({{0, 1}, {0.8f, 1}, {1, 0}});
  r.sprite = Sprite("game/money_bag");

  // Starts at the market panel's top edge, so the embers rise from behind the tabs' line and not
  // from the screen's bottom.
  ParticleSystem* embers = add("FrenzyEmbers", {0.5f, 0}, {0, MarketPanelBuilder::kPanelHeight}, BoosterType::ManagerFrenzy);
  ParticleSettings& e = embers->Settings();
  e.rateOverTime = 16;
  e.startLifetime = MinMaxFloat::Between(1.4f, 2.4f);
  e.startSpeed = MinMaxFloat::Between(260, 520);
  e.startSize = MinMaxFloat::Between(26, 52);
  e.startRotation = MinMaxFloat::Between(0, 90);
  e.rotationOverLifetime = MinMaxFloat::Between(-180, 180);
  e.startColor = MinMaxColor::Between({1, 0.92f, 0.45f, 1}, {1, 0.45f, 0.1f, 1});
  e.sizeOverLifetime = ParticleCurve({{0, 0.4f}, {0.2f, 1}, {1, 0.2f}});
  e.alphaOverLifetime = ParticleCurve({{0, 1}, {0.6f, 1}, {1, 0}});
  e.sprite = Sprite("fx/spark");
}

// The handler sits on the outer rectangle and everything visible on Content inside it, so hiding
// the content leaves the handler itself active.
void BuildDoubleEarnings(World& w, RectTransform* hud) {
  RectTransform* rt = Place(w, "DoubleEarningsButton", hud, {0, 0}, {24, kBottomY}, {460, 132});
  RectTransform* content = Fill(w, "Content", rt);
  Image* back = AddImage(content, "ui/button_green");
  auto* handler = rt->gameObject()->AddComponent<DoubleEarningsButtonHandler>();
  handler->button = AddButton(content, back);
  handler->buttonContent = content->gameObject();
  handler->buttonBackground = back;
  handler->watchAdIcon = AddImage(Place(w, "Video", content, {0, 0.5f}, {22, 6}, {84, 84}), "ui/icon_video");
  // The left inset of 114 clears the video icon, which ends at 22 + 84 = 106.
  Label* text = AddLabel(Fill(w, "Label", content, 114, 20, 118, 8), "GET 5 min BOOST!", 44);
  text->SetWrap(true);
  handler->buttonText = text;
  AddImage(Place(w, "X2", content, {1, 0.5f}, {-10, 8}, {110, 110}), "ui/icon_x2");
  // The parts above start with the available look; the handler gets both sets so it can swap them.
  handler->buttonAvailableBackground = Sprite("ui/button_green");
  handler->buttonUnavailableBackground = Sprite("ui/button_grey");
  handler->watchAdAvailable = Sprite("ui/icon_video");
  handler->watchAdUnavailable = Sprite("ui/icon_video_off");
  handler->particles = AddSparkles(w, "Sparkles", content, {0.5f, 0.5f}, {0, 0}, 12, kGoldTop, Color::White());
  handler->particles->Settings().rateOverTime = 3;
  handler->particles->Settings().shape.radius = 200;
  Ref<DoubleEarningsButtonHandler> h = handler;
  handler->button->OnClick().Add([h] { if (auto* b = h.Get()) b->OnButtonClick(); }, handler->button->GetLife());

  // The countdown waits off the left edge and slides 250 in while the period runs.
  RectTransform* slot = Place(w, "DoubleEarningsCountdown", hud, {0, 0}, {0, kBottomY + 150}, {0, 0});
  // Only the pill moves, not its slot. At -230 and 230 wide, its right edge touches the screen's
  // edge; a slide of 250 leaves it 20 inside.
  RectTransform* pill = Place(w, "Content", slot, {0, 0}, {-230, 0}, {230, 96});
  AddImage(pill, "ui/money_pill");
  AddImage(Place(w, "X2", pill, {0, 0.5f}, {-6, 0}, {100, 100}), "ui/icon_x2");
  auto* countdown = slot->gameObject()->AddComponent<DoubleEarningsCountdownHandler>();
  countdown->countdownContent = pill->transform();
  Label* time = AddLabel(Fill(w, "Time", pill, 84, 4, 14, 0), "05:00", 56);
  AddTextGradient(time, kGoldTop, kOrange);
  countdown->countdownText = time;
}

// A bundle of bills with little wings, falling from above the top edge.
GameObject* MakeFlyingMoney() {
  World& w = World::Current();
  RectTransform* root = RectTransform::Create(w, "FlyingMoney");
  root->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  root->SetSizeDelta({220, 170});
  // Measured from the parent's centre, because of the anchors set above.
  root->SetAnchoredPosition({300, 1060});
  auto* handler = root->gameObject()->AddComponent<FlyingMoneyButtonHandler>();
  // Slow at first, then a steady drift.
  handler->fallCurve = AnimationCurve({{0, 0, 0, 0.8f}, {1, 1, 1.1f, 0}});
  Button* button = AddButton(root, AddImage(root, "ui/flying_money"));
  Ref<FlyingMoneyButtonHandler> h = handler;
  button->OnClick().Add([h] { if (auto* b = h.Get()) b->OnButtonTap(); }, button->GetLife());
  return root->gameObject();
}

}  // namespace

// The effects come first so that the boost buttons and the offer lie over the rain and embers.
void BonusHudBuilder::Build(World& w, RectTransform* root, const HudParts& parts) {
  BuildBoostEffects(w, parts.hud);
  BuildBoostPlace(w, parts.hud);
  BuildDoubleEarnings(w, parts.hud);
  // Over the market panel (a bundle falls past it), under the popups.
  RectTransform* flying = Fill(w, "FlyingMoneyPlace", root);
  flying->gameObject()->AddComponent<FlyingMoneyPlaceHandler>()->flyingMoneyPrefab = MakeFlyingMoney;
  // With offers switched off the place is still built but left inactive; the other pieces don't
  // depend on this option.
  flying->gameObject()->SetActive(w.Service<AppContext>().options.offers);
}

}  // namespace pressmora
