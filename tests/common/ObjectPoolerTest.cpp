#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "common/ObjectPooler.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

using namespace engine;
using namespace ZarvoGames;

namespace ZarvoGames {
class Crumb : public PoolableObject {
 public:
  int inits = 0, cleanups = 0;
  void Init() override { ++inits; }
  void CleanUp() override { ++cleanups; }
};
class Pebble : public PoolableObject {
 public:
  void Init() override {}
  void CleanUp() override {}
};
}  // namespace ZarvoGames

namespace {

template <class T>
Template Maker(const char* name) {
  return [name] {
    GameObject* go = World::Current().CreateGameObject(name);
    go->AddComponent<T>();
    return go;
  };
}

class ObjectPoolerTest : public ::testing::Test {
 protected:
  void SetUp() override { ObjectPooler::ResetForTests(); }
  ObjectPooler* MakePool(std::vector<ObjectPoolItem> rows) {
    w.HoldActivation();
    auto* pool = w.CreateGameObject("Pool")->AddComponent<ObjectPooler>();
    pool->ItemsToPool = std::move(rows);
    w.ReleaseActivation();
    return pool;
  }
  World w;
};

TEST_F(ObjectPoolerTest, KeysSelectRowsAndAnEmptyKeyTakesTheEarliestFree) {
  ObjectPooler* pool = MakePool({ObjectPoolItem::Of<Crumb>(Maker<Crumb>("a"), 2, "A"),
                                 ObjectPoolItem::Of<Crumb>(Maker<Crumb>("b"), 2, "B")});
  EXPECT_EQ(pool->PooledObjects.size(), 4u);
  Crumb* b = pool->GetPooledObject<Crumb>("B");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->Key(), "B");
  EXPECT_EQ(b->inits, 1);
  Crumb* spaced = pool->GetPooledObject<Crumb>(" A ");
  ASSERT_NE(spaced, nullptr);
  EXPECT_EQ(spaced->Key(), "A");
  Crumb* any = pool->GetPooledObject<Crumb>();
  EXPECT_EQ(any, pool->PooledObjects[1].Get());  // the earliest free one
  EXPECT_EQ(pool->GetPooledObject<Crumb>("A"), nullptr);  // row A is dry and does not grow
  EXPECT_EQ(pool->GetPooledObject("No.Such.Class"), nullptr);
}

TEST_F(ObjectPoolerTest, AnExpandingRowGrowsOnDemandAndObjectsReturnUnderThePool) {
  ObjectPooler* pool = MakePool({ObjectPoolItem::Of<Crumb>(Maker<Crumb>("c"), 0, "", true)});
  EXPECT_TRUE(pool->PooledObjects.empty());
  GameObject* elsewhere = w.CreateGameObject("Elsewhere");
  Crumb* c = pool->GetPooledObject<Crumb>();
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(c->gameObject()->IsActiveInHierarchy());
  c->transform()->SetParent(elsewhere->transform());
  int fired = 0;
  c->OnDeactivate.Add([&](PoolableObject*) { ++fired; });
  c->Deactivate();
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(c->cleanups, 1);
  EXPECT_EQ(c->transform()->GetParent(), pool->transform());
  EXPECT_FALSE(c->gameObject()->IsActiveSelf());
  // Listeners belong to one hand-out.
  EXPECT_EQ(pool->GetPooledObject<Crumb>(), c);
  c->Deactivate();
  EXPECT_EQ(fired, 1);
}

TEST_F(ObjectPoolerTest, DirectDeactivationIsReportedAndAWrongTypedRequestGoesBack) {
  ObjectPooler* pool = MakePool({ObjectPoolItem::Of<Crumb>(Maker<Crumb>("c"), 1)});
  Crumb* c = pool->GetPooledObject<Crumb>();
  testing::internal::CaptureStderr();
  c->gameObject()->SetActive(false);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("DONT CALL SETACTIVE ON POOLABLE OBJECTS!!!"),
            std::string::npos);
  EXPECT_EQ(pool->GetPooledObject<Crumb>(), c);  // the search looks only at activity

  // A row of one class whose template carries another component class.
  ObjectPooler::ResetForTests();
  World w2;
  w2.HoldActivation();
  auto* pool2 = w2.CreateGameObject("Pool")->AddComponent<ObjectPooler>();
  pool2->ItemsToPool = {{Maker<Crumb>("x"), FullTypeNameOf<Pebble>(), 1, "", false}};
  w2.ReleaseActivation();
  testing::internal::CaptureStderr();
  EXPECT_EQ(pool2->GetPooledObject<Pebble>(), nullptr);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Component: Pebble does not exist in PooledObject."),
            std::string::npos);
  EXPECT_FALSE(pool2->PooledObjects[0]->gameObject()->IsActiveSelf());
}

// A pool's objects are made and put away before the first step, then all destroyed with the
// world: both must cost the size of the pool, not its square (a pool of thousands of bodies
// once took minutes to start and to end).
TEST(ObjectPoolerGrowthTest, APoolOfBodiesFillsAndEmptiesInTimeLinearInItsSize) {
  const auto seconds = [](int count) {
    double best = 1e9;
    for (int round = 0; round < 2; ++round) {  // the quicker of two: less noise from other work
      const auto start = std::chrono::steady_clock::now();
      {
        ObjectPooler::ResetForTests();
        World w;
        w.HoldActivation();
        auto* pool = w.CreateGameObject("Pool")->AddComponent<ObjectPooler>();
        pool->ItemsToPool = {ObjectPoolItem::Of<Pebble>(
            [] {
              GameObject* go = World::Current().CreateGameObject("Body");
              go->AddComponent<Rigidbody2D>();
              go->AddComponent<BoxCollider2D>();
              go->AddComponent<Pebble>();
              return go;
            },
            count, "", true)};
        w.ReleaseActivation();
        EXPECT_EQ(pool->PooledObjects.size(), static_cast<size_t>(count));
      }
      best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
  };
  const double small = seconds(5000), large = seconds(20000);
  // Four times the objects: about four times the time when linear, sixteen when quadratic (which
  // took minutes at these sizes). The bound leaves room for a loaded machine's noise.
  EXPECT_LT(large, 10 * small + 0.5) << "5000 objects: " << small << " s, 20000: " << large << " s";
}

}  // namespace
