/*
 * Tests the settings popup and the button that opens it, from a tap through to the stored values,
 * the sprites and animators shown and the currency paid. The fixture builds the managers for each
 * test, MakeSettingsButton adds the button with its handler, and Open taps through that handler
 * and returns the popup on top of the manager's list. The tutorial step must be set before
 * MakeSettingsButton, because the button takes its first visibility from the step it finds when it
 * starts. The managers hold static state, so the fixture resets it on both sides of a test.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/economy/UserDataManager.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "engine/system/UrlOpener.h"
#include "engine/tween/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/GameCenterManager.h"
#include "framework/haptic/ZarvoHapticManager.h"
#include "simulation/sound/SoundManager.h"
#include "model/tutorial/TutorialManager.h"
#include "views/PopupManager.h"
#include "views/PopupSettings.h"
#include "views/SettingsHandler.h"
#include "model/SettingsManager.h"

using namespace engine;
using namespace ZarvoGames;
using ZarvoGames::Popup::PopupManager;
using ZarvoGames::Popup::PopupTemplate;
using ZarvoGames::Tutorial::TutorialManager;
using ZarvoGames::Tutorial::TutorialStep;

namespace {

// The shipped settings, the player data, the tutorial, a popup manager with a bare settings
// popup (sound image, haptics animator, the maker's follow button) and the settings button.
class SettingsTest : public ::testing::Test {
 protected:
  // The managers' static state outlives a World, so this runs from both SetUp and TearDown: a test
  // starts clear of the one before it and leaves nothing for the next.
  static void Reset() {
    SettingsManager::ResetForTests();
    UserDataManager::ResetForTests();
    TutorialManager::ResetForTests();
    PopupManager::ResetForTests();
    SoundManager::ResetForTests();
    Framework::GameCenterManager::ResetForTests();
  }
  void SetUp() override {
    Reset();
    // Activation is held while the objects are built, so that settingsPath and popupTemplates are
    // filled in before the components start.
    w.HoldActivation();
    w.CreateGameObject("Settings")->AddComponent<SettingsManager>()->settingsPath =
        PRESSMORA_SOURCE_DIR "/data/settings.json";
    user = w.CreateGameObject("UserData")->AddComponent<UserDataManager>();
    w.CreateGameObject("Tutorial")->AddComponent<TutorialManager>();
    w.CreateGameObject("GameServices")->AddComponent<Framework::GameCenterManager>();
    popups = w.CreateGameObject("Popups")->AddComponent<PopupManager>();
    // The lambda captures the fixture, so a popup it builds points at the fixture's own two
    // sprites and the tests can compare sprites by address.
    popups->popupTemplates = {PopupTemplate::Of<PopupSettings>([this] {
      GameObject* root = w.CreateGameObject("PopupSettings");
      PopupSettings* p = root->AddComponent<PopupSettings>();
      p->muteButton = w.CreateGameObject("Sound", root->transform())->AddComponent<Image>();
      p->soundOnSprite = &soundOn;
      p->soundOffSprite = &soundOff;
      p->hapticButton = w.CreateGameObject("Vibration", root->transform())->AddComponent<Animator>();
      GameObject* maker = w.CreateGameObject("FollowUs", root->transform());
      maker->AddComponent<Animator>();
      p->ZarvoInstagram = maker;
      return root;
    })};
    w.ReleaseActivation();
  }
  void TearDown() override { Reset(); }

  // May be called more than once in a test: a call builds a new button and handler and moves both
  // fields to them, leaving the earlier pair in the world. The handler gets its button before
  // activation is released, as it shows or hides that button when it starts.
  void MakeSettingsButton() {
    w.HoldActivation();
    GameObject* go = w.CreateGameObject("SettingsButton");
    button = go->AddComponent<Button>();
    handler = w.CreateGameObject("SettingsHandler")->AddComponent<SettingsHandler>();
    handler->settingsButton = button;
    w.ReleaseActivation();
    Frame();
  }
  // Calls the handler directly instead of pressing the button, then runs a frame before looking at
  // the popups. Returns null when none is active or the top one is of another type, so callers
  // assert the result first. MakeSettingsButton must have run, since handler is null until then.
  PopupSettings* Open() {
    handler->OnSettingsTap();
    Frame();
    const auto& open = popups->ActivePopups();
    return open.empty() ? nullptr : dynamic_cast<PopupSettings*>(open.back().Get());
  }
  void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) w.Frame(1 / 60.f);
  }
  // Rounds to the nearest whole frame at 60 a second: 0.15 s runs 9 frames and 0.25 s runs 15. The
  // added half keeps a product that lands just under a whole number from losing a frame.
  void Seconds(float s) { Frame(static_cast<int>(s * 60 + 0.5f)); }
  static bool IsActive(Animator* a) { return a->GetBool(PopupSettings::isActiveAnimatorId); }
  static Animator* Maker(PopupSettings* p) { return p->ZarvoInstagram->GetComponent<Animator>(); }
  // The fallback of -1 tells a key that was never written from a stored 0.
  int Stored(const char* key) { return w.Service<KeyValueStore>().GetInt(key, -1); }

  World w;
  Sprite soundOn, soundOff;
  UserDataManager* user = nullptr;
  PopupManager* popups = nullptr;
  Button* button = nullptr;
  SettingsHandler* handler = nullptr;
};

// The maker's button is checked through its animator and its flag in the player data. The other
// follow button is checked by its flag alone, because the fixture builds no object for it.
TEST_F(SettingsTest, AFreshInstallHasSoundAndHapticsOnAndBothFollowButtonsActive) {
  TutorialManager::SetCurrentTutorialStep(TutorialStep::Finished);
  MakeSettingsButton();
  EXPECT_TRUE(button->gameObject()->IsActiveSelf());
  PopupSettings* popup = Open();
  ASSERT_TRUE(popup);
  EXPECT_FALSE(SoundManager::Mute());
  EXPECT_EQ(popup->muteButton->GetSprite(), &soundOn);
  EXPECT_TRUE(IsActive(popup->hapticButton.Get()));
  EXPECT_TRUE(IsActive(Maker(popup)));
  EXPECT_FALSE(user->IsZarvoInstagramTapped());
  EXPECT_FALSE(user->IsTolvekInstagramTapped());

  // Haptics off shows and stores at once, and a new popup shows it too.
  popup->OnHapticTouchTap();
  EXPECT_FALSE(IsActive(popup->hapticButton.Get()));
  EXPECT_EQ(Stored(Haptic::ZarvoHapticManager::StoreKey), 0);
  popup->OnSettingsClosed();
  EXPECT_EQ(popups->ActivePopupCount(), 0);
  popup = Open();
  ASSERT_TRUE(popup);
  EXPECT_FALSE(IsActive(popup->hapticButton.Get()));
  popup->OnHapticTouchTap();
  EXPECT_TRUE(IsActive(popup->hapticButton.Get()));
  EXPECT_EQ(Stored(Haptic::ZarvoHapticManager::StoreKey), 1);
  popup->OnLeaderboardButtonTap();  // no game services here: nothing to see
  EXPECT_EQ(popups->ActivePopupCount(), 1);
}

// Two stored keys with nearly the same name are at work. SoundManager's is 1 while muted, and the
// handler's flips with a tap, so they agree while taps alone change the mute: both 1 after the
// first tap, both 0 after the second.
TEST_F(SettingsTest, TheSoundButtonFlipsTheMuteAndTheSoundSettingsFlag) {
  TutorialManager::SetCurrentTutorialStep(TutorialStep::Finished);
  MakeSettingsButton();
  PopupSettings* popup = Open();
  ASSERT_TRUE(popup);
  popup->OnSoundButtonTap();
  EXPECT_TRUE(SoundManager::Mute());
  EXPECT_EQ(Stored(SoundManager::SoundSettingKey), 1);
  EXPECT_EQ(Stored(SettingsHandler::SoundSettingsKey), 1);
  EXPECT_EQ(popup->muteButton->GetSprite(), &soundOff);
  popup->OnSoundButtonTap();
  EXPECT_FALSE(SoundManager::Mute());
  EXPECT_EQ(Stored(SoundManager::SoundSettingKey), 0);
  EXPECT_EQ(Stored(SettingsHandler::SoundSettingsKey), 0);
  EXPECT_EQ(popup->muteButton->GetSprite(), &soundOn);

  // The flag only flips: a muted game with the flag at 0 stays out of step, as it has no effect.
  SoundManager::SetMute(true);
  popup->OnSettingsClosed();
  popup = Open();
  ASSERT_TRUE(popup);
  EXPECT_EQ(popup->muteButton->GetSprite(), &soundOff);
  popup->OnSoundButtonTap();
  EXPECT_FALSE(SoundManager::Mute());
  // The flag was 0 after two taps and SetMute did not touch it, so this third tap turns it to 1
  // although the sound is now on.
  EXPECT_EQ(Stored(SettingsHandler::SoundSettingsKey), 1);
}

TEST_F(SettingsTest, EveryFollowTapOpensThePageAndPays200AfterAFifthOfASecond) {
  TutorialManager::SetCurrentTutorialStep(TutorialStep::Finished);
  MakeSettingsButton();
  PopupSettings* popup = Open();
  ASSERT_TRUE(popup);
  UrlOpener& opener = w.Service<UrlOpener>();
  Animator* maker = Maker(popup);

  popup->OnZarvoInstagramButtonTap();
  EXPECT_EQ(opener.LastUrl(), "https://pressmora.example/follow/pressmora.game");
  EXPECT_TRUE(user->IsZarvoInstagramTapped());
  // The visited flag is set at the tap, but the pay and the animator wait for the delay: at 0.15 s
  // neither has changed, and the next 0.1 s brings the total to 0.25 s, past the 0.2 s mark.
  Seconds(0.15f);
  EXPECT_EQ(user->GetCurrency(), 0);
  EXPECT_TRUE(IsActive(maker));
  Seconds(0.1f);
  EXPECT_EQ(user->GetCurrency(), 200);
  EXPECT_FALSE(IsActive(maker));

  popup->OnZarvoInstagramButtonTap();  // again: paid again
  Seconds(0.25f);
  EXPECT_EQ(user->GetCurrency(), 400);
  EXPECT_EQ(opener.OpenCount(), 2);

  popup->OnTolvekInstagramButtonTap();
  EXPECT_EQ(opener.LastUrl(), "https://pressmora.example/follow/tolvek.studio");
  EXPECT_TRUE(user->IsTolvekInstagramTapped());
  // Closed before the reward came: the reward still comes.
  popup->OnSettingsClosed();
  Seconds(0.25f);
  EXPECT_EQ(user->GetCurrency(), 600);

  popup = Open();
  ASSERT_TRUE(popup);
  EXPECT_FALSE(IsActive(Maker(popup)));  // the maker's page was visited
}

TEST_F(SettingsTest, TheSettingsButtonIsHiddenUntilTheUpperFloorsStepEnds) {
  struct Case {
    TutorialStep stored;
    bool hidden;
  };
  const Case cases[] = {{TutorialStep::Welcome, true}, {TutorialStep::UpperFloors, true}, {TutorialStep::Finished, false}};
  // A pass adds another button to the same world, and the check reads the newest one, made under
  // the step just set.
  for (const Case& c : cases) {
    TutorialManager::SetCurrentTutorialStep(c.stored);
    MakeSettingsButton();
    EXPECT_EQ(button->gameObject()->IsActiveSelf(), !c.hidden) << static_cast<int>(c.stored);
  }

  TutorialManager* tutorial = TutorialManager::Instance();
  TutorialManager::SetCurrentTutorialStep(TutorialStep::CrushItem);
  MakeSettingsButton();
  // Only the end of UpperFloors shows the button; the ends of other steps reach the same listener
  // and must leave it hidden.
  tutorial->OnTutorialEnd.Raise(TutorialStep::CrushItem);
  tutorial->OnTutorialEnd.Raise(TutorialStep::HireOperator);
  EXPECT_FALSE(button->gameObject()->IsActiveSelf());
  tutorial->OnTutorialEnd.Raise(TutorialStep::UpperFloors);
  EXPECT_TRUE(button->gameObject()->IsActiveSelf());
  // Hidden by hand so that a leftover listener would give itself away by showing the button again
  // at the repeated event.
  button->gameObject()->SetActive(false);
  tutorial->OnTutorialEnd.Raise(TutorialStep::UpperFloors);  // no longer listened to
  EXPECT_FALSE(button->gameObject()->IsActiveSelf());
}

}  // namespace
