// The floors as the builder makes them: each machine kind lets products pass while it rests
// and crushes the one under it after a tap, at the smallest and the largest machine size, and
// catches what rides under it while it is mashed;
// a locked floor is covered edge to edge by a shutter whose pieces fold the right way; and
// the floors are told apart by their walls.
//
// Set PRESSMORA_FLOOR_SHOTS to a folder to get a picture of every floor, open and locked.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/SpriteLibrary.h"
#include "simulation/FloorFixture.h"
#include "simulation/MachineHammerMoving.h"
#include "simulation/PipeMachine.h"
#include "scenes/FloorArt.h"
#include "scenes/FloorBuilder.h"

namespace {

using namespace floor_test;
using pressmora::FloorArt;
using pressmora::FloorBuilder;
using pressmora::MachineKind;

constexpr MachineKind kKinds[] = {MachineKind::Press, MachineKind::Hammer, MachineKind::Pipe, MachineKind::Press};
constexpr int kFloors = 4;
constexpr float kHalfScreenWidth = 10.24f * 1080 / 1920 / 2;  // a portrait phone's view

// A product as the game makes it: standing on its bottom edge, drawn with a product sprite.
GameObject* MakeProductObject() {
  GameObject* go = World::Current().CreateGameObject("Product");
  go->SetTag(GameLayers::ProductTag);
  go->AddComponent<Rigidbody2D>()->SetFreezeRotation(true);
  auto* box = go->AddComponent<BoxCollider2D>();
  box->SetSize({0.9f, 1.0f});
  box->SetOffset({0, 0.5f});
  box->SetFriction(0.9f);
  auto* sprite = go->AddComponent<SpriteRenderer>();
  sprite->SetSprite("game/egg_0");
  sprite->SetSortingOrder(10);
  go->AddComponent<IdleProduct>();
  return go;
}

class FloorBuilderTest : public FloorTest {
 protected:
  double sizePower = 100;
  std::vector<Factory*> built;

  void SetUp() override {
    FloorTest::SetUp();
    ASSERT_TRUE(w.Service<Graphics>().Init({true, 540, 960, "t"}));
    ASSERT_TRUE(w.Service<SpriteLibrary>().LoadDirectory(PRESSMORA_ASSET_DIR));
    FloorBuilder::DefineLayers(w);
  }

  // The four floors with one owned product each, products spawned only when asked.
  void BuildFloors(int unlockedUpTo = kFloors - 1) {
    w.HoldActivation();
    pool = w.CreateGameObject("Pool")->AddComponent<ObjectPooler>();
    pool->ItemsToPool = {
        ObjectPoolItem::Of<IdleProduct>(MakeProductObject, 4, "product", true),
        ObjectPoolItem::Of<ProductShadow>(Pooled<ProductShadow>("Shadow"), 4, "", true),
        ObjectPoolItem::Of<CrushedProduct>(Pooled<CrushedProduct>("Remains"), 2, "", true),
        ObjectPoolItem::Of<SplashEffect>(Pooled<SplashEffect>("Splash"), 2, "", true),
    };
    user = w.CreateGameObject("User")->AddComponent<UserDataManager>();
    particles = w.CreateGameObject("Particles")->AddComponent<ParticleManager>();
    doubling = w.CreateGameObject("Doubling")->AddComponent<Bonus::DoubleEarningsManager>();
    boosts = w.CreateGameObject("Boosts")->AddComponent<Bonus::BoostManager>();
    market = w.CreateGameObject("Market")->AddComponent<MarketManager>();
    for (int f = 0; f < kFloors; ++f) {
      FactoryProducts row;
      row.ProductsForFactory.push_back(MakeProduct({.key = "egg_" + std::to_string(f)}));
      market->productSetup.ProductsForFactory.push_back(std::move(row));
      FactoryMachineUpgrades upgrades;
      upgrades.Details = {MakeUpgrade(MachineUpgradeTypes::MachineSize, sizePower, f),
                          MakeUpgrade(MachineUpgradeTypes::MachineSpeed, 100, f),
                          MakeUpgrade(MachineUpgradeTypes::LineSpeed, 300, f),  // 3 units a second
                          MakeUpgrade(MachineUpgradeTypes::Production, 1, f)};  // minutes apart
      market->machineSetup.MachineUpgradeList.push_back(std::move(upgrades));
    }
    GameObject* cam = w.CreateGameObject("Camera");
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<Camera>();
    camera = cam->transform();
    manager = w.CreateGameObject("Floors")->AddComponent<FactoryManager>();
    manager->cameraTransform = camera;
    w.CreateGameObject("FloorMarket")->AddComponent<Economy::FloorMarketHandler>()->Follow(*manager);
    manager->SpecialProductDetails = MakeProduct({.key = "special", .power = 0, .special = true});
    for (int f = 0; f < kFloors; ++f) {
      built.push_back(FloorBuilder::Build(w, f, kKinds[f]));
      manager->factories.push_back(built.back());
      manager->factorySetup.Factories.push_back({f * 5, 1000.0 * f});
    }
    w.ReleaseActivation();
    user->SetUnlockedFactories(unlockedUpTo);
    Step();
  }

  IdleProduct* Spawn(int floor) {
    Factory* f = built[floor];
    const size_t before = f->SpawnedProducts.size();
    f->GetProductionFactory()->SpawnProduct();
    return f->SpawnedProducts.size() > before ? f->SpawnedProducts.back().Get() : nullptr;
  }
  // Steps until the condition holds, at most `limit` steps; false if it never did.
  template <class Condition>
  bool StepUntil(Condition done, int limit) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      Step();
    }
    return done();
  }
  float AreaX(MachineMoving* m) const { return m->crushingArea->transform()->GetPosition().x; }
};

struct KindCase {
  const char* name;
  int floor;
  double size;  // MachineSize power
};

class MachineOnFloorTest : public FloorBuilderTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(MachineOnFloorTest, ARestingMachineLetsProductsPassAndATapCrushesTheOneUnderIt) {
  const KindCase c = GetParam();
  sizePower = c.size;
  BuildFloors();
  MachineMoving* m = built[c.floor]->GetMachine();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(dynamic_cast<MachineHammerMoving*>(m) != nullptr, kKinds[c.floor] == MachineKind::Hammer);
  EXPECT_EQ(dynamic_cast<PipeMachine*>(m) != nullptr, kKinds[c.floor] == MachineKind::Pipe);
  ASSERT_TRUE(m->crushingArea && m->crushingArea->CompareTag(GameLayers::CrushingAreaTag));
  ASSERT_TRUE(m->MachineSplashTransform);

  // One empty stroke: where the crusher lands, then back to rest at the top.
  ASSERT_TRUE(StepUntil([&] { return m->IsGoingDown(); }, 400)) << "comes to rest at the top";
  m->TapOnMachine();
  ASSERT_TRUE(StepUntil([&] { return !m->IsGoingDown(); }, 50));
  const float crushX = AreaX(m);
  ASSERT_TRUE(StepUntil([&] { return m->IsGoingDown(); }, 400));

  const double money = user->GetCurrency();
  IdleProduct* passer = Spawn(c.floor);
  ASSERT_NE(passer, nullptr);
  EXPECT_TRUE(StepUntil([&] { return !passer->IsHandedOut(); }, 400)) << "rides to the end of the line";
  EXPECT_EQ(user->GetCurrency(), money) << "passed under the resting machine untouched";

  IdleProduct* target = Spawn(c.floor);
  ASSERT_NE(target, nullptr);
  ASSERT_TRUE(StepUntil([&] { return target->transform()->GetPosition().x >= crushX - 0.5f; }, 200));
  m->TapOnMachine();
  EXPECT_TRUE(StepUntil([&] { return !target->IsHandedOut(); }, 100)) << "crushed";
  EXPECT_EQ(user->GetCurrency(), money + 10) << "paid once";
}

INSTANTIATE_TEST_SUITE_P(Kinds, MachineOnFloorTest,
                         ::testing::Values(KindCase{"Press", 0, 100}, KindCase{"Hammer", 1, 100},
                                           KindCase{"Pipe", 2, 100}, KindCase{"HeavyPress", 3, 100},
                                           KindCase{"LargestPress", 0, 175}, KindCase{"LargestHammer", 1, 175},
                                           KindCase{"LargestPipe", 2, 175}),
                         [](const auto& info) { return std::string(info.param.name); });

// Mashing keeps a machine low: it turns down again long before it reaches the top. A
// product riding in under it is caught on the next stroke and paid; none waits beside it.
struct MashCase {
  const char* name;
  int floor;
  int tapSteps;  // steps of 0.02 s between taps: 6 is about 8 a second
};

class MashingTest : public FloorBuilderTest, public ::testing::WithParamInterface<MashCase> {};

TEST_P(MashingTest, AProductRidingUnderAMashedMachineIsCaughtAndPaid) {
  const MashCase c = GetParam();
  BuildFloors();
  MachineMoving* m = built[c.floor]->GetMachine();
  int step = 0;
  const auto mash = [&] {
    if (step++ % c.tapSteps == 0) m->TapOnMachine();
    return false;
  };
  StepUntil(mash, 100);
  const double money = user->GetCurrency();
  IdleProduct* product = Spawn(c.floor);
  ASSERT_NE(product, nullptr);
  EXPECT_TRUE(StepUntil([&] { return mash() || !product->IsHandedOut(); }, 300)) << "crushed";
  EXPECT_EQ(user->GetCurrency(), money + 10) << "paid once";
}

INSTANTIATE_TEST_SUITE_P(Kinds, MashingTest,
                         ::testing::Values(MashCase{"Press8PerSecond", 0, 6}, MashCase{"Press2PerSecond", 0, 25},
                                           MashCase{"Hammer8PerSecond", 1, 6}, MashCase{"Hammer2PerSecond", 1, 25},
                                           MashCase{"Pipe8PerSecond", 2, 6}, MashCase{"Pipe2PerSecond", 2, 25},
                                           MashCase{"HeavyPress8PerSecond", 3, 6},
                                           MashCase{"HeavyPress2PerSecond", 3, 25}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FloorBuilderKindTest, TheSetupNamesEachKindExactly) {
  EXPECT_EQ(FloorBuilder::ParseMachineKind("Press"), MachineKind::Press);
  EXPECT_EQ(FloorBuilder::ParseMachineKind("Hammer"), MachineKind::Hammer);
  EXPECT_EQ(FloorBuilder::ParseMachineKind("Pipe"), MachineKind::Pipe);
  for (const char* bad : {"press", "", "Pipes", "Twin Press"}) EXPECT_FALSE(FloorBuilder::ParseMachineKind(bad)) << bad;
}

TEST_F(FloorBuilderTest, ALockedFloorIsCoveredAndItsShutterFoldsTheRightWay) {
  BuildFloors(0);
  const float floorY = FloorBuilder::kFloorHeight;  // floor 1
  GameObject* doorObject = w.Find("Floor1/Shutter/ShutterDoor");
  ASSERT_NE(doorObject, nullptr);
  auto* door = doorObject->GetComponent<SpriteRenderer>();
  auto* left = w.Find("Floor1/Shutter/ShutterDoor/LeftWallFlap")->GetComponent<SpriteRenderer>();
  auto* right = w.Find("Floor1/Shutter/ShutterDoor/RightWallFlap")->GetComponent<SpriteRenderer>();
  Transform* chain1 = w.Find("Floor1/Shutter/ShutterDoor/Chain1Root")->transform();
  Transform* chain2 = w.Find("Floor1/Shutter/ShutterDoor/Chain2Root")->transform();
  const Economy::ShutterUnlockAnimation& anim = *built[1]->shutterAnimation;
  EXPECT_EQ(anim.shutter.Get(), door);
  EXPECT_EQ(anim.leftWall.Get(), left);
  EXPECT_EQ(anim.rightWall.Get(), right);
  EXPECT_EQ(anim.chain1Root.Get(), chain1);
  EXPECT_EQ(anim.chain2Root.Get(), chain2);
  EXPECT_EQ(door->GetSize().y, anim.initialShutterHeight);
  EXPECT_EQ(left->GetSize().x, anim.initialWallWidth);
  EXPECT_EQ(door->GetDrawMode(), SpriteDrawMode::Sliced);
  EXPECT_EQ(right->GetSize().x, anim.initialWallWidth);

  // Closed: the flaps reach past the screen's edges and over the door's, top to bottom.
  const Bounds d = door->GetBounds(), l = left->GetBounds(), r = right->GetBounds();
  EXPECT_LE(l.Min().x, -kHalfScreenWidth);
  EXPECT_GE(r.Max().x, kHalfScreenWidth);
  EXPECT_GT(l.Max().x, d.Min().x);
  EXPECT_LT(r.Min().x, d.Max().x);
  EXPECT_LE(d.Min().y, floorY - 5.12f + 0.01f);
  EXPECT_LE(l.Min().y, floorY - 5.12f + 0.01f);
  EXPECT_GE(l.Max().y, floorY + 5.12f - 0.01f);

  // Opening: the door rolls up towards its top, the flaps fold towards their outer edges,
  // the chains swing outwards.
  door->SetSize({door->GetSize().x, 2});
  left->SetSize({0.5f, left->GetSize().y});
  right->SetSize({0.5f, right->GetSize().y});
  EXPECT_NEAR(door->GetBounds().Max().y, d.Max().y, 1e-4f);
  EXPECT_GT(door->GetBounds().Min().y, d.Min().y + 7);
  EXPECT_NEAR(left->GetBounds().Min().x, l.Min().x, 1e-4f);
  EXPECT_NEAR(right->GetBounds().Max().x, r.Max().x, 1e-4f);
  chain1->SetLocalEulerAngles({0, 0, -60});
  chain2->SetLocalEulerAngles({0, 0, 55});
  const auto hangs = [](Transform* root) { return root->GetChild(0)->gameObject()->GetComponent<SpriteRenderer>()->GetBounds(); };
  EXPECT_LT(hangs(chain1).center.x, chain1->GetPosition().x - 0.5f);
  EXPECT_GT(hangs(chain2).center.x, chain2->GetPosition().x + 0.5f);

  // Hiding the door hides every piece.
  doorObject->SetActive(false);
  EXPECT_FALSE(left->gameObject()->IsActiveInHierarchy());
  EXPECT_FALSE(chain2->gameObject()->IsActiveInHierarchy());
}

TEST_F(FloorBuilderTest, EachFloorHasItsOwnWallColour) {
  BuildFloors();
  Graphics& g = w.Service<Graphics>();
  g.SetDrawEveryFrame(true);
  const char* shots = std::getenv("PRESSMORA_FLOOR_SHOTS");
  // World (-2, 1.5) of every floor is bare wall: clear of windows, signs and machines.
  const int px = static_cast<int>(270 - 2.0f * 93.75f), py = static_cast<int>(480 - 1.5f * 93.75f);
  std::vector<Color> walls;
  for (int f = 0; f < kFloors; ++f) {
    camera->SetPosition({0, FloorBuilder::kFloorHeight * static_cast<float>(f), -10});
    if (shots) g.RequestScreenshot(std::string(shots) + "/floor" + std::to_string(f) + ".png");
    Step();
    walls.push_back(g.ReadPixel(px, py));
  }
  for (int a = 0; a < kFloors; ++a)
    for (int b = a + 1; b < kFloors; ++b) {
      const Color x = walls[a], y = walls[b];
      EXPECT_GT(std::fabs(x.r - y.r) + std::fabs(x.g - y.g) + std::fabs(x.b - y.b), 0.12f)
          << "floors " << a << " and " << b << " look alike";
    }
  if (!shots) return;
  // The locked look, and the shutter on its way up. The floors opened at start, so their
  // shutters are put back first.
  const auto pose = [&](int f, float open) {
    GameObject* shutter = built[f]->shutterAnimation->gameObject();
    shutter->SetActive(true);
    Transform* door = shutter->transform()->GetChild(0);
    door->gameObject()->SetActive(true);
    auto* doorSprite = door->gameObject()->GetComponent<SpriteRenderer>();
    doorSprite->SetSize({doorSprite->GetSize().x, FloorArt::kShutterHeight * (1 - open)});
    for (Transform* piece : door->Children()) {
      auto* sr = piece->gameObject()->GetComponent<SpriteRenderer>();
      if (sr && sr->GetDrawMode() == SpriteDrawMode::Sliced)
        sr->SetSize({FloorArt::kWallFlapWidth * (1 - open * 0.6f), sr->GetSize().y});
      if (!sr) piece->SetLocalEulerAngles({0, 0, (piece->GetLocalPosition().x < 0 ? -60.0f : 55.0f) * open});
    }
    built[f]->factoryContainer->SetActive(open > 0);
  };
  // Every machine at the bottom of a stroke, with a product riding towards it.
  for (int f = 0; f < kFloors; ++f) {
    Spawn(f);
    Step(40);
    MachineMoving* m = built[f]->GetMachine();
    StepUntil([&] { return m->IsGoingDown(); }, 400);
    m->TapOnMachine();
    StepUntil([&] { return !m->IsGoingDown(); }, 50);
    camera->SetPosition({0, FloorBuilder::kFloorHeight * static_cast<float>(f), -10});
    g.RequestScreenshot(std::string(shots) + "/floor" + std::to_string(f) + "_down.png");
    Step();
  }
  pose(1, 0);
  pose(2, 0.55f);
  camera->SetPosition({0, FloorBuilder::kFloorHeight, -10});
  g.RequestScreenshot(std::string(shots) + "/locked.png");
  Step();
  camera->SetPosition({0, FloorBuilder::kFloorHeight * 2, -10});
  g.RequestScreenshot(std::string(shots) + "/opening.png");
  Step();
}

}  // namespace
