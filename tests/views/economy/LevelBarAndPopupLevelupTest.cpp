/*
 * Checks how stored experience and level drive a level bar and the level-up popup it opens. The
 * fixture builds a small world with the managers and a bare popup template; MakeBar then adds the
 * bar, so that a test can store a level and experience first and see what the bar makes of them at
 * its start. From there a test changes the user data, taps the bar's button to open a popup,
 * collects, and reads back the payout, level and popup count. The managers are reached through
 * static state, which is reset on both sides of each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "common/ZarvoExtensionMethods.h"
#include "views/economy/LevelBarGroupHandler.h"
#include "model/economy/LevelManager.h"
#include "views/economy/PopupLevelup.h"
#include "model/economy/UserDataManager.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/tween/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/ZarvoFramework.h"
#include "framework/haptic/ZarvoHapticManager.h"
#include "model/EventDelegateManager.h"
#include "model/tutorial/TutorialManager.h"
#include "views/PopupManager.h"
#include "model/SettingsManager.h"

using namespace engine;
using namespace ZarvoGames;
using ZarvoGames::Economy::LevelBarGroupHandler;
using ZarvoGames::Economy::LevelManager;
using ZarvoGames::Economy::PopupLevelup;
using ZarvoGames::Framework::ZarvoFramework;
using ZarvoGames::Popup::PopupManager;
using ZarvoGames::Popup::PopupTemplate;
using ZarvoGames::Tutorial::TutorialManager;
using ZarvoGames::Tutorial::TutorialStep;

namespace {

// Reports itself as supported and records each pattern in the order played. It holds the caller's
// vector by reference, so that vector must be alive whenever Play runs.
class CountingDevice : public Haptic::HapticDevice {
 public:
  explicit CountingDevice(std::vector<Haptic::HapticPattern>& played) : played_(played) {}
  bool IsSupported() override { return true; }
  void Play(const Haptic::HapticPattern& p) override { played_.push_back(p); }

 private:
  std::vector<Haptic::HapticPattern>& played_;
};

// The player data, the hub, the level manager, a popup manager with a bare level-up popup
// (amount label, double button) and the level bar with its fill, text, animator and sparkles.
class LevelUpTest : public ::testing::Test {
 protected:
  // Static state outlives a test, so this runs in SetUp and again in TearDown: no test starts with
  // another's level, listeners or open popups.
  static void Reset() {
    UserDataManager::ResetForTests();
    EventDelegateManager::ResetForTests();
    LevelManager::ResetForTests();
    SettingsManager::ResetForTests();
    TutorialManager::ResetForTests();
    ZarvoFramework::ResetForTests();
    PopupManager::ResetForTests();
  }
  void SetUp() override {
    Reset();
    TutorialManager::SetCurrentTutorialStep(TutorialStep::Finished);
    w.Service<Haptic::ZarvoHapticManager>().SetDevice(std::make_unique<CountingDevice>(haptics));
    // Activation is held while the scene is wired, so popupTemplates is filled by the time the
    // components wake.
    w.HoldActivation();
    user = w.CreateGameObject("UserData")->AddComponent<UserDataManager>();
    w.CreateGameObject("Events")->AddComponent<EventDelegateManager>();
    levels = w.CreateGameObject("Levels")->AddComponent<LevelManager>();
    popups = w.CreateGameObject("Popups")->AddComponent<PopupManager>();
    // The lambda builds a new root, label and button each time it is called, so nothing carries
    // over from an earlier popup.
    popups->popupTemplates = {PopupTemplate::Of<PopupLevelup>([this] {
      GameObject* root = w.CreateGameObject("PopupLevelup");
      PopupLevelup* p = root->AddComponent<PopupLevelup>();
      p->collectAmountText = w.CreateGameObject("Amount", root->transform())->AddComponent<Label>();
      p->doubleCollectButton = w.CreateGameObject("Double", root->transform())->AddComponent<Button>();
      return root;
    })};
    w.ReleaseActivation();
    Frame();
    // paid adds up over the whole test, while pieces and source keep the last payment's values; a
    // zero paid therefore means that no payment was announced.
    user->OnCurrencyUpdateZarvoFlow.Add([this](double d, Transform* from, uint32_t n) {
      paid += d;
      pieces = n;
      source = from;
    });
  }
  void TearDown() override { Reset(); }

  // Made after the stored state is set: its start shows that state.
  void MakeBar() {
    // The bar's references are set before activation is released, since its start already writes
    // to the fill, text, flag and sparkles.
    w.HoldActivation();
    GameObject* go = w.CreateGameObject("LevelBar");
    bar = go->AddComponent<LevelBarGroupHandler>();
    flag = go->AddComponent<Animator>();
    fill = w.CreateGameObject("Fill", go->transform())->AddComponent<Image>();
    fill->SetType(Image::Type::Filled);
    text = w.CreateGameObject("Text", go->transform())->AddComponent<Label>();
    sparkles = w.CreateGameObject("Sparkles", go->transform())->AddComponent<ParticleSystem>();
    bar->levelBarFill = fill;
    bar->levelText = text;
    bar->levelUpButtonSparkles = sparkles;
    w.ReleaseActivation();
    // Added before the frame below, so that the flag set by a bar that starts lit is counted too;
    // the step table in the first test begins at 1 for that reason.
    flag->ParameterChanged().Add([this](std::string_view) { ++flagChanges; });
    Frame();
  }
  void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) w.Frame(1 / 60.f);
  }
  // Taps the bar and runs a frame, then takes the last active popup. Returns null when none is
  // open or the last one is of another type, so tests assert the result before using it.
  PopupLevelup* OpenPopup() {
    bar->OnLevelUpButtonTap();
    Frame();
    const auto& open = popups->ActivePopups();
    return open.empty() ? nullptr : dynamic_cast<PopupLevelup*>(open.back().Get());
  }

  World w;
  std::vector<Haptic::HapticPattern> haptics;
  UserDataManager* user = nullptr;
  LevelManager* levels = nullptr;
  PopupManager* popups = nullptr;
  LevelBarGroupHandler* bar = nullptr;
  Animator* flag = nullptr;
  Image* fill = nullptr;
  Label* text = nullptr;
  ParticleSystem* sparkles = nullptr;
  int flagChanges = 0;
  double paid = 0;
  uint32_t pieces = 0;
  Transform* source = nullptr;
};

TEST_F(LevelUpTest, TheBarLightsOnlyWhenItCrossesFull) {
  user->SetCurrentLevel(3);
  user->SetCurrentExp(260);  // stored past the requirement of 172.8: lit again at start
  MakeBar();
  EXPECT_EQ(text->GetText(), "LEVEL 4");
  EXPECT_TRUE(bar->IsLevelUpActive());
  EXPECT_TRUE(flag->GetBool(LevelBarGroupHandler::isLevelUpAnimatorId));
  EXPECT_TRUE(sparkles->IsEmitting());
  EXPECT_EQ(fill->GetFillAmount(), 1.0f);

  // The experience stays at 260, still over the new requirement, so the bar remains lit and the
  // flag is not set again.
  user->SetCurrentLevel(0);  // a requirement of 100 from here
  EXPECT_EQ(text->GetText(), "LEVEL 1");
  struct Step {
    double exp;
    bool lit;
    int flagChanges;  // so far: each crossing sets the flag once, a stay sets nothing
  };
  // 250 finds the bar already lit, so the count stays at 1. Exactly 100 is still full, 99.9 turns
  // the bar off (2), 0 and 40 leave it off, and 100 lights it again (3).
  const Step steps[] = {{250, true, 1}, {100, true, 1}, {99.9, false, 2}, {0, false, 2},
                        {40, false, 2}, {100, true, 3},  {120, true, 3}};
  for (const Step& s : steps) {
    user->SetCurrentExp(s.exp);
    EXPECT_EQ(bar->IsLevelUpActive(), s.lit) << s.exp;
    EXPECT_EQ(flag->GetBool(LevelBarGroupHandler::isLevelUpAnimatorId), s.lit) << s.exp;
    EXPECT_EQ(sparkles->IsEmitting(), s.lit) << s.exp;
    EXPECT_EQ(flagChanges, s.flagChanges) << s.exp;
    // The fill is clamped: 250 of 100 would be 2.5 and shows as 1, while 99.9 shows as 0.999.
    EXPECT_FLOAT_EQ(fill->GetFillAmount(), std::min(1.0f, static_cast<float>(s.exp / 100))) << s.exp;
  }
}

TEST_F(LevelUpTest, TheButtonOpensThePopupThatFollowsTheVideoUntilItIsGone) {
  MakeBar();
  user->SetCurrentExp(100);
  PopupLevelup* popup = OpenPopup();
  ASSERT_TRUE(popup);
  ASSERT_EQ(haptics.size(), 1u);
  EXPECT_EQ(haptics[0].amplitude, Haptic::HapticPattern::Of(Haptic::HapticTypes::LightImpact).amplitude);
  // The factor is widened from float, as 0.8f is slightly more than 0.8 and this comparison is
  // exact; the label still reads 80.
  EXPECT_EQ(popup->LevelUpBonus(), 100 * static_cast<double>(0.8f));
  EXPECT_EQ(popup->collectAmountText->GetText(), "80");

  Button* triple = popup->doubleCollectButton.Get();
  EXPECT_FALSE(triple->IsInteractable());  // no video loaded
  ZarvoFramework::OnRewardedAvailabilityChanged.Raise(true);
  EXPECT_TRUE(triple->IsInteractable());
  ZarvoFramework::OnRewardedAvailabilityChanged.Raise(false);
  EXPECT_FALSE(triple->IsInteractable());

  // At level 6 the reward is a quarter of the requirement, shown as a money text.
  popup->Close(0);
  user->SetCurrentLevel(6);
  user->SetCurrentExp(1e6);
  popup = OpenPopup();
  ASSERT_TRUE(popup);
  EXPECT_EQ(popup->LevelUpBonus(), levels->RequiredExp() / 4);
  EXPECT_EQ(popup->collectAmountText->GetText(), ZarvoExtensionMethods::AbbrivateNum(levels->RequiredExp() / 4));
  popup->Close(0);
  ZarvoFramework::OnRewardedAvailabilityChanged.Raise(true);  // no listener left behind
  EXPECT_FALSE(ZarvoFramework::OnRewardedAvailabilityChanged.HasListeners());
}

TEST_F(LevelUpTest, CollectingPaysFromTheDoubleButtonRaisesTheLevelAndDropsTheSurplus) {
  MakeBar();
  user->SetCurrentExp(250);
  PopupLevelup* popup = OpenPopup();
  ASSERT_TRUE(popup);
  // Read before collecting, because a collect that pays closes the popup.
  Transform* tripleAt = popup->doubleCollectButton->transform();
  popup->OnCollectButtonTap();
  EXPECT_EQ(paid, 100 * static_cast<double>(0.8f));
  EXPECT_EQ(pieces, static_cast<uint32_t>(LevelManager::kPieces));
  EXPECT_EQ(source, tripleAt);
  EXPECT_EQ(user->GetCurrentLevel(), 1);
  EXPECT_EQ(user->GetCurrentExp(), 0);  // the extra 150 is lost
  EXPECT_EQ(popups->ActivePopupCount(), 0);
  EXPECT_FALSE(bar->IsLevelUpActive());
  EXPECT_EQ(text->GetText(), "LEVEL 2");

  user->SetCurrentExp(levels->RequiredExp());
  popup = OpenPopup();
  ASSERT_TRUE(popup);
  // Calls the payout directly with the multiplied bonus, so no video has to run; true selects the
  // larger piece count checked below.
  popup->RewardPlayer(popup->LevelUpBonus() * PopupLevelup::kVideoRewardFactor, true);  // a watched video
  EXPECT_EQ(pieces, static_cast<uint32_t>(LevelManager::kDoublePieces));
  EXPECT_EQ(user->GetCurrentLevel(), 2);
  EXPECT_EQ(popups->ActivePopupCount(), 0);
}

TEST_F(LevelUpTest, APopupClosesOnlyWhenItPaid) {
  MakeBar();
  user->SetCurrentExp(100);
  PopupLevelup* popup = OpenPopup();
  ASSERT_TRUE(popup);
  bar->OnLevelUpButtonTap();  // another tap on the button: in the game, one in the same frame
  Frame();
  EXPECT_EQ(popups->ActivePopupCount(), 1);

  user->SetCurrentExp(50);  // short of the 100 needed, as after a level-up paid elsewhere
  // The refused payouts may write to stderr; capturing keeps that out of the test output, and the
  // text itself is not checked.
  testing::internal::CaptureStderr();
  EXPECT_FALSE(popup->RewardPlayer(popup->LevelUpBonus() * PopupLevelup::kVideoRewardFactor, true));
  popup->OnCollectButtonTap();
  testing::internal::GetCapturedStderr();
  Frame();
  EXPECT_EQ(paid, 0);
  EXPECT_EQ(user->GetCurrentLevel(), 0);
  EXPECT_EQ(popups->ActivePopupCount(), 1);  // still there, still asking to be collected

  // The same popup pays once the experience is back. paid equals one bonus, so neither refused
  // call added anything.
  user->SetCurrentExp(100);
  popup->OnCollectButtonTap();
  EXPECT_EQ(paid, 100 * static_cast<double>(0.8f));
  EXPECT_EQ(user->GetCurrentLevel(), 1);
  EXPECT_EQ(popups->ActivePopupCount(), 0);
}

TEST_F(LevelUpTest, ASkippedVideoLeavesThePopupOpenAndUsable) {
  MakeBar();
  user->SetCurrentExp(100);
  PopupLevelup* popup = OpenPopup();
  ASSERT_TRUE(popup);
  ZarvoFramework::OnRewardedAvailabilityChanged.Raise(true);
  popup->OnDoubleCollectButtonTap();  // nothing to watch: reported as not watched at once
  Frame();
  EXPECT_EQ(paid, 0);
  EXPECT_EQ(user->GetCurrentLevel(), 0);
  EXPECT_EQ(popups->ActivePopupCount(), 1);
  EXPECT_TRUE(popup->doubleCollectButton->IsInteractable());
  popup->OnCollectButtonTap();
  EXPECT_EQ(user->GetCurrentLevel(), 1);
}

}  // namespace
