// The factory scene end to end: it builds from the shipped data, products ride the belt,
// a tap strokes the press, and crushed products pay money and 0.3 times as much experience;
// the special product glows on the line.
//
// Set PRESSMORA_SCENE_SHOTS to a folder to get pictures of what these tests look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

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
#include "game/GameManager.h"
#include "game/IdleProduct.h"
#include "game/SpecialProduct.h"
#include "game/machines/MachineMoving.h"
#include "scenes/GameScene.h"
#include "scenes/Scenes.h"

using namespace engine;
using namespace ZarvoGames;

namespace {


struct Game {
  World w;
  // The game on a fresh save that owns the egg and the burger; seed adds to the save.
  explicit Game(const std::function<void(KeyValueStore&)>& seed = {}) {
    EXPECT_TRUE(w.Service<Graphics>().Init({true, 540, 960, "t"}));
    w.Service<Input>().SetOutputHeight(960);
    w.Service<AppContext>().dataDir = PRESSMORA_SOURCE_DIR "/data";
    w.Service<Fonts>().SetAssetDirectory(PRESSMORA_ASSET_DIR);
    EXPECT_TRUE(w.Service<SpriteLibrary>().LoadDirectory(PRESSMORA_ASSET_DIR));
    KeyValueStore& store = w.Service<KeyValueStore>();
    store.SetInt("EggKey", 0);
    store.SetInt("BurgerKey", 0);
    if (seed) seed(store);
    std::string error;
    EXPECT_TRUE(pressmora::GameScene::LoadData(w, error)) << error;
    pressmora::Scenes::RegisterAll(w);
    EXPECT_TRUE(w.Scenes().Load(pressmora::GameScene::kName));
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) w.Frame(1 / 60.0f);
  }
  // A picture of the next frame in PRESSMORA_SCENE_SHOTS, when it is set.
  void Shot(const char* name) {
    if (const char* dir = std::getenv("PRESSMORA_SCENE_SHOTS")) {
      w.Service<Graphics>().RequestScreenshot(std::string(dir) + "/" + name + ".png");
      Run(1);
    }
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

// The special product on floor 0's line, or null.
SpecialProduct* SpecialOnTheLine() {
  for (const auto& product : FactoryManager::Instance()->factories[0]->SpawnedProducts)
    if (product)
      if (auto* special = product->gameObject()->GetComponent<SpecialProduct>()) return special;
  return nullptr;
}

TEST(GameSceneTest, TheSpecialProductGlowsAndSparklesEachTimeItComesOnTheLine) {
  Game g;
  g.Run(30);
  SpecialProduct* first = nullptr;
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    GameManager::Instance()->SpecialProductSpawn();
    g.Run(10);
    SpecialProduct* special = SpecialOnTheLine();
    ASSERT_NE(special, nullptr);
    if (round == 0) first = special;
    EXPECT_EQ(special, first);  // the same pooled bag, so the second round is a re-activation
    for (ParticleSystem* ps : {special->glowParticle.Get(), special->sparkleParticle.Get()}) {
      ASSERT_NE(ps, nullptr);
      EXPECT_TRUE(ps->IsEmitting());
      EXPECT_GT(ps->ParticleCount(), 0);
    }
    if (round == 0) {
      // On screen, a little before the press.
      while (special->transform()->GetPosition().x < -1.2f) g.Run(1);
      g.Shot("special_product");
    }
    special->gameObject()->GetComponent<IdleProduct>()->Deactivate();
    g.Run(1);
    EXPECT_EQ(special->glowParticle->ParticleCount(), 0);
  }
}

}  // namespace
