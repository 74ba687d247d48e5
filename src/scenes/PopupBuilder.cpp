/*
 * Builds the game screen's popups in code and gathers their templates into one list. Each Build
 * function makes a frame, places the pictures and texts, hands the popup the parts it has to
 * change, and connects the buttons to the popup's own methods. What a tap does is therefore
 * decided in the popup classes, while layout and the looks of each state are decided here.
 * Templates only collects factories; the objects are created when a factory runs, in the world
 * current at that moment.
 */
#include "scenes/PopupBuilder.h"

#include <string>

#include "views/economy/PopupLevelup.h"
#include "model/economy/UserDataManager.h"
#include "engine/core/World.h"
#include "engine/tween/Animator.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "scenes/HudParts.h"
#include "scenes/OfflinePopupBuilder.h"
#include "framework/ZarvoFramework.h"
#include "framework/ZarvoFrameworkSettings.h"
#include "scenes/FrameworkPopupBuilder.h"
#include "scenes/PopupKit.h"
#include "scenes/UiKit.h"
#include "views/PopupSettings.h"
#include "views/bonus/PopupFlyingMoneyClaimed.h"

namespace pressmora {

using namespace engine;
using namespace UiKit;
using namespace ZarvoGames;
using ZarvoGames::Popup::PopupBase;
using ZarvoGames::Popup::PopupTemplate;

namespace {

constexpr Color kCaptionOnGreen{0.86f, 1.0f, 0.78f, 1};

GameObject* BuildLevelup(World& w) {
  Economy::PopupLevelup* popup = nullptr;
  PopupKit::Frame f;
  PopupKit::MakeFrame(w, {860, 1120}, popup, &f);
  PopupKit::Glow(w, f.content, {0, -230}, 820);
  RectTransform* panel = Place(w, "Panel", f.content, {0.5f, 0}, {0, 0}, {820, 760});
  AddImage(panel, "ui/panel_popup");
  PopupKit::Ribbon(w, panel, "LEVEL UP!");

  RectTransform* star = Place(w, "Star", f.content, {0.5f, 1}, {0, -60}, {300, 300});
  AddImage(star, "ui/level_star");
  const UserDataManager* user = UserDataManager::Instance();
  // The star shows the level after the user's current one, so the popup has to be built before the
  // user's level is raised. With no user manager the current level counts as 0 and ShownLevel
  // receives 1. The number is written once and does not follow later changes.
  const int reached = UserDataManager::ShownLevel((user ? user->GetCurrentLevel() : 0) + 1);
  AddLabel(Fill(w, "Level", star, 0, 24, 0, 0), std::to_string(reached), 110, Color::White(), 8);
  w.Service<Tweener>()
      .DOScale(star->transform(), 1.06f, 0.7f)
      .SetEase(Ease::InOutSine)
      .SetLoops(-1, LoopType::Yoyo)
      .SetTarget(star->gameObject());

  AddLabel(Place(w, "Caption", panel, {0.5f, 1}, {0, -240}, {700, 60}), "YOUR REWARD", 48, kBrown, 0);
  // The coin covers 40 to 160 of the row and the amount starts at 170, so a change to the coin's
  // size or place needs a new left inset for the text.
  RectTransform* reward = Place(w, "Reward", panel, {0.5f, 1}, {0, -300}, {640, 130});
  AddImage(Place(w, "Coin", reward, {0, 0.5f}, {40, 0}, {120, 120}), "ui/coin");
  popup->collectAmountText = AddLabel(Fill(w, "Amount", reward, 170, 0, 20, 0), "0", 104, Color::White(), 8);
  AddTextGradient(popup->collectAmountText.Get(), kGoldTop, kOrange);

  Button* triple = MakeButton(w, "TripleButton", panel, {0.5f, 0}, {0, 190}, {600, 160}, "ui/button_gold", "", 0);
  RectTransform* tripleRt = RectTransform::Ensure(triple->gameObject());
  AddImage(Place(w, "Video", tripleRt, {0, 0.5f}, {40, 6}, {96, 96}), "ui/icon_video");
  Label* tripleCaption = AddLabel(Fill(w, "Label", tripleRt, 150, 20, 20, 6), "COLLECT x3", 64);
  AddTextGradient(tripleCaption, Color::White(), kCaptionOnGold);
  popup->doubleCollectButton = triple;
  Ref<Economy::PopupLevelup> p = popup;
  // The listener is tied to the button's life, while the popup is reached through a Ref that is
  // checked on each tap, so neither has to outlive the other.
  triple->OnClick().Add([p] { if (auto* q = p.Get()) q->OnDoubleCollectButtonTap(); }, triple->GetLife());

  Button* collect = MakeButton(w, "CollectButton", panel, {0.5f, 0}, {0, 40}, {380, 124}, "ui/button_blue", "COLLECT", 52);
  // The caption was made inside MakeButton, so it has to be looked up among the children to get
  // its gradient; if none is found, the button simply goes without.
  if (Label* caption = collect->gameObject()->GetComponentInChildren<Label>())
    AddTextGradient(caption, Color::White(), kCaptionOnBlue);
  collect->OnClick().Add([p] { if (auto* q = p.Get()) q->OnCollectButtonTap(); }, collect->GetLife());
  return f.root->gameObject();
}

// The flying money's reward: the bundle over a turning glow, the amount, and a button that
// closes (and so pays, as the backdrop does).
GameObject* BuildFlyingMoneyClaimed(World& w) {
  Bonus::PopupFlyingMoneyClaimed* popup = nullptr;
  PopupKit::Frame f;
  PopupKit::MakeFrame(w, {820, 900}, popup, &f);
  PopupKit::Glow(w, f.content, {0, -170}, 760);
  RectTransform* panel = Place(w, "Panel", f.content, {0.5f, 0}, {0, 0}, {780, 560});
  AddImage(panel, "ui/panel_popup");
  PopupKit::Ribbon(w, panel, "FREE CASH!");
  RectTransform* bundle = Place(w, "Bundle", f.content, {0.5f, 1}, {0, -40}, {330, 255});
  AddImage(bundle, "ui/flying_money");
  w.Service<Tweener>()
      .DOScale(bundle->transform(), 1.06f, 0.7f)
      .SetEase(Ease::InOutSine)
      .SetLoops(-1, LoopType::Yoyo)
      .SetTarget(bundle->gameObject());

  AddLabel(Place(w, "Caption", panel, {0.5f, 1}, {0, -130}, {660, 60}), "YOU GOT", 48, kBrown, 0);
  RectTransform* reward = Place(w, "Reward", panel, {0.5f, 1}, {0, -190}, {620, 130});
  AddImage(Place(w, "Coin", reward, {0, 0.5f}, {40, 0}, {120, 120}), "ui/coin");
  Label* amount = AddLabel(Fill(w, "Amount", reward, 170, 0, 20, 0), "0", 104, Color::White(), 8);
  AddTextGradient(amount, kGoldTop, kOrange);
  popup->moneyAmountText = amount;

  Button* claim = MakeButton(w, "ClaimButton", panel, {0.5f, 0}, {0, 50}, {420, 140}, "ui/button_green", "COLLECT", 60);
  if (Label* caption = claim->gameObject()->GetComponentInChildren<Label>())
    AddTextGradient(caption, Color::White(), kCaptionOnGreen);
  // The popup receives the button's transform for its own use, but this does not connect the tap;
  // the listener below does that. It calls nothing except Close, so the reward must not depend on
  // any other step of this button.
  popup->closeButton = claim->transform();
  Ref<Bonus::PopupFlyingMoneyClaimed> p = popup;
  claim->OnClick().Add([p] { if (auto* q = p.Get()) q->Close(0); }, claim->GetLife());
  return f.root->gameObject();
}

// A square button with an icon and a caption under it.
Button* IconButton(World& w, RectTransform* parent, const char* name, float x, const char* icon, const char* caption,
                   Image*& iconImage) {
  // The icon is handed back through iconImage so that the caller can restyle it later. The face is
  // 200 wide, so the settings' three positions, -250, 0 and 250, leave gaps of 50 between buttons.
  // The caption hangs below the face, at -70 from its lower edge.
  Button* b = MakeButton(w, name, parent, {0.5f, 1}, {x, -200}, {200, 200}, "ui/button_blue", "", 0);
  RectTransform* rt = RectTransform::Ensure(b->gameObject());
  iconImage = AddImage(Place(w, "Icon", rt, {0.5f, 0.5f}, {0, 8}, {128, 128}), icon);
  AddLabel(Place(w, "Caption", rt, {0.5f, 0}, {0, -70}, {260, 60}), caption, 40, kBrown, 0);
  return b;
}

// A wide follow button; its "IsActive" look shows the reward while there is one to earn.
Button* FollowButton(World& w, RectTransform* parent, const char* name, float y, const char* caption) {
  // Built in the green look with the reward visible, which matches the "IsActive" true state, so
  // the button looks right even before the flag is set.
  Button* b = MakeButton(w, name, parent, {0.5f, 0}, {0, y}, {660, 140}, "ui/button_green", "", 0);
  RectTransform* rt = RectTransform::Ensure(b->gameObject());
  AddImage(Place(w, "Icon", rt, {0, 0.5f}, {30, 6}, {100, 100}), "ui/icon_follow");
  AddLabel(Place(w, "Label", rt, {0, 0.5f}, {140, 8}, {330, 100}), caption, 50)->SetAlignment(TextAlign::Left);
  RectTransform* reward = Place(w, "Reward", rt, {1, 0.5f}, {-24, 8}, {180, 90});
  AddImage(Place(w, "Coin", reward, {0, 0.5f}, {0, 0}, {70, 70}), "ui/coin");
  AddTextGradient(AddLabel(Fill(w, "Amount", reward, 70, 0, 0, 0), "200", 50), kGoldTop, kOrange);
  // The face belongs to the same object as the animator, so the states hold it as a plain pointer.
  // The reward is a separate child object and is held through a Ref that is checked before each
  // switch.
  Image* face = b->gameObject()->GetComponent<Image>();
  Ref<GameObject> rewardRef = reward->gameObject();
  auto* look = b->gameObject()->AddComponent<Animator>();
  look->AddState("IsActive", true, [face, rewardRef] {
    face->SetSprite(Sprite("ui/button_green"));
    if (auto* r = rewardRef.Get()) r->SetActive(true);
  });
  look->AddState("IsActive", false, [face, rewardRef] {
    face->SetSprite(Sprite("ui/button_blue"));
    if (auto* r = rewardRef.Get()) r->SetActive(false);
  });
  return b;
}

// The settings popup has three icon buttons on top and two follow buttons below. Things that
// change with a setting are passed to the popup as fields: the sound icon with its two sprites,
// the animator of the vibration button and the object of the first follow button.
GameObject* BuildSettings(World& w) {
  PopupSettings* popup = nullptr;
  PopupKit::Frame f;
  PopupKit::MakeFrame(w, {840, 940}, popup, &f);
  RectTransform* panel = Fill(w, "Panel", f.content);
  AddImage(panel, "ui/panel_popup");
  PopupKit::Ribbon(w, panel, "SETTINGS");
  // The positive offsets from the upper right corner push the button 20 to the right and 30 up, so
  // it hangs over the panel's edge.
  Button* close = MakeButton(w, "CloseButton", panel, {1, 1}, {20, 30}, {110, 110}, "ui/button_close", "", 0);
  Ref<PopupSettings> p = popup;
  close->OnClick().Add([p] { if (auto* q = p.Get()) q->OnSettingsClosed(); }, close->GetLife());

  Image* soundIcon = nullptr;
  Image* hapticIcon = nullptr;
  Image* boardIcon = nullptr;
  Button* sound = IconButton(w, panel, "SoundButton", -250, "ui/icon_sound_on", "SOUND", soundIcon);
  Button* haptic = IconButton(w, panel, "VibrationButton", 0, "ui/icon_vibration", "VIBRATION", hapticIcon);
  Button* board = IconButton(w, panel, "LeaderboardButton", 250, "ui/icon_leaderboard", "RANKING", boardIcon);
  // Sound and vibration show their state differently: for sound the popup gets the icon image and
  // two sprites to choose from, for vibration an animator whose "IsActive" flag selects one of the
  // looks added below.
  popup->muteButton = soundIcon;
  popup->soundOnSprite = Sprite("ui/icon_sound_on");
  popup->soundOffSprite = Sprite("ui/icon_sound_off");
  sound->OnClick().Add([p] { if (auto* q = p.Get()) q->OnSoundButtonTap(); }, sound->GetLife());

  // Vibration on: the blue button; off: grey with a dimmed icon.
  Image* hapticFace = haptic->gameObject()->GetComponent<Image>();
  auto* hapticLook = haptic->gameObject()->AddComponent<Animator>();
  hapticLook->AddState("IsActive", true, [hapticFace, hapticIcon] {
    hapticFace->SetSprite(Sprite("ui/button_blue"));
    hapticIcon->SetColor(Color::White());
  });
  hapticLook->AddState("IsActive", false, [hapticFace, hapticIcon] {
    hapticFace->SetSprite(Sprite("ui/button_grey"));
    hapticIcon->SetColor({1, 1, 1, 0.45f});
  });
  popup->hapticButton = hapticLook;
  haptic->OnClick().Add([p] { if (auto* q = p.Get()) q->OnHapticTouchTap(); }, haptic->GetLife());
  board->OnClick().Add([p] { if (auto* q = p.Get()) q->OnLeaderboardButtonTap(); }, board->GetLife());

  Button* makers = FollowButton(w, panel, "FollowUsButton", 220, "FOLLOW US");
  popup->ZarvoInstagram = makers->gameObject();
  makers->OnClick().Add([p] { if (auto* q = p.Get()) q->OnZarvoInstagramButtonTap(); }, makers->GetLife());
  Button* partner = FollowButton(w, panel, "FollowFriendsButton", 60, "OUR FRIENDS");
  // This button is not stored in the popup, so its look is fixed here, after FollowButton has
  // added both states. It keeps showing the reward unless something else finds its animator.
  partner->gameObject()->GetComponent<Animator>()->SetBool("IsActive", true);
  partner->OnClick().Add([p] { if (auto* q = p.Get()) q->OnTolvekInstagramButtonTap(); }, partner->GetLife());
  return f.root->gameObject();
}

}  // namespace

// The HUD parts are accepted but not read. The four popups of the game come first in the list and
// the services' popups follow in the order All gives them.
std::vector<PopupTemplate> PopupBuilder::Templates(const HudParts&) {
  std::vector<PopupTemplate> templates{
      PopupTemplate::Of<Economy::PopupLevelup>([] { return BuildLevelup(World::Current()); }),
      PopupTemplate::Of<PopupSettings>([] { return BuildSettings(World::Current()); }),
      PopupTemplate::Of<Bonus::PopupFlyingMoneyClaimed>([] { return BuildFlyingMoneyClaimed(World::Current()); }),
      OfflinePopupBuilder::Template()};
  // The services' popups: consent for a game scene started on its own, loading, rating.
  FrameworkPopupBuilder::Options options;
  // The name is copied from the framework's settings during this call, so the settings have to be
  // in place before the templates are requested.
  options.applicationName = Framework::ZarvoFramework::Settings().ApplicationName;
  // Each template is moved, not copied, out of the container that All returns, so the entries left
  // in it must not be used again.
  for (PopupTemplate& t : FrameworkPopupBuilder::All(options)) templates.push_back(std::move(t));
  return templates;
}

}  // namespace pressmora
