// The game scene's wiring, through the real builders: the special product glows on the line;
// the game manager gets the scene's background, offline pass and notification panel; money
// texts and sparkles draw over the widgets they cross or belong to, and the floor buttons keep
// clear of the machines.
//
// Set PRESSMORA_SCENE_SHOTS to a folder to get pictures of what these tests look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "GameSceneFixture.h"
#include "model/bonus/OfflineEarningsHandler.h"
#include "common/ObjectPooler.h"
#include "model/economy/UserDataManager.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/particles/ParticleGraphic.h"
#include "engine/render/Camera.h"
#include "engine/render/Fonts.h"
#include "engine/render/Graphics.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/WorldLayerView.h"
#include "simulation/Factory.h"
#include "simulation/FactoryManager.h"
#include "simulation/GameManager.h"
#include "simulation/IdleProduct.h"
#include "simulation/BonusProductGlow.h"
#include "simulation/effects/MoneyGained.h"
#include "simulation/MachineMoving.h"
#include "scenes/HudBuilder.h"
#include "support/FlickFeeder.h"

using namespace engine;
using namespace ZarvoGames;

namespace {

// The game on a fresh save that owns the egg and the burger; seed adds to the save.
struct Game : scene_test::GameSceneWorld {
  explicit Game(const std::function<void(KeyValueStore&)>& seed = {}, int widthParam = kWidth,
                int heightParam = kHeight)
      : GameSceneWorld(
            [&seed](KeyValueStore& store) {
              OwnFirstProducts(store);
              if (seed) seed(store);
            },
            widthParam, heightParam) {}
  // A picture of the next frame in PRESSMORA_SCENE_SHOTS, when it is set.
  void Shot(const char* name) {
    if (const char* dir = std::getenv("PRESSMORA_SCENE_SHOTS")) {
      w.Service<Graphics>().RequestScreenshot(std::string(dir) + "/" + name + ".png");
      Run(1);
    }
  }
};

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

TEST(SceneWiringTest, AStoredBackgroundColourShowsAPlainPanelInsteadOfTheWalls) {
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
    // The offline pass ran at start (it wrote the seconds it counted).
    EXPECT_TRUE(g.w.Service<KeyValueStore>().HasKey(Bonus::OfflineEarningsHandler::UnpaidSecondsKey));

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

TEST(SceneWiringTest, ANewFloorsAnnouncementSlidesTheNotificationPanelOnScreenUntilAFlickDown) {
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
  for (const char* neighbour : {"Hud/GeneralManager", "Hud/OperatorIcon", "Hud/TopMenu/LevelBar"}) {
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

// Where the canvas draws a UI object: its place in a walk of the tree, parents before children,
// earlier siblings before later ones; -1 if it is not under the canvas.
int DrawOrder(Game& g, const GameObject* target) {
  int n = 0, found = -1;
  std::function<void(const Transform*)> walk = [&](const Transform* t) {
    if (t->gameObject() == target) found = n;
    ++n;
    for (const Transform* child : t->Children()) walk(child);
  };
  walk(g.w.Find("Canvas")->transform());
  return found;
}

// Floor 1's button: the last in the column, whose top button is the highest floor.
GameObject* FirstFloorButton(Game& g) {
  const Transform* column = Ui(g, "Hud/FloorColumn")->transform();
  return column->GetChild(column->GetChildCount() - 1)->gameObject();
}

TEST(SceneWiringTest, MoneyTextsFloatOverTheFloorButtonsAndUnderTheMarketAndPopups) {
  Game g;
  g.Run(5);
  auto* text = ObjectPooler::Instance()->GetPooledObject<MoneyGained>();
  ASSERT_NE(text, nullptr);
  GameObject* view = Ui(g, "WorldOverHud");
  ASSERT_NE(view, nullptr);
  const uint32_t layer = 1u << text->gameObject()->GetLayer();
  EXPECT_NE(view->GetComponent<WorldLayerView>()->GetLayerMask() & layer, 0u);
  EXPECT_EQ(Camera::Main()->GetCullingMask() & layer, 0u);  // drawn once, by the view
  EXPECT_GT(DrawOrder(g, view), DrawOrder(g, Ui(g, "Hud/FloorColumn")));
  EXPECT_LT(DrawOrder(g, view), DrawOrder(g, Ui(g, "MarketPanel")));
  EXPECT_LT(DrawOrder(g, view), DrawOrder(g, Ui(g, "Popups")));

  // A text shown right on floor 1's button changes what the button's face shows.
  GameObject* button = FirstFloorButton(g);
  Vec2 centre;
  ASSERT_TRUE(Canvas::UiScreenCenter(button, centre));
  Graphics& graphics = g.w.Service<Graphics>();
  graphics.SetDrawEveryFrame(true);
  auto face = [&] {
    std::vector<Color> pixels;
    for (int dy = -8; dy <= 8; dy += 2)
      for (int dx = -8; dx <= 8; dx += 2)
        pixels.push_back(graphics.ReadPixel(static_cast<int>(centre.x) + dx, graphics.Height() - static_cast<int>(centre.y) + dy));
    return pixels;
  };
  g.Run(1);
  const std::vector<Color> before = face();
  const Vec3 at = Camera::Main()->ScreenToWorldPoint({centre.x, centre.y, 10});
  text->ShowAlt(8888888, {at.x, at.y, 0});
  g.Run(1);
  const std::vector<Color> after = face();
  int changed = 0;
  for (size_t i = 0; i < before.size(); ++i)
    changed += std::fabs(before[i].r - after[i].r) + std::fabs(before[i].g - after[i].g) + std::fabs(before[i].b - after[i].b) > 0.15f;
  EXPECT_GT(changed, static_cast<int>(before.size()) / 4);
  g.Shot("money_over_button");
}

TEST(SceneWiringTest, SparklesDrawOverTheButtonTheyBelongTo) {
  Game g([](KeyValueStore& store) { store.SetString("CurrExp", "1000"); });  // a full bar: the level-up button is lit
  g.Run(2);
  struct Case {
    const char* sparkles;
    const char* owner;
  };
  const Case cases[] = {{"Hud/OperatorSparkles", "Hud/OperatorIcon"}, {"Hud/TopMenu/LevelBar/LevelUpSparkles", "Hud/TopMenu/LevelBar/LevelUpButton"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sparkles);
    GameObject* sparkles = Ui(g, c.sparkles);
    ASSERT_NE(sparkles, nullptr);
    ASSERT_NE(sparkles->GetComponent<ParticleGraphic>(), nullptr);
    EXPECT_FALSE(sparkles->GetComponent<ParticleSystem>()->IsDrawnByCameras());
    EXPECT_GT(DrawOrder(g, sparkles), DrawOrder(g, Ui(g, c.owner)));
    // Centred on the owner, whatever the screen's shape.
    Vec2 at, owner;
    ASSERT_TRUE(Canvas::UiScreenCenter(sparkles, at));
    ASSERT_TRUE(Canvas::UiScreenCenter(Ui(g, c.owner), owner));
    EXPECT_NEAR(at.x, owner.x, 1);
    EXPECT_NEAR(at.y, owner.y, 1);
  }
}

TEST(SceneWiringTest, TheFloorButtonsStayClearOfEveryMachineAtPhoneAndTabletShapes) {
  const struct {
    int width, height;
  } windows[] = {{540, 960}, {540, 1170}, {720, 960}};
  for (const auto& size : windows) {
    SCOPED_TRACE(testing::Message() << size.width << "x" << size.height);
    Game g({}, size.width, size.height);
    g.Run(3);
    const Canvas* canvas = g.w.Find("Canvas")->GetComponent<Canvas>();
    float left = canvas->GetSize().x;
    const Transform* column = Ui(g, "Hud/FloorColumn")->transform();
    ASSERT_EQ(column->GetChildCount(), 4);
    for (const Transform* button : column->Children()) {
      const Rect r = CanvasRect(button->gameObject());
      left = std::min(left, r.x);
      EXPECT_LE(r.x + r.w, canvas->GetSize().x);  // wholly on screen
    }
    for (const auto& floor : FactoryManager::Instance()->factories) {
      SCOPED_TRACE(floor->FloorNumber);
      float right = -1e9f;
      std::function<void(const Transform*)> walk = [&](const Transform* t) {
        if (const auto* sr = t->gameObject()->GetComponent<SpriteRenderer>(); sr && sr->GetSprite())
          right = std::max(right, sr->GetBounds().Max().x);
        for (const Transform* child : t->Children()) walk(child);
      };
      walk(floor->GetMachine()->transform());
      const float rightOnCanvas = Camera::Main()->WorldToScreenPoint({right, 0, 0}).x / canvas->GetScale();
      EXPECT_LT(rightOnCanvas, left);
    }
  }
}

// The special product on floor 0's line, or null.
SpecialProduct* SpecialOnTheLine() {
  for (const auto& product : FactoryManager::Instance()->factories[0]->SpawnedProducts)
    if (product)
      if (auto* special = product->gameObject()->GetComponent<SpecialProduct>()) return special;
  return nullptr;
}

TEST(SceneWiringTest, TheSpecialProductGlowsAndSparklesEachTimeItComesOnTheLine) {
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
