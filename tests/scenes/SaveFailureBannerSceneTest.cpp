#include <gtest/gtest.h>

#include <string>

#include "GameSceneFixture.h"
#include "engine/store/StoreFixture.h"
#include "engine/ui/Label.h"
#include "views/SaveFailureBanner.h"

namespace {

using scene_test::GameSceneWorld;
using ZarvoGames::SaveFailureBanner;

TEST(SaveFailureBannerTest, NamesTheReasonOnce) {
  EXPECT_EQ(SaveFailureBanner::Message("saving failed: disk I/O error"), "Saving failed: disk I/O error. Retrying...");
  EXPECT_EQ(SaveFailureBanner::Message("saving failed: database or disk is full."),
            "Saving failed: database or disk is full. Retrying...");
  EXPECT_EQ(SaveFailureBanner::Message(""), "Saving failed: unknown error. Retrying...");
}

// The game screen on a save whose commits fail (a disk with no room left): the player is told
// on screen while it lasts, plays on under the banner, and the banner goes once saving works.
TEST(SaveFailureBannerSceneTest, ShowsWhileSavingFailsAndGoesWhenItWorksAgain) {
  namespace fs = std::filesystem;
  const std::string dir = ::testing::TempDir() + "/banner-save";
  fs::remove_all(dir);
  GameSceneWorld g([&](engine::KeyValueStore& store) {
    std::string error;
    ASSERT_TRUE(store.Open(dir + "/save.db", error)) << error;
    GameSceneWorld::OwnFirstProducts(store);
  });
  engine::KeyValueStore& store = g.w.Service<engine::KeyValueStore>();
  engine::GameObject* banner = g.w.Find("SaveFailureBanner");
  ASSERT_NE(banner, nullptr);
  engine::GameObject* panel = banner->transform()->Find("Panel")->gameObject();
  g.Run(30);
  EXPECT_FALSE(panel->IsActiveSelf());

  testing::internal::CaptureStderr();
  {
    store_test::FileSizeCap cap(0);  // not a byte more
    store.SetString("Filler", std::string(200 * 1024, 'x'));
    g.Run(2);
    ASSERT_TRUE(store.IsSaveFailing());
    EXPECT_TRUE(panel->IsActiveSelf());
    const std::string shown = panel->GetComponentInChildren<engine::Label>()->GetText();
    EXPECT_EQ(shown, SaveFailureBanner::Message(store.GetSaveFailure()));
    EXPECT_TRUE(shown.starts_with("Saving failed: ") && shown.ends_with(". Retrying...")) << shown;
    EXPECT_EQ(shown.find("not an error"), std::string::npos) << shown;
    // Play goes on under it: a tap on the line still reaches the game.
    const double money = store.ReadNumber("CurrencyKey", 0).value;
    for (int i = 0; i < 20; ++i) {
      g.Tap();
      g.Run(15);
    }
    EXPECT_GT(store.ReadNumber("CurrencyKey", 0).value, money);
    EXPECT_TRUE(panel->IsActiveSelf());  // still failing through the retries
  }
  g.Run(static_cast<int>(engine::KeyValueStore::kRetrySeconds * 60) + 2);
  testing::internal::GetCapturedStderr();
  EXPECT_FALSE(store.IsSaveFailing());
  EXPECT_FALSE(panel->IsActiveSelf());
  store.OpenInMemory();
  fs::remove_all(dir);
}

}  // namespace
