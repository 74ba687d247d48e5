/*
 * Plays the game scene at a stored level and checks when a rating request leads to a prompt. The
 * fixture puts a counting fake in the nag manager's place for the prompt, then the tests raise the
 * two request events between stretches of simulated frames. Results are read from the fake's
 * counter and from the keys left in the store, so the order of waits and requests is what each
 * test is about.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/system/UrlOpener.h"
#include "framework/ZarvoFramework.h"
#include "framework/ZarvoFrameworkSettings.h"
#include "framework/rating/RatingPrompt.h"
#include "framework/rating/ReviewManager.h"
#include "framework/rating/ReviewNagManager.h"
#include "model/economy/LevelManager.h"
#include "scenes/GameSceneFixture.h"
#include "views/economy/MachineUpgradeMarket.h"

using ZarvoGames::Rating::ReviewManager;
using ZarvoGames::Rating::ReviewNagManager;

namespace {

struct CountingPrompt : ZarvoGames::Rating::RatingPrompt {
  bool available = true;
  int shown = 0;
  // Kept instead of called, so a test chooses when the player accepts; it is empty until the first
  // Show.
  std::function<void()> ok;
  bool IsAvailable() const override { return available; }
  void Show(std::function<void()> onOk) override {
    ++shown;
    ok = std::move(onOk);
  }
};

struct RatingScene {
  scene_test::GameSceneWorld scene;
  std::shared_ptr<CountingPrompt> prompt = std::make_shared<CountingPrompt>();

  explicit RatingScene(int storedLevel)
      : scene([storedLevel](engine::KeyValueStore& store) {
          scene_test::GameSceneWorld::OwnFirstProducts(store);
          store.SetInt("UserLevel", storedLevel);
        }) {
    // The manager is reached only after the scene member has loaded; the null check is needed
    // because EXPECT_NE lets the constructor go on.
    ReviewNagManager* nag = ReviewNagManager::Instance();
    EXPECT_NE(nag, nullptr);
    if (nag) nag->ratingPrompt = prompt;
    scene.Run(1);
  }
  // Adding 0.5 rounds to the nearest frame, as the cast truncates: 199 s gives 11940 frames.
  void RunSeconds(float s) { scene.Run(static_cast<int>(s * 60 + 0.5f)); }
  // The -1 default tells a key never written from a stored 0.
  int Store(const char* key) { return scene.w.Service<engine::KeyValueStore>().GetInt(key, -1); }
  // The two moments of play that ask, as the scene raises them.
  void UpgradeTapped() { scene.w.FindObjectOfType<ZarvoGames::Economy::MachineUpgradeMarket>(true)->OnRatingCheckRequested.Raise(); }
  void LevelUpPaid() { ZarvoGames::Economy::LevelManager::Instance()->OnRatingCheckRequested.Raise(); }
};

TEST(RatingPromptTest, AsksFromLevelThreeAtMostEvery200SecondsUntilThePlayerRates) {
  RatingScene r(3);
  r.UpgradeTapped();
  r.RunSeconds(199);
  r.LevelUpPaid();
  EXPECT_EQ(r.prompt->shown, 0);  // inside the first 200 s of the run: neither counted nor shown
  EXPECT_EQ(r.Store(ReviewManager::WaitCountKey), -1);

  r.RunSeconds(2);
  r.UpgradeTapped();
  EXPECT_EQ(r.prompt->shown, 1);
  EXPECT_EQ(r.Store(ReviewManager::InitialPopupShownKey), 1);
  EXPECT_EQ(r.Store(ReviewManager::WaitCountKey), 0);
  r.RunSeconds(150);
  r.UpgradeTapped();  // declined; the window restarts from the prompt
  r.LevelUpPaid();
  EXPECT_EQ(r.prompt->shown, 1);
  // 150 + 51 = 201 s since the first prompt, just past the window.
  r.RunSeconds(51);
  r.LevelUpPaid();
  EXPECT_EQ(r.prompt->shown, 2);

  // OK opens the store page and ends the asking; later requests only count.
  r.prompt->ok();
  EXPECT_EQ(r.Store(ReviewManager::RatedKey), 1);
  const engine::UrlOpener& opener = r.scene.w.Service<engine::UrlOpener>();
  EXPECT_EQ(opener.OpenCount(), 1);
  EXPECT_TRUE(engine::UrlOpener::IsWebAddress(opener.LastUrl())) << opener.LastUrl();
  EXPECT_NE(opener.LastUrl().find(ZarvoGames::Framework::ZarvoFramework::Settings().ApplicationId), std::string::npos);
  for (int i = 0; i < 2; ++i) {
    r.RunSeconds(201);
    r.UpgradeTapped();
  }
  EXPECT_EQ(r.prompt->shown, 2);
  EXPECT_EQ(r.Store(ReviewManager::WaitCountKey), 2);
}

TEST(RatingPromptTest, NeverAsksAtLevelTwoOrWithoutAPopup) {
  {
    // The inner block destroys this scene before the next one is built.
    RatingScene r(2);
    for (int i = 0; i < 3; ++i) {
      r.RunSeconds(201);
      r.UpgradeTapped();
    }
    EXPECT_EQ(r.prompt->shown, 0);
  }
  RatingScene r(5);
  r.prompt->available = false;
  r.RunSeconds(201);
  r.LevelUpPaid();
  EXPECT_EQ(r.prompt->shown, 0);
  EXPECT_EQ(r.Store(ReviewManager::WaitCountKey), 1);  // counted, nothing else
  EXPECT_EQ(r.Store(ReviewManager::InitialPopupShownKey), -1);
}

}  // namespace
