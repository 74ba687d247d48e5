// Steady play with the back-ends alive must not allocate: a video playing on its overlay
// (drawn every frame, its countdown ticking), an idle outbox with a collector set, the
// main-thread hand-off drained every frame.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/SpriteLibrary.h"
#include "engine/services/LocalAnalytics.h"
#include "engine/services/LocalVideoAds.h"
#include "engine/services/MainThreadQueue.h"
#include "engine/services/VideoAdOverlay.h"
#include "engine/ui/UiFixture.h"
#include "support/AllocationCounter.h"

using namespace engine;

namespace {

TEST(ServicesSteadyStateTest, APlayingVideoAndAnIdleOutboxDoNotAllocate) {
  ui_test::UiWorld ui(540, 960);
  ASSERT_TRUE(ui.world.Service<SpriteLibrary>().LoadDirectory(PRESSMORA_BUILD_DIR "/assets"));
  ui.world.Service<MainThreadQueue>();
  const auto dir = std::filesystem::temp_directory_path() / ("services_steady_" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  LocalAnalytics::Settings a;
  a.journalPath = (dir / "e.jsonl").string();
  a.queuePath = (dir / "e.db").string();
  a.upload.url = "http://127.0.0.1:9/collect";
  LocalAnalytics analytics(ui.world, a);

  LocalVideoAds::Settings s;
  s.videoSeconds = 30;
  LocalVideoAds ads(ui.world, s);
  ads.Initialize("init");
  ui.Frame(40);
  ads.Load("unit");
  ui.Frame(70);
  ads.Show("unit");
  ui.Frame(70);  // the first second: the countdown's texts and the clip's meshes are made

  const long before = gAllocations;
  ui.Frame(150);  // two and a half seconds more, the countdown changing twice
  EXPECT_EQ(gAllocations - before, 0);
  EXPECT_TRUE(ads.IsShowing());
  EXPECT_LE(ads.Overlay()->ShownSeconds(), 27);
  std::filesystem::remove_all(dir);
}

}  // namespace
