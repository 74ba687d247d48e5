/*
 * Assembles the HUD widgets tied to the stack of floors and hands their images, labels and canvas
 * groups to the components that drive them at run time. The floors must be built first, because
 * the unlock panels and zoom buttons are wired to each Factory and to the shutter animation it
 * holds at that moment. Canvas groups are the shared state: an unlock panel's group goes to both
 * the shutter animation and FloorUnlockView, while a zoom button's group is stored on the floor,
 * where FloorZoomView picks it up. MakeFloorIndicator stands apart from Build and makes one button
 * per call.
 */
#include "scenes/FloorHudBuilder.h"

#include <string>

#include "economy/FactoryUnlockButton.h"
#include "economy/FloorIndicator.h"
#include "economy/FloorIndicatorHandler.h"
#include "economy/FloorIndicatorState.h"
#include "economy/GeneralManagerHandler.h"
#include "economy/OperatorIconHandler.h"
#include "economy/ShutterUnlockAnimation.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/tween/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/Factory.h"
#include "game/FactoryManager.h"
#include "game/sound/SoundManager.h"
#include "scenes/FloorUnlockView.h"
#include "scenes/FloorZoomView.h"
#include "scenes/HudParts.h"
#include "scenes/UiKit.h"
#include "ui/NotificationIcon.h"

namespace pressmora {

using namespace engine;
using namespace UiKit;
using namespace ZarvoGames;
using namespace ZarvoGames::Economy;

namespace {

// The floor buttons, highest floor on top, centred on the right edge. The column fits in the
// strip beside the machines: on a 9:16 screen the presses end 99 canvas units short of the
// right edge.
void BuildColumn(World& w, HudParts& parts) {
  // Button size plus margin is 86 + 6 = 92 units, which leaves 7 of the 99 free beside the
  // presses; raising either constant eats into that gap.
  RectTransform* column =
      Place(w, "FloorColumn", parts.hud, {1, 0.5f}, {-FloorHudBuilder::kColumnMargin, 160},
            {FloorHudBuilder::kFloorButtonSize, 520});
  column->SetPivot({1, 0.5f});
  auto* layout = column->gameObject()->AddComponent<VerticalLayoutGroup>();
  layout->SetSpacing(12);
  layout->SetChildAlignment(ChildAlignment::MiddleCenter);
  // The buttons keep the size MakeFloorIndicator gives them. Five of them take 5 * 86 + 4 * 12 =
  // 478 of the column's 520 units; a sixth would need 576.
  layout->SetControlChildSize(false, false);
  layout->SetChildForceExpand(false, false);
  auto* handler = parts.hud->gameObject()->AddComponent<FloorIndicatorHandler>();
  handler->column = column;
}

// Sparkles for an operator upgrade: a burst over the icon, from its centre. A sibling after it,
// so they draw over the icon without turning with its flip.
ParticleSystem* OperatorSparkles(World& w, HudParts& parts, const RectTransform* icon) {
  // Works in the icon's own top right anchoring: {-14, -188} less half of {150, 150} gives {-89,
  // -263}. Moving or resizing the icon therefore moves the burst with it.
  const Vec2 centre = icon->GetAnchoredPosition() - icon->GetSizeDelta() * 0.5f;
  ParticleSystem* ps = UiKit::AddSparkles(w, "OperatorSparkles", parts.hud, {1, 1}, centre, 40,
                                          {1, 0.95f, 0.55f, 1}, {0.55f, 0.9f, 1, 1});
  ParticleSettings& s = ps->Settings();
  s.looping = false;
  s.duration = 0.6f;
  // With no steady rate and no looping, the particles come from the single burst below, so each
  // play gives one puff and then ends.
  s.rateOverTime = 0;
  s.bursts.push_back({0, 18, 24, 1, 0.01f});
  s.startLifetime = MinMaxFloat::Between(0.4f, 0.8f);
  s.startSpeed = MinMaxFloat::Between(250, 520);
  s.shape.radius = 80;
  return ps;
}

void BuildOperatorIcon(World& w, HudParts& parts, int floorCount) {
  RectTransform* icon = Place(w, "OperatorIcon", parts.hud, {1, 1}, {-14, -188}, {150, 150});
  Image* frame = AddImage(icon, "hud/operator_frame_off");
  RectTransform* portrait = Place(w, "Portrait", icon, {0.5f, 0.5f}, {0, 0}, {124, 124});
  Image* portraitImage = AddImage(portrait, "hud/operator_0");
  RectTransform* level = Place(w, "Level", icon, {0.5f, 0}, {0, -24}, {104, 50});
  AddImage(level, "ui/money_pill");
  Label* levelText = AddLabel(Fill(w, "Label", level, 0, 4, 0, 0), "L2", 34);
  RectTransform* badge = Place(w, "Badge", icon, {0, 1}, {-6, 6}, {54, 54});
  AddImage(badge, "ui/badge");

  auto* handler = icon->gameObject()->AddComponent<OperatorIconHandler>();
  handler->operatorDisableSprite = Sprite("hud/operator_frame_off");
  handler->operatorBackgroundSprite = Sprite("hud/operator_frame");
  // One portrait per floor, indexed by floor number. There are four pictures, so they repeat:
  // floor 4 shows operator_0 again, floor 5 operator_1.
  for (int f = 0; f < floorCount; ++f) handler->operatorFactoryImages.push_back(Sprite("hud/operator_" + std::to_string(f % 4)));
  handler->operatorImage = portraitImage;
  handler->operatorIcon = frame;
  handler->levelText = levelText;
  handler->upgradeParticle = OperatorSparkles(w, parts, icon);
  handler->notification = badge->gameObject()->AddComponent<NotificationIcon>();
  // Hidden from the start, but only after its NotificationIcon has been added and handed to the
  // handler, which can still reach it.
  badge->gameObject()->SetActive(false);
  // This group covers the frame, portrait, level pill and badge. The sparkles are a sibling of the
  // icon, so fading the group leaves them alone.
  handler->group = icon->gameObject()->AddComponent<CanvasGroup>();
}

void BuildManagerBadge(World& w, HudParts& parts) {
  RectTransform* pill = Place(w, "GeneralManager", parts.hud, {0, 1}, {26, -200}, {276, 86});
  Image* background = AddImage(pill, "hud/manager_bg");
  RectTransform* iconRt = Place(w, "Icon", pill, {0, 0.5f}, {-10, 0}, {100, 100});
  Image* icon = AddImage(iconRt, "hud/manager_on");
  Label* status = AddLabel(Fill(w, "Status", pill, 92, 6, 12, 2), "MANAGER: ON", 32);
  auto* handler = pill->gameObject()->AddComponent<GeneralManagerHandler>();
  handler->backgroundOn = Sprite("hud/manager_bg");
  handler->iconOn = Sprite("hud/manager_on");
  handler->background = background;
  handler->icon = icon;
  handler->statusText = status;
  // The whole pill is the tap target, not just the icon.
  handler->currentButton = AddButton(pill, background);
}

// The unlock terms over a locked floor's shutter: a panel with a padlock, the level to reach
// or the price button. Shown while the camera targets that floor.
void BuildUnlockPanel(World& w, HudParts& parts, Factory* floor) {
  // Floor numbers count from 0 and the titles from 1, so floor 1 reads "FLOOR 2".
  const int number = floor->FloorNumber;
  RectTransform* panel = Place(w, "Unlock" + std::to_string(number), parts.hud, {0.5f, 0.5f}, {0, 250}, {660, 440});
  panel->SetPivot({0.5f, 0.5f});
  auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
  // Only the button takes touches: the panel stands in the middle of the play field, where
  // flicks start and pass.
  AddImage(panel, "hud/unlock_panel")->SetRaycastTarget(false);
  AddImage(Place(w, "Lock", panel, {0.5f, 1}, {0, 110}, {200, 200}), "hud/lock_big")->SetRaycastTarget(false);
  AddLabel(Place(w, "Title", panel, {0.5f, 1}, {0, -96}, {600, 70}), "FLOOR " + std::to_string(number + 1), 58,
           UiKit::kBrown, 0);
  // The level text and the button below are both anchored at the panel's foot, at heights 60 and
  // 56, so they would overlap if shown together. Both texts are placeholders here.
  Label* reach = AddLabel(Place(w, "ReachLevel", panel, {0.5f, 0}, {0, 60}, {600, 170}), "", 46, UiKit::kBrown, 0);
  reach->SetWrap(true);
  Button* button = MakeButton(w, "UnlockButton", panel, {0.5f, 0}, {0, 56}, {420, 140}, "ui/button_green", "", 0);
  Label* price = AddLabel(Fill(w, "Label", RectTransform::Ensure(button->gameObject()), 10, 16, 10, 6), "$0", 60);

  auto* unlock = panel->gameObject()->AddComponent<FactoryUnlockButton>();
  unlock->factory = floor;
  unlock->unlockButton = button;
  unlock->unlockButtonText = price;
  unlock->reachLevelText = reach;
  unlock->thirdMachineName = "Pipe Machine";
  // The click handler keeps a Ref and tests it on each tap, so a tap after the component is gone
  // does nothing.
  Ref<FactoryUnlockButton> ref = unlock;
  button->OnClick().Add([ref] { if (auto* u = ref.Get()) u->OnUnlockButtonClick(); }, button->GetLife());

  // The animation and FloorUnlockView share one group. While the shutter is rolling the view does
  // not raise the alpha, so it does not undo a fade by the animation; it still hides the panel
  // once the camera targets another floor.
  if (ShutterUnlockAnimation* shutter = floor->shutterAnimation.Get()) {
    shutter->canvas = group;
    shutter->unlockButton = button->transform();
  }
  auto* view = panel->gameObject()->AddComponent<FloorUnlockView>();
  view->floor = floor;
  view->group = group;
}

// A floor's zoom button, for the way back from a locked floor above it: a blue button with
// the floor's number and an arrow pointing down, where the market panel stands on open floors.
void BuildZoomButton(World& w, HudParts& parts, Factory* floor) {
  const int number = floor->FloorNumber;
  RectTransform* overlay = Place(w, "Zoom" + std::to_string(number), parts.hud, {0.5f, 0}, {0, 330}, {460, 150});
  auto* group = overlay->gameObject()->AddComponent<CanvasGroup>();
  // Starts invisible and deaf to touches, the same state FloorZoomView keeps while the button is
  // not wanted, so it fades in from 0 the first time.
  group->SetAlpha(0);
  group->SetBlocksRaycasts(false);
  group->SetInteractable(false);
  Button* button = MakeButton(w, "ZoomButton", overlay, {0.5f, 0.5f}, {0, 0}, {460, 150}, "ui/button_blue", "", 0);
  RectTransform* face = RectTransform::Ensure(button->gameObject());
  AddImage(Place(w, "Arrow", face, {0, 0.5f}, {44, 6}, {84, 84}), "ui/arrow_down")->SetRaycastTarget(false);
  AddLabel(Fill(w, "Label", face, 136, 16, 34, 6), "FLOOR " + std::to_string(number + 1), 60);
  Ref<Factory> ref = floor;
  button->OnClick().Add(
      [ref] {
        if (Factory* f = ref.Get()) f->OnZoomFloorButtonTap();
        SoundManager::PlaySound(AudioTypes::TabSelect, FloorIndicator::kTapPitch);  // as a floor button's tap
      },
      button->GetLife());
  // FloorZoomView reaches the group only through the floor; without this assignment it returns
  // early every frame and the button stays invisible.
  floor->zoomFloorCanvas = group;
  overlay->gameObject()->AddComponent<FloorZoomView>()->floor = floor;
}

}  // namespace

GameObject* FloorHudBuilder::MakeFloorIndicator() {
  World& w = World::Current();
  RectTransform* rt = RectTransform::Create(w, "FloorButton");
  rt->SetSizeDelta({kFloorButtonSize, kFloorButtonSize});
  Image* face = AddImage(rt, "hud/floor_indicator");
  auto* indicator = rt->gameObject()->AddComponent<FloorIndicator>();
  indicator->floorText = AddLabel(Fill(w, "Number", rt, 0, 6, 0, 0), "1", 42, Color::White(), 4);
  auto* look = rt->gameObject()->AddComponent<Animator>();
  const char* sprites[] = {"hud/floor_indicator", "hud/floor_indicator_active", "hud/floor_indicator_notify"};
  for (int s = 0; s < 3; ++s) {
    // Each state's callback copies this pointer to a string literal. Capturing the local array by
    // reference would leave it dangling once the function returns.
    const char* sprite = sprites[s];
    look->AddState(FloorIndicator::kStateParameter, s, [face, sprite] { face->SetSprite(Sprite(sprite)); });
  }
  return rt->gameObject();
}

void FloorHudBuilder::Build(World& w, HudParts& parts, const std::vector<Ref<Factory>>& floors) {
  BuildColumn(w, parts);
  BuildOperatorIcon(w, parts, static_cast<int>(floors.size()));
  BuildManagerBadge(w, parts);
  // Floor 0 gets no panel, as its shutter is off from the start. With three floors, floors 1 and 2
  // get unlock panels and floors 0 and 1 get zoom buttons; empty refs are skipped.
  for (const auto& ref : floors)
    if (Factory* f = ref.Get(); f && f->FloorNumber > 0) BuildUnlockPanel(w, parts, f);
  // Every floor with one above it can be the way back from a locked one.
  for (const auto& ref : floors)
    if (Factory* f = ref.Get(); f && f->FloorNumber + 1 < static_cast<int>(floors.size())) BuildZoomButton(w, parts, f);
}

}  // namespace pressmora
