// The game scene as the game builds it, from the shipped data, on a 540 x 960 headless screen.
// A test seeds the store before the scene loads, then plays it with touches in screen pixels
// (origin top left, as a window reports them).
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/app/AppContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Fonts.h"
#include "engine/render/Graphics.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Canvas.h"
#include "scenes/GameScene.h"
#include "scenes/Scenes.h"

namespace scene_test {

struct GameSceneWorld {
  static constexpr int kWidth = 540, kHeight = 960;
  engine::World w;
  int width, height;

  // A normal start: the first scene, which goes on through the splash and the start-up chain.
  struct Start {
    const char* scene = pressmora::GameScene::kName;
    std::string region;  // the device's, as --region gives it
    // Runs once the data is loaded and the back-ends configured, before the scene is made
    // (fakes of the back-ends go in there).
    std::function<void(engine::World&)> beforeScene;
  };

  // By default the first two products are owned and nothing else is stored.
  explicit GameSceneWorld(const std::function<void(engine::KeyValueStore&)>& seed = OwnFirstProducts,
                          int widthParam = kWidth, int heightParam = kHeight,
                          const std::string& dataDir = PRESSMORA_SOURCE_DIR "/data")
      : GameSceneWorld(Start{}, seed, widthParam, heightParam, dataDir) {}

  GameSceneWorld(const Start& start, const std::function<void(engine::KeyValueStore&)>& seed,
                 int widthParam = kWidth, int heightParam = kHeight,
                 const std::string& dataDir = PRESSMORA_SOURCE_DIR "/data")
      : width(widthParam), height(heightParam) {
    using namespace engine;
    EXPECT_TRUE(w.Service<Graphics>().Init({true, width, height, "t"}));
    w.Service<Input>().SetOutputHeight(height);
    w.Service<AppContext>().dataDir = dataDir;
    w.Service<AppContext>().region = start.region;
    w.Service<Fonts>().SetAssetDirectory(PRESSMORA_ASSET_DIR);
    EXPECT_TRUE(w.Service<SpriteLibrary>().LoadDirectory(PRESSMORA_ASSET_DIR));
    seed(w.Service<KeyValueStore>());
    std::string error;
    EXPECT_TRUE(pressmora::GameScene::LoadData(w, error)) << error;
    if (start.beforeScene) start.beforeScene(w);
    pressmora::Scenes::RegisterAll(w);
    EXPECT_TRUE(w.Scenes().Load(start.scene));
  }
  static void OwnFirstProducts(engine::KeyValueStore& store) {
    store.SetInt("EggKey", 0);
    store.SetInt("BurgerKey", 0);
  }

  void Run(int frames) {
    for (int i = 0; i < frames; ++i) w.Frame(1 / 60.0f);
  }
  engine::Input& In() { return w.Service<engine::Input>(); }
  // A touch down and up in one frame, on the play field unless told otherwise.
  void Tap(engine::Vec2 at = {270, 450}) {
    In().FeedPointerDown(0, at);
    In().FeedPointerUp(0, at);
  }
  // A vertical swipe of dy pixels (positive: the finger moves down) over six frames, then
  // lifted; runs the frames.
  void Swipe(engine::Vec2 from, float dy) {
    In().FeedPointerDown(0, from);
    Run(1);
    for (int i = 1; i <= 6; ++i) {
      In().FeedPointerMove(0, {from.x, from.y + dy * static_cast<float>(i) / 6});
      Run(1);
    }
    In().FeedPointerUp(0, {from.x, from.y + dy});
    Run(1);
  }
  // The screen centre of a UI object (origin top left), as a script's press finds it.
  engine::Vec2 CentreOf(const char* path) {
    engine::Vec2 c;
    engine::GameObject* go = w.Find(path);
    EXPECT_TRUE(go && engine::Canvas::UiScreenCenter(go, c)) << path;
    return {c.x, static_cast<float>(height) - c.y};
  }
  void Press(const char* path) { Tap(CentreOf(path)); }
};

}  // namespace scene_test
