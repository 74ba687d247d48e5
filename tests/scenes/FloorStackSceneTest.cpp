// The stack of floors in the game scene as a player meets it: flicks at both ends of the stack
// and across a locked floor, the unlock panel that lets a flick through everywhere but on its
// button, the zoom button that leads back from a locked floor, and the queues of locked
// floors, which run from the start for the first product an unlock gives.
#include <algorithm>
#include <string>
#include <vector>

#include "GameSceneFixture.h"
#include "model/economy/MarketManager.h"
#include "model/economy/UserDataManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "simulation/Factory.h"
#include "simulation/FactoryManager.h"
#include "simulation/ProductFactory.h"

namespace {

using namespace engine;
using namespace ZarvoGames;
using scene_test::GameSceneWorld;

constexpr float kFlick = 200;  // pixels of a 540 x 960 screen; twice the flick threshold

// Flicks down from high on the play field and up from low on it; both run across the middle,
// where a locked floor's unlock panel stands, but stay clear of its button.
void Flick(GameSceneWorld& g, float dy) {
  g.Swipe({270, dy > 0 ? 150.0f : 600.0f}, dy);
  g.Run(70);  // the camera settles
}

// A save with the first product of every floor owned, or only the listed ones.
auto Stored(int unlockedUpTo, int level, const char* money,
            std::vector<const char*> owned = {"EggKey", "IceCreamKey", "ChipsKey", "PiggyBankKey"}) {
  return [=](KeyValueStore& store) {
    for (const char* key : owned) store.SetInt(key, 0);
    store.SetInt("UnlockedFactories", unlockedUpTo);
    store.SetInt("UserLevel", level);
    store.SetString("CurrencyKey", money);
    GameSceneWorld::TutorialDone(store);
  };
}

TEST(FloorStackSceneTest, AFlickPastEitherEndChangesNothingAndTapsKeepCrushing) {
  struct Case {
    const char* name;
    int unlockedUpTo;
    std::vector<float> flicks;  // finger travel: positive is downwards, to the floor above
    int target;
    size_t moves;
  };
  const Case cases[] = {
      {"PastTheBottom", 0, {-kFlick}, 0, 0},
      // The way back starts below the locked floor's panel and runs across it.
      {"ToALockedFloorAndBack", 0, {kFlick, -kFlick, -kFlick}, 0, 2},
      {"PastTheTop", 3, {kFlick, kFlick, kFlick, kFlick, kFlick}, 3, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameSceneWorld g(Stored(c.unlockedUpTo, 45, "0"));
    g.Run(30);
    FactoryManager* manager = FactoryManager::Instance();
    ASSERT_NE(manager, nullptr);
    size_t moves = 0;
    manager->OnFloorChange.Add([&](int) { ++moves; });
    for (float dy : c.flicks) Flick(g, dy);
    EXPECT_EQ(manager->TargetFloor(), c.target);
    EXPECT_EQ(moves, c.moves);
    EXPECT_FALSE(manager->IsMoving());
    EXPECT_EQ(manager->cameraTransform->GetPosition().y, manager->ActiveFactory()->transform()->GetPosition().y);

    UserDataManager* user = UserDataManager::Instance();
    const double before = user->GetCurrency();
    for (int i = 0; i < 20; ++i) {
      g.Tap();
      g.Run(30);
    }
    EXPECT_GT(user->GetCurrency(), before) << "taps crush on the floor shown";
  }
}

TEST(FloorStackSceneTest, OnALockedFloorOnlyTheUnlockButtonTakesTouches) {
  for (const bool levelReached : {false, true}) {
    SCOPED_TRACE(levelReached ? "the price button" : "the level to reach");
    GameSceneWorld g(Stored(0, levelReached ? 8 : 0, "20000"));
    g.Run(30);
    Flick(g, kFlick);
    FactoryManager* manager = FactoryManager::Instance();
    ASSERT_EQ(manager->TargetFloor(), 1);
    GameObject* panel = g.w.Find("Unlock1");
    ASSERT_NE(panel, nullptr);
    GameObject* button = panel->transform()->Find("UnlockButton")->gameObject();
    ASSERT_EQ(button->IsActiveSelf(), levelReached);

    EventSystem& events = g.w.Service<EventSystem>();
    const auto hit = [&](const char* part) {
      const Vec2 at = g.CentreOf(part);
      return events.Raycast({at.x, GameSceneWorld::kHeight - at.y});
    };
    for (const char* part : {"Unlock1", "Unlock1/Lock", "Unlock1/Title"}) EXPECT_EQ(hit(part), nullptr) << part;
    if (levelReached) {
      EXPECT_EQ(hit("Unlock1/UnlockButton"), button);
    }

    // A flick that starts on the panel's picture changes the floor.
    g.Swipe(g.CentreOf("Unlock1"), -kFlick);
    g.Run(70);
    EXPECT_EQ(manager->TargetFloor(), 0);
    if (!levelReached) continue;
    Flick(g, kFlick);
    g.Press("Unlock1/UnlockButton");
    g.Run(2);
    EXPECT_EQ(UserDataManager::Instance()->GetUnlockedFactories(), 1);
  }
}

TEST(FloorStackSceneTest, ALockedFloorShowsTheWayBackToTheHighestOpenFloor) {
  struct Case {
    const char* name;
    int unlockedUpTo;
    int flicks;  // up the stack, to a locked floor
    int back;    // the floor whose zoom button shows
  };
  const Case cases[] = {
      {"FromTheFirstLockedFloor", 0, 1, 0},
      {"FromTheTop", 0, 3, 0},
      {"ToTheHighestOpenFloor", 2, 3, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameSceneWorld g(Stored(c.unlockedUpTo, 45, "0"));
    g.Run(30);
    FactoryManager* manager = FactoryManager::Instance();
    // Shown, or hidden and letting touches through, as the floor the camera is on asks.
    const auto expectZoom = [&](int shown) {
      for (int f = 0; f + 1 < manager->NumberOfFloors(); ++f) {
        const CanvasGroup* overlay = manager->factories[f]->zoomFloorCanvas.Get();
        ASSERT_NE(overlay, nullptr) << f;
        EXPECT_EQ(overlay->GetAlpha(), f == shown ? 1 : 0) << f;
        EXPECT_EQ(overlay->BlocksRaycasts(), f == shown) << f;
      }
    };
    for (int i = 0; i <= c.flicks; ++i) {
      if (i > 0) Flick(g, kFlick);
      expectZoom(manager->ActiveFactory()->IsFactoryUnlocked() ? -1 : c.back);
    }
    ASSERT_FALSE(manager->ActiveFactory()->IsFactoryUnlocked());
    g.Press(("Zoom" + std::to_string(c.back) + "/ZoomButton").c_str());
    g.Run(70);
    EXPECT_EQ(manager->TargetFloor(), c.back);
    EXPECT_EQ(manager->cameraTransform->GetPosition().y, manager->ActiveFactory()->transform()->GetPosition().y);
    expectZoom(-1);
  }
}

IdleProductDetails& FirstProductOf(int floor) {
  return Economy::MarketManager::Instance()->FinalProductList()[floor].ProductsForFactory[0];
}

long QueuedTimes(Factory* floor, const IdleProductDetails& item) {
  const auto& bag = floor->GetProductionFactory()->Spawners();
  return std::count_if(bag.begin(), bag.end(), [&](const ProductSpawner& s) { return s.ProductToSpawn == &item; });
}

TEST(FloorStackSceneTest, UnlockingTheShownFloorGivesItsFirstProductByTheEndOfThatFrame) {
  GameSceneWorld g(Stored(0, 45, "10000000000", {"EggKey"}));
  g.Run(1);
  FactoryManager* manager = FactoryManager::Instance();
  for (const auto& ref : manager->factories) {
    SCOPED_TRACE(ref->FloorNumber);
    EXPECT_TRUE(ref->GetProductionFactory()->IsActiveAndEnabled()) << "runs from the start, locked or not";
    EXPECT_FALSE(ref->GetProductionFactory()->AvailableProducts().empty());
    EXPECT_EQ(ref->factoryContainer->IsActiveSelf(), ref->FloorNumber == 0);
  }
  Flick(g, kFlick);
  Factory* floor = manager->factories[1].Get();
  IdleProductDetails& first = FirstProductOf(1);
  ASSERT_EQ(first.GetCurrentLevel(), -1);
  const int refreshes = Economy::MarketManager::Instance()->MarketUIRefreshes();
  g.Press("Unlock1/UnlockButton");
  g.Run(2);  // the finger comes down, then the click opens the floor
  ASSERT_EQ(UserDataManager::Instance()->GetUnlockedFactories(), 1);
  EXPECT_EQ(first.GetCurrentLevel(), 0);
  EXPECT_EQ(QueuedTimes(floor, first), 1);
  EXPECT_GT(Economy::MarketManager::Instance()->MarketUIRefreshes(), refreshes);
  g.Run(300);
  EXPECT_FALSE(floor->SpawnedProducts.empty()) << "the gift rides the new floor's line";
}

TEST(FloorStackSceneTest, AFloorSkippedOnTheWayUpKeepsWhatWasBoughtOnItWhenItsShutterLifts) {
  GameSceneWorld g(Stored(0, 45, "10000000000", {"EggKey"}));
  g.Run(30);
  FactoryManager* manager = FactoryManager::Instance();
  Flick(g, kFlick);
  Flick(g, kFlick);
  ASSERT_EQ(manager->TargetFloor(), 2);
  g.Press("Unlock2/UnlockButton");
  g.Run(150);
  ASSERT_EQ(UserDataManager::Instance()->GetUnlockedFactories(), 2);
  Flick(g, -kFlick);  // floor 1 counts as open now, behind its shutter until paid for
  ASSERT_EQ(manager->TargetFloor(), 1);
  Factory* floor = manager->factories[1].Get();
  IdleProductDetails& first = FirstProductOf(1);
  g.Press("ProductRow0/Button");  // buys it
  g.Run(60);
  g.Press("ProductRow0/Button");  // and a level more
  g.Run(300);
  ASSERT_EQ(first.GetCurrentLevel(), 1);
  EXPECT_TRUE(floor->SpawnedProducts.empty()) << "nothing rides a line behind the shutter";

  g.Press("Unlock1/UnlockButton");
  g.Run(2);
  EXPECT_EQ(first.GetCurrentLevel(), 1);
  EXPECT_EQ(QueuedTimes(floor, first), 1);
  g.Run(300);
  EXPECT_FALSE(floor->SpawnedProducts.empty());
}

}  // namespace
