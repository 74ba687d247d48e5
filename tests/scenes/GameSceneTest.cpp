// The factory scene end to end: it builds from the shipped data, products ride the belt,
// a tap strokes the press, and crushed products pay money and 0.3 times as much experience.
#include <gtest/gtest.h>

#include "economy/UserDataManager.h"
#include "engine/app/AppContext.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Fonts.h"
#include "engine/render/Graphics.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/store/KeyValueStore.h"
#include "game/Factory.h"
#include "game/FactoryManager.h"
#include "game/machines/MachineMoving.h"
#include "scenes/GameScene.h"
#include "scenes/Scenes.h"

using namespace engine;
using namespace ZarvoGames;

namespace {


struct Game {
  World w;
  Game() {
    EXPECT_TRUE(w.Service<Graphics>().Init({true, 540, 960, "t"}));
    w.Service<Input>().SetOutputHeight(960);
    w.Service<AppContext>().dataDir = PRESSMORA_SOURCE_DIR "/data";
    w.Service<Fonts>().SetAssetDirectory(PRESSMORA_ASSET_DIR);
    EXPECT_TRUE(w.Service<SpriteLibrary>().LoadDirectory(PRESSMORA_ASSET_DIR));
    KeyValueStore& store = w.Service<KeyValueStore>();
    store.SetInt("EggKey", 0);
    store.SetInt("BurgerKey", 0);
    std::string error;
    EXPECT_TRUE(pressmora::GameScene::LoadData(w, error)) << error;
    pressmora::Scenes::RegisterAll(w);
    EXPECT_TRUE(w.Scenes().Load(pressmora::GameScene::kName));
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) w.Frame(1 / 60.0f);
  }
  void Tap() {
    Input& in = w.Service<Input>();
    in.FeedPointerDown(0, {270, 450});
    in.FeedPointerUp(0, {270, 450});
  }
};

TEST(GameSceneTest, TappingCrushesProductsAndPaysMoneyAndExperience) {
  Game g;
  g.Run(60);
  MachineMoving* press = FactoryManager::Instance()->factories[0]->GetMachine();
  ASSERT_NE(press, nullptr);
  g.Tap();
  g.Run(2);
  EXPECT_TRUE(press->IsGoingDown());
  const double start = UserDataManager::Instance()->GetCurrentExp();
  for (int i = 0; i < 40; ++i) {
    g.Tap();
    g.Run(30);
  }
  UserDataManager* user = UserDataManager::Instance();
  ASSERT_NE(user, nullptr);
  EXPECT_GT(user->GetCurrency(), 20.0);
  EXPECT_GT(user->GetCurrentExp(), start);
  EXPECT_NEAR(user->GetCurrentExp(), (user->GetCurrency() - 20.0) * static_cast<double>(0.3f), 1e-6);
}

}  // namespace
