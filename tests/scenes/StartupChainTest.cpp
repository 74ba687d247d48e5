// A normal start through the real scenes: the first scene, the splash and the start-up chain,
// then the game; the consent popup in a consent region; the rating popup in play.
#include <string>
#include <vector>

#include "GameSceneFixture.h"
#include "engine/app/AppSwitches.h"
#include "engine/core/Time.h"
#include "engine/system/UrlOpener.h"
#include "engine/ui/Image.h"
#include "framework/ZarvoFramework.h"
#include "framework/ZarvoFrameworkSettings.h"
#include "framework/rating/ReviewManager.h"
#include "model/economy/LevelManager.h"
#include "scenes/FrameworkPopupBuilder.h"
#include "scenes/SplashScene.h"
#include "scenes/StartupScene.h"
#include "views/PopupGDPR.h"
#include "views/PopupManager.h"
#include "views/PopupRating.h"
#include "views/economy/MachineUpgradeMarket.h"
#include "views/economy/PopupLevelup.h"

using namespace engine;
using namespace ZarvoGames;
using pressmora::FrameworkPopupBuilder;
using scene_test::GameSceneWorld;

namespace {

constexpr const char* kGame = "GameScene";
constexpr const char* kConsentKey = "ShouldAskForConsent";

struct Startup : GameSceneWorld {
  explicit Startup(const std::string& region, const std::function<void(KeyValueStore&)>& seed = OwnFirstProducts)
      : GameSceneWorld(Start{pressmora::StartupScene::kName, region, {}}, seed) {}
  void Press(const char* path) {
    GameSceneWorld::Press(path);
    Run(2);
  }
  bool Loaded(const char* scene) { return w.Scenes().IsLoaded(scene); }
  Popup::PopupGDPR* Consent() { return w.FindObjectOfType<Popup::PopupGDPR>(); }
  KeyValueStore& Store() { return w.Service<KeyValueStore>(); }
  template <class T>
  int Count() {
    std::vector<T*> found;
    w.FindObjectsOfType<T>(found, true);
    return static_cast<int>(found.size());
  }
};

TEST(StartupChainTest, OutsideConsentRegionsTheGameLoadsAtTheEndOfTheFirstFrame) {
  for (const char* region : {"US", "", "JP"}) {
    SCOPED_TRACE(region);
    Startup s(region);
    s.Run(1);
    EXPECT_TRUE(Framework::ZarvoFramework::IsConfigFetched());
    EXPECT_TRUE(s.Loaded(kGame));
    EXPECT_EQ(s.Consent(), nullptr);
    s.Run(1);
    // The splash went in the background; its popup layer with it, so the game's manager is the one.
    EXPECT_FALSE(s.Loaded(pressmora::SplashScene::kName));
    EXPECT_EQ(s.Count<Framework::ZarvoFramework>(), 1);
    EXPECT_EQ(s.Count<Popup::PopupManager>(), 1);
    ASSERT_NE(Popup::PopupManager::Instance(), nullptr);
    EXPECT_TRUE(Popup::PopupManager::Instance()->ContainsPopup<Economy::PopupLevelup>());
    EXPECT_EQ(s.Store().GetInt(kConsentKey, 1), 1);  // nothing was asked, nothing stored

    const AppSwitches& app = s.w.Service<AppSwitches>();
    EXPECT_FALSE(app.MultiTouch());
    EXPECT_EQ(app.TargetFrameRate(), 60);
    EXPECT_TRUE(app.ScreenNeverSleeps());
    EXPECT_FALSE(app.TouchesAsMouse());
  }
}

TEST(StartupChainTest, AConsentRegionWaitsOnThePopupUntilBothBoxesAreTickedAndAccepted) {
  Startup s("DE");
  s.Run(60);
  Popup::PopupGDPR* popup = s.Consent();
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(s.Loaded(kGame));
  EXPECT_FALSE(Framework::ZarvoFramework::IsConfigFetched());
  EXPECT_EQ(popup->headerText->GetText(), "Welcome to Pressmora!");
  Image* face = popup->okButton->gameObject()->GetComponent<Image>();
  EXPECT_EQ(face->GetSprite(), popup->buttonDisabledSprite);

  // A tap beside the panel and OK with no box or one box ticked: the popup stays, warning shown.
  s.Tap({8, 8});
  s.Run(2);
  ASSERT_EQ(s.Consent(), popup);
  EXPECT_FALSE(popup->warningText->IsActiveInHierarchy());
  s.Press(FrameworkPopupBuilder::kAcceptButton);
  EXPECT_TRUE(popup->warningText->IsActiveInHierarchy());
  s.Press(FrameworkPopupBuilder::kOverFifteenToggle);
  s.Press(FrameworkPopupBuilder::kAcceptButton);
  ASSERT_EQ(s.Consent(), popup);
  EXPECT_TRUE(popup->isOverFifteen);
  EXPECT_FALSE(popup->isConsentGiven);

  // Both ticked: OK is lit and the warning goes; unticking one dims OK again.
  s.Press(FrameworkPopupBuilder::kConsentToggle);
  EXPECT_EQ(face->GetSprite(), popup->buttonEnabledSprite);
  EXPECT_FALSE(popup->warningText->IsActiveInHierarchy());
  s.Press(FrameworkPopupBuilder::kOverFifteenToggle);
  EXPECT_EQ(face->GetSprite(), popup->buttonDisabledSprite);
  s.Press(FrameworkPopupBuilder::kOverFifteenToggle);
  s.Run(30);
  EXPECT_FALSE(s.Loaded(kGame));
  EXPECT_EQ(s.Store().GetInt(kConsentKey, 1), 1);

  s.Press(FrameworkPopupBuilder::kAcceptButton);
  EXPECT_EQ(s.Consent(), nullptr);
  EXPECT_EQ(s.Store().GetInt(kConsentKey, 1), 0);
  EXPECT_TRUE(Framework::ZarvoFramework::IsConfigFetched());
  EXPECT_TRUE(s.Loaded(kGame));
  EXPECT_FALSE(s.Loaded(pressmora::SplashScene::kName));
  EXPECT_EQ(s.Count<Popup::PopupManager>(), 1);
}

TEST(StartupChainTest, ConsentGivenOnceIsNotAskedAgain) {
  Startup s("DE", [](KeyValueStore& store) {
    GameSceneWorld::OwnFirstProducts(store);
    store.SetInt(kConsentKey, 0);
  });
  s.Run(1);
  EXPECT_EQ(s.Consent(), nullptr);
  EXPECT_TRUE(s.Loaded(kGame));
}

TEST(StartupChainTest, ThePrivacyPolicyLinkOpensThePublishersPage) {
  Startup s("GB");
  s.Run(30);
  ASSERT_NE(s.Consent(), nullptr);
  UrlOpener& opener = s.w.Service<UrlOpener>();
  s.Press(FrameworkPopupBuilder::kPrivacyPolicyLink);
  EXPECT_EQ(opener.OpenCount(), 1);
  EXPECT_EQ(opener.LastUrl(), Framework::ZarvoFramework::Settings().PrivacyPolicyUrl);
  // The rest of the text is no link.
  s.Tap(s.CentreOf("PopupGDPR/Content/Panel/Header"));
  s.Run(2);
  EXPECT_EQ(opener.OpenCount(), 1);
  EXPECT_NE(s.Consent(), nullptr);
}

// The game scene on its own, a player of the given stored level.
struct Rated : GameSceneWorld {
  explicit Rated(int level)
      : GameSceneWorld([level](KeyValueStore& store) {
          OwnFirstProducts(store);
          store.SetInt("UserLevel", level);
        }) {}
  PopupRating* Prompt() { return w.FindObjectOfType<PopupRating>(); }
  void RequestFromLevelUp() { w.FindObjectOfType<Economy::LevelManager>(true)->OnRatingCheckRequested.Raise(); }
  void RequestFromUpgrade() { w.FindObjectOfType<Economy::MachineUpgradeMarket>(true)->OnRatingCheckRequested.Raise(); }
  void RunUntil(double seconds) {
    while (Time::GameTime() < seconds) Run(60);
  }
};

// The rules are the rating manager's; here the game's popup is the prompt they show.
TEST(StartupChainTest, TheRatingRequestsOfPlayShowTheRatingPopupWhoseOkOpensTheStorePage) {
  Rated r(3);
  r.RunUntil(201);
  r.RequestFromLevelUp();
  r.Run(20);
  ASSERT_NE(r.Prompt(), nullptr);
  r.Press(FrameworkPopupBuilder::kNoThanksButton);
  r.Run(2);
  EXPECT_EQ(r.Prompt(), nullptr);
  const UrlOpener& opener = r.w.Service<UrlOpener>();
  EXPECT_EQ(opener.OpenCount(), 0);

  r.RunUntil(402);
  r.RequestFromUpgrade();
  r.Run(20);
  ASSERT_NE(r.Prompt(), nullptr);
  r.Press(FrameworkPopupBuilder::kRateButton);
  r.Run(2);
  EXPECT_EQ(r.Prompt(), nullptr);
  EXPECT_EQ(opener.OpenCount(), 1);
  EXPECT_EQ(opener.LastUrl(), Rating::ReviewManager::StoreAddress());
  EXPECT_EQ(r.w.Service<KeyValueStore>().GetInt(Rating::ReviewManager::RatedKey, 0), 1);
}

}  // namespace
