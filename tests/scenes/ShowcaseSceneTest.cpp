// The showcase is the engine's end-to-end check: it builds from real assets and data, runs
// its physics, tweens, particles, UI and sounds, reacts to a press, and once warm a frame
// (drawn) does not touch the heap.
#include <gtest/gtest.h>

#include "engine/app/AppContext.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Fonts.h"
#include "engine/render/Graphics.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Canvas.h"
#include "scenes/Scenes.h"
#include "scenes/ShowcaseConveyor.h"
#include "support/AllocationCount.h"

using namespace engine;

namespace {

struct Showcase {
  World w;
  Graphics& g = w.Service<Graphics>();
  Showcase() {
    EXPECT_TRUE(g.Init({true, 540, 960, "t"}));
    w.Service<Input>().SetOutputHeight(960);
    w.Service<AppContext>().dataDir = PRESSMORA_SOURCE_DIR "/data";
    w.Service<Fonts>().SetAssetDirectory(PRESSMORA_ASSET_DIR);
    EXPECT_TRUE(w.Service<SpriteLibrary>().LoadDirectory(PRESSMORA_ASSET_DIR));
    pressmora::Scenes::RegisterAll(w);
    EXPECT_TRUE(w.Scenes().Load("showcase"));
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) w.Frame(1 / 60.0f);
  }
};

TEST(ShowcaseSceneTest, CratesRideTheBeltAndAPressCountsATap) {
  Showcase s;
  s.Run(6 * 60);
  KeyValueStore& store = s.w.Service<KeyValueStore>();
  EXPECT_GE(store.GetInt("Showcase.Crushed"), 2);  // carried to the end by the belt alone

  Vec2 p;
  ASSERT_TRUE(Canvas::UiScreenCenter(s.w.Find("Canvas/TapButton"), p));
  Input& in = s.w.Service<Input>();
  in.FeedPointerDown(0, {p.x, 960 - p.y});
  in.FeedPointerUp(0, {p.x, 960 - p.y});
  s.Run(3);
  EXPECT_EQ(store.GetInt("Showcase.Taps"), 1);
}

TEST(ShowcaseSceneTest, AWarmFrameAllocatesNothing) {
  Showcase s;
  s.g.SetDrawEveryFrame(true);
  if (auto* c = s.w.FindObjectOfType<pressmora::ShowcaseConveyor>()) c->spawnEvery = 1e9f;
  s.Run(150);
  gAllocations = 0;
  s.Run(60);
  EXPECT_EQ(gAllocations, 0);
}

}  // namespace
