// The factory scene end to end: it builds from the shipped data, products ride the belt,
// a tap strokes the press, and crushed products pay money and 0.3 times as much experience;
// the special product glows on the line; the game manager gets the scene's background,
// offline pass and notification panel.
//
// Set PRESSMORA_SCENE_SHOTS to a folder to get pictures of what these tests look at.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>

#include "bonus/OfflineEarningsHandler.h"
#include "economy/UserDataManager.h"
#include "engine/app/AppContext.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Fonts.h"
#include "engine/render/Graphics.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/Factory.h"
#include "game/FactoryManager.h"
#include "game/GameManager.h"
#include "game/IdleProduct.h"
#include "game/SpecialProduct.h"
#include "game/machines/MachineMoving.h"
#include "scenes/GameScene.h"
#include "scenes/HudBuilder.h"
#include "scenes/Scenes.h"
#include "support/FlickFeeder.h"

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

// A UI object under the canvas, shown or hidden.
GameObject* Ui(Game& g, const char* path) {
  Transform* t = g.w.Find("Canvas")->transform()->Find(path);
  return t ? t->gameObject() : nullptr;
}
// A UI object's rect in canvas units (origin bottom left).
Rect CanvasRect(const GameObject* go) {
  Vec2 c[4];
  go->GetComponent<RectTransform>()->GetWorldCorners(c);
  return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
}
bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST(GameSceneTest, AStoredBackgroundColourShowsAPlainPanelInsteadOfTheWalls) {
  // Between the window and the press's left pillar on floor 0: wall and nothing else.
  const Vec3 wallSpot{-1.9f, 1.5f, 0};
  const Color camera{0.2f, 0.23f, 0.3f, 1};  // what a see-through panel shows
  struct Case {
    const char* stored;  // null: no colour stored
    Color pixel;
    const char* shot;
  };
  const Case cases[] = {
      {"FF000080", {0.5f + 0.5f * camera.r, 0.5f * camera.g, 0.5f * camera.b, 1}, "background_red"},
      {"not a colour", camera, "background_clear"},
      {nullptr, {}, "background_walls"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? c.stored : "none");
    Game g([&](KeyValueStore& store) {
      if (c.stored) store.SetString(GameManager::BgColorKey, c.stored);
    });
    g.Run(2);
    GameManager* game = GameManager::Instance();
    ASSERT_EQ(game->backgroundImages.size(), FactoryManager::Instance()->factories.size());
    for (const auto& wall : game->backgroundImages) {
      ASSERT_TRUE(wall);
      EXPECT_EQ(wall->IsActiveSelf(), c.stored == nullptr);
    }
    ASSERT_TRUE(game->backgroundJustColorPanel);
    EXPECT_EQ(game->backgroundJustColorPanel->IsActiveSelf(), c.stored != nullptr);
    ASSERT_TRUE(game->offlineEarnings);
    EXPECT_EQ(game->offlineEarnings->Passes(), 1);  // the pass ran at start, once

    g.Shot(c.shot);
    Graphics& graphics = g.w.Service<Graphics>();
    graphics.SetDrawEveryFrame(true);
    g.Run(1);
    const Vec3 at = Camera::Main()->WorldToScreenPoint(wallSpot);
    const Color got = graphics.ReadPixel(static_cast<int>(at.x), graphics.Height() - static_cast<int>(at.y));
    if (!c.stored) {
      EXPECT_GT(std::fabs(got.r - camera.r) + std::fabs(got.g - camera.g) + std::fabs(got.b - camera.b), 0.1f);
      continue;
    }
    EXPECT_NEAR(got.r, c.pixel.r, 0.02f);
    EXPECT_NEAR(got.g, c.pixel.g, 0.02f);
    EXPECT_NEAR(got.b, c.pixel.b, 0.02f);
  }
}

TEST(GameSceneTest, ANewFloorsAnnouncementSlidesTheNotificationPanelOnScreenUntilAFlickDown) {
  Game g([](KeyValueStore& store) { store.SetInt("UserLevel", 7); });  // floor 1 wants level 8
  auto* flicks = g.w.CreateGameObject("Flicks")->AddComponent<test_support::FlickFeeder>();
  g.Run(2);
  GameObject* panel = Ui(g, "Hud/NotificationPanel");
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->IsActiveSelf());

  UserDataManager::Instance()->SetCurrentLevel(8);
  g.Run(70);  // the slide takes a second
  ASSERT_TRUE(panel->IsActiveInHierarchy());
  EXPECT_FLOAT_EQ(panel->GetComponent<RectTransform>()->GetAnchoredPosition().y, pressmora::HudBuilder::kNotificationShownY);
  EXPECT_TRUE(Ui(g, "Hud/SwipeHint")->IsActiveSelf());
  const Vec2 canvas = g.w.Find("Canvas")->GetComponent<Canvas>()->GetSize();
  const Rect shown = CanvasRect(panel);
  EXPECT_GE(shown.x, 0);
  EXPECT_GE(shown.y, 0);
  EXPECT_LE(shown.x + shown.w, canvas.x);
  EXPECT_LE(shown.y + shown.h, canvas.y);
  for (const char* neighbour : {"Hud/GeneralManager", "Hud/OperatorIcon", "Hud/LevelBar"}) {
    SCOPED_TRACE(neighbour);
    EXPECT_FALSE(Overlap(shown, CanvasRect(Ui(g, neighbour))));
  }
  g.Shot("notification_panel");

  flicks->down = true;
  g.Run(70);
  EXPECT_FALSE(panel->IsActiveSelf());
  EXPECT_FALSE(Ui(g, "Hud/SwipeHint")->IsActiveSelf());
  // Hidden above the top edge, so its slide in starts off screen.
  EXPECT_GE(CanvasRect(panel).y, canvas.y);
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
