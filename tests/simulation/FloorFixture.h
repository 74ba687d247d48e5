// Small factories built in code: an object pool with product, shadow, remains and splash
// templates, the market's products and upgrades, and floors made of a belt with a surface
// effector, a spawn point with its spawn area, a crushing area and a machine whose
// direction the test sets.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/bonus/BoostManager.h"
#include "model/bonus/DoubleEarningsManager.h"
#include "simulation/bonus/FrenzyModeParticleHandler.h"
#include "common/ObjectPooler.h"
#include "views/economy/FloorMarketHandler.h"
#include "model/economy/MarketManager.h"
#include "model/economy/MoneyManager.h"
#include "model/economy/ProductDetail.h"
#include "simulation/economy/ShutterUnlockAnimation.h"
#include "model/economy/UserDataManager.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SurfaceEffector2D.h"
#include "engine/render/SpriteRenderer.h"
#include "simulation/EventManager.h"
#include "simulation/CollisionTracker.h"
#include "simulation/CrushedProduct.h"
#include "model/EventDelegateManager.h"
#include "simulation/Factory.h"
#include "simulation/FactoryManager.h"
#include "simulation/GameLayers.h"
#include "simulation/GameManager.h"
#include "simulation/IdleProduct.h"
#include "simulation/ProductFactory.h"
#include "simulation/ProductShadow.h"
#include "simulation/ProductionLineMoving.h"
#include "simulation/SplashEffect.h"
#include "simulation/effects/ParticleManager.h"
#include "simulation/effects/Shake.h"
#include "simulation/input/InputManager.h"
#include "simulation/MachineMoving.h"
#include "simulation/sound/SoundManager.h"
#include "model/tutorial/TutorialManager.h"

namespace floor_test {

using namespace engine;
using namespace ZarvoGames;
using Economy::MarketManager;

// A machine that does not move: the test says whether it is going down.
class TestMachine : public MachineMoving {
 public:
  // Overridden to do nothing, so the machine and its crushing area stay where a test puts them and
  // product heights can be worked out exactly.
  void MachineMovement() override {}
  // Products react to the area only while this is true, so set it before an overlap is meant to
  // count.
  void SetGoingDown(bool down) { isGoingDown = down; }
};

// Tests fill this with designated initializers, which C++ accepts only in declaration order;
// moving a field can stop them from compiling.
struct ProductTraits {
  std::string key;
  // Serves as both the base power and the base price of the product.
  double power = 10;
  ProductCrushType crushType = ProductCrushType::Regular;
  float limitCollision = 0.3f;
  float horizontalExtend = 0;
  float crushTime = 0;
  int minusFactor = 0;
  bool hasExplosion = false;
  float explosionRadius = 0;
  bool special = false;
  bool splash = false;
  bool remains = false;
  // Becomes the setup's default level, the one an item has when nothing is stored for its key.
  int level = 0;  // -1: not owned
  AudioTypes crushSound = AudioTypes::ButtonClick;
};

// Turns the flat traits into the nested setup the market works with: one object detail holding one
// product detail with one sprite look. The power increase is set to zero, so the base value is the
// only amount a test has to reckon with.
inline IdleProductDetails MakeProduct(const ProductTraits& traits) {
  auto setup = std::make_shared<ProductSetup>();
  setup->SaveKey = traits.key;
  setup->DefaultLevel = traits.level;
  setup->PowerBaseValue = traits.power;
  setup->PowerIncreaseValue = 0;
  setup->PriceBaseValue = traits.power;
  setup->ObjectDetail = std::make_shared<ObjectDetail>();
  ProductDetail d;
  // Must equal the key Build gives the IdleProduct pool item, since this is how a spawn finds its
  // template.
  d.PoolKey = "product";
  d.CrushType = traits.crushType;
  d.LimitCollision = traits.limitCollision;
  d.HorizontalExtendMultiplier = traits.horizontalExtend;
  d.CrushTime = traits.crushTime;
  d.MinusFactor = traits.minusFactor;
  d.HasExplosion = traits.hasExplosion;
  d.explosionRadius = traits.explosionRadius;
  d.IsSpecialProduct = traits.special;
  d.HasSplashEffect = traits.splash;
  d.HasCrushedItem = traits.remains;
  // One sound stands for both being crushed and being stuck, so a test needs to name only one.
  d.CrushSound = d.StuckSound = traits.crushSound;
  SpriteDetail look;
  look.Gradient = ColorGradient::FromColors({Color{1, 0, 0, 1}, Color{0, 0, 1, 1}});
  d.SpriteDetails.push_back(look);
  setup->ObjectDetail->SpriteDetails.push_back(d);
  return IdleProductDetails(setup);
}

inline IdleMachineDetails MakeUpgrade(MachineUpgradeTypes type, double power, int floor, int level = 0) {
  auto setup = std::make_shared<MachineUpgradeSetup>();
  setup->Type = type;
  // Type and floor both go into the key, so the same upgrade on two floors keeps separate stored
  // levels.
  setup->SaveKey = "upgrade" + std::to_string(static_cast<int>(type)) + "_" + std::to_string(floor);
  setup->DefaultLevel = level;
  setup->PowerBaseValue = power;
  setup->PowerIncreaseValue = 0;
  return IdleMachineDetails(setup);
}

// Returns a closure that builds one pooled object per call, in whichever world is current at that
// moment. It keeps the name as a bare pointer, so pass a string literal or something that outlives
// the pool. With product set, the object also gets the tag, body and unit-sized collider that the
// floor's physics works on.
template <class T>
Template Pooled(const char* name, bool product = false) {
  return [name, product] {
    GameObject* go = World::Current().CreateGameObject(name);
    if (product) {
      go->SetTag(GameLayers::ProductTag);
      auto* body = go->AddComponent<Rigidbody2D>();
      // Keeps the box upright; a tilted product would no longer have its height along y, which the
      // flattening tests measure.
      body->SetFreezeRotation(true);
      go->AddComponent<BoxCollider2D>()->SetSize({1, 1});
    }
    auto* renderer = go->AddComponent<SpriteRenderer>();
    renderer->SetDrawMode(SpriteDrawMode::Sliced);
    renderer->SetSize({1, 1});
    // Added last, so the renderer and, for products, the body and collider are already on the
    // object when T joins it.
    go->AddComponent<T>();
    return go;
  };
}

// Shortcuts to the parts of one built floor. The pointers own nothing: the objects belong to the
// world and are valid only as long as it is.
struct TestFloor {
  Factory* factory = nullptr;
  ProductFactory* queue = nullptr;
  ProductionLineMoving* line = nullptr;
  TestMachine* machine = nullptr;
  // The crushing area is a child of the machine; tests move it alone, to set a height without
  // moving the machine.
  GameObject* area = nullptr;
  BoxCollider2D* areaCollider = nullptr;
  GameObject* container = nullptr;
  Shake* shake = nullptr;
  Transform* topLine = nullptr;
  SurfaceEffector2D* effector = nullptr;
  Economy::FloorMarketHandler* market = nullptr;
  Transform* bonusAppear = nullptr;
};

// Base for tests that need running floors. Set products and the two powers first, then call Build
// once, then Step; Build copies these values into the market's setups, so later changes to them
// have no effect. The pointers below are null until Build has run.
class FloorTest : public ::testing::Test {
 protected:
  // 50 frames make one second, so Step(25) is half a second.
  static constexpr float kStep = 0.02f;  // one physics step per frame
  // Floors are stacked downwards: floor 2 lies at y = -40.
  static constexpr float kFloorHeight = 20;
  static constexpr float kSpawnX = -3;

  // Filled before Build: the products of each floor and the floors' machine values.
  std::vector<std::vector<ProductTraits>> products{{}};
  // Powers are hundredths of a unit per second here, so 250 gives a speed of 2.5.
  double lineSpeedPower = 100;    // 1 unit per second
  double productionPower = 144;   // floor(13000 / 144) = 90 sixtieths = 1.5 s

  World w;
  std::vector<TestFloor> floors;
  FactoryManager* manager = nullptr;
  // Follows the manager and so reacts to camera moves, unlike the market in each TestFloor, which
  // follows its own factory.
  Economy::FloorMarketHandler* floorMarket = nullptr;  // the panel the floors move
  MarketManager* market = nullptr;
  UserDataManager* user = nullptr;
  ObjectPooler* pool = nullptr;
  ParticleManager* particles = nullptr;
  Bonus::DoubleEarningsManager* doubling = nullptr;
  Bonus::BoostManager* boosts = nullptr;
  Transform* camera = nullptr;

  // Clears the state that outlives a world. A new singleton used by the floors belongs in this
  // list, or one test's values reach the next.
  static void ResetSingletons() {
    ObjectPooler::ResetForTests();
    UserDataManager::ResetForTests();
    MarketManager::ResetForTests();
    FactoryManager::ResetForTests();
    GameManager::ResetForTests();
    EventDelegateManager::ResetForTests();
    Bonus::BoostManager::ResetForTests();
    Bonus::DoubleEarningsManager::ResetForTests();
    Tutorial::TutorialManager::ResetForTests();
    ParticleManager::ResetForTests();
    InputManager::ResetForTests();
    SoundManager::ResetForTests();
    Economy::MoneyManager::ResetForTests();
    EventManager::ResetForTests();
  }

  void SetUp() override {
    // Comes first because the lines below set state that a reset would wipe, and because the test
    // before may not have used this fixture.
    ResetSingletons();
    // Tags and layers must be known to the world before Build creates objects that use them.
    GameLayers::Define(w);
    // A finished tutorial keeps its early steps from locking flicks; a test about them sets its
    // own step after SetUp.
    Tutorial::TutorialManager::SetCurrentTutorialStep(Tutorial::TutorialStep::Finished);
  }
  // Runs while the world member is still alive, since gtest destroys the fixture object only after
  // TearDown.
  void TearDown() override { ResetSingletons(); }

  void Build() {
    // Holds activation until ReleaseActivation, so components wake only when the pool, market,
    // manager and floors exist and their fields are wired. Without it a component would wake
    // inside AddComponent, before the assignments on the lines after it.
    w.HoldActivation();
    pool = w.CreateGameObject("Pool")->AddComponent<ObjectPooler>();
    pool->ItemsToPool = {
        ObjectPoolItem::Of<IdleProduct>(Pooled<IdleProduct>("Product", true), 12, "product", true),
        ObjectPoolItem::Of<ProductShadow>(Pooled<ProductShadow>("Shadow"), 12, "", true),
        ObjectPoolItem::Of<CrushedProduct>(Pooled<CrushedProduct>("Remains"), 4, "", true),
        ObjectPoolItem::Of<SplashEffect>(Pooled<SplashEffect>("Splash"), 6, "", true),
    };
    user = w.CreateGameObject("User")->AddComponent<UserDataManager>();
    particles = w.CreateGameObject("Particles")->AddComponent<ParticleManager>();
    doubling = w.CreateGameObject("Doubling")->AddComponent<Bonus::DoubleEarningsManager>();
    boosts = w.CreateGameObject("Boosts")->AddComponent<Bonus::BoostManager>();
    boosts->boosters = {{Bonus::BoosterType::ZarvoFlood, 30}, {Bonus::BoosterType::ManagerFrenzy, 30}};
    market = w.CreateGameObject("Market")->AddComponent<MarketManager>();
    // One row of products makes one floor. The default value holds a single empty row, so a test
    // that sets nothing still gets floor 0, without products.
    for (size_t f = 0; f < products.size(); ++f) {
      FactoryProducts row;
      for (const ProductTraits& traits : products[f]) {
        ProductTraits named = traits;
        // The floor number is appended so that equal keys on two floors do not share a stored
        // level: "a" on floor 1 becomes "a_1". Tests that look into the store need the long form.
        named.key = traits.key + "_" + std::to_string(f);
        row.ProductsForFactory.push_back(MakeProduct(named));
      }
      market->productSetup.ProductsForFactory.push_back(std::move(row));
      FactoryMachineUpgrades upgrades;
      const int fl = static_cast<int>(f);
      // A size power of 100 is size 1. The four types listed are the only ones a floor has; asking
      // the market for another type, such as LevelUp, yields null.
      upgrades.Details = {MakeUpgrade(MachineUpgradeTypes::MachineSize, 100, fl),
                          MakeUpgrade(MachineUpgradeTypes::MachineSpeed, 100, fl),
                          MakeUpgrade(MachineUpgradeTypes::LineSpeed, lineSpeedPower, fl),
                          MakeUpgrade(MachineUpgradeTypes::Production, productionPower, fl)};
      market->machineSetup.MachineUpgradeList.push_back(std::move(upgrades));
    }
    camera = w.CreateGameObject("Camera")->transform();
    manager = w.CreateGameObject("Floors")->AddComponent<FactoryManager>();
    manager->cameraTransform = camera;
    floorMarket = w.CreateGameObject("FloorMarket")->AddComponent<Economy::FloorMarketHandler>();
    floorMarket->Follow(*manager);
    // Kept on the manager and outside the floors' lists, so it does not shift the indexes that
    // Item uses.
    manager->SpecialProductDetails = MakeProduct({.key = "special", .power = 0, .special = true});
    for (size_t f = 0; f < products.size(); ++f) {
      floors.push_back(MakeFloor(static_cast<int>(f)));
      manager->factories.push_back(floors.back().factory);
      // Required level and price: 0 and 0 for floor 0, 5 and 1000 for floor 1, 10 and 2000 for
      // floor 2.
      manager->factorySetup.Factories.push_back({static_cast<int>(f) * 5, 1000.0 * static_cast<double>(f)});
    }
    w.ReleaseActivation();
  }

  // Builds one floor under a root at the floor's height, so the local positions below are the same
  // for each floor. Call it while activation is held, as the fields are filled in after their
  // components are added.
  TestFloor MakeFloor(int number) {
    TestFloor f;
    GameObject* root = w.CreateGameObject("Floor" + std::to_string(number));
    root->transform()->SetPosition({0, -kFloorHeight * static_cast<float>(number), 0});
    f.factory = root->AddComponent<Factory>();
    f.factory->FloorNumber = number;
    f.shake = root->AddComponent<Shake>();
    f.factory->shake = f.shake;
    // Inactive while the floor is locked, so the belt and machine inside it rest then. The
    // shutter, market panel and spawn point hang on the root because they have to work on a locked
    // floor too.
    f.container = w.CreateGameObject("Container", root->transform());
    f.factory->factoryContainer = f.container;
    f.factory->shutterAnimation = w.CreateGameObject("Shutter", root->transform())
                                      ->AddComponent<Economy::ShutterUnlockAnimation>();
    f.market = w.CreateGameObject("Market", root->transform())->AddComponent<Economy::FloorMarketHandler>();
    f.market->Follow(*f.factory);
    f.bonusAppear = w.CreateGameObject("BonusAppear", root->transform())->transform();
    f.bonusAppear->SetLocalPosition({-4, 2, 0});
    f.factory->bonusAppearPos = f.bonusAppear;

    // The belt: its top at the floor's y.
    GameObject* belt = w.CreateGameObject("Belt", f.container->transform());
    // The belt is 1 high and centred at -0.5, which puts its top at 0; with a width of 40 around x
    // = 4 it reaches from -16 to 24.
    belt->transform()->SetLocalPosition({4, -0.5f, 0});
    belt->AddComponent<BoxCollider2D>()->SetSize({40, 1});
    f.effector = belt->AddComponent<SurfaceEffector2D>();
    f.line = belt->AddComponent<ProductionLineMoving>();
    f.line->factory = f.factory;
    f.line->surfaceEffector = f.effector;
    Transform* lineRef = w.CreateGameObject("LineRef", belt->transform())->transform();
    // Half a unit above the belt's centre is its top edge, the level that LineY reports and
    // product heights are measured from.
    lineRef->SetLocalPosition({0, 0.5f, 0});
    f.line->ProductionLineTransform = lineRef;
    f.topLine = w.CreateGameObject("TopLine", f.container->transform())->transform();
    f.line->topLine = f.topLine;
    f.factory->productionLine = f.line;

    // The spawn point with its spawn area.
    GameObject* spawn = w.CreateGameObject("Spawn", root->transform());  // runs while locked too
    spawn->transform()->SetLocalPosition({kSpawnX, 0, 0});
    auto* spawnArea = spawn->AddComponent<BoxCollider2D>();
    spawnArea->SetTrigger(true);
    // With the offset this spans y from -0.1 to 1.1, a unit product standing on the belt plus 0.1
    // on each side.
    spawnArea->SetSize({1.2f, 1.2f});
    spawnArea->SetOffset({0, 0.5f});
    f.queue = spawn->AddComponent<ProductFactory>();
    f.queue->factory = f.factory;
    f.factory->productionFactory = f.queue;

    // The machine and its crushing area, high above the line until a test lowers it.
    GameObject* machineObject = w.CreateGameObject("Machine", f.container->transform());
    f.machine = machineObject->AddComponent<TestMachine>();
    f.machine->factory = f.factory;
    f.machine->MachineSplashTransform = w.CreateGameObject("Splash", machineObject->transform())->transform();
    f.area = w.CreateGameObject("CrushingArea", machineObject->transform());
    f.area->SetTag(GameLayers::CrushingAreaTag);
    f.area->transform()->SetLocalPosition({0, 3, 0});
    f.areaCollider = f.area->AddComponent<BoxCollider2D>();
    f.areaCollider->SetTrigger(true);
    f.areaCollider->SetSize({0.6f, 0.1f});
    // Ties the area to this floor's machine, whose direction decides whether an overlapping
    // product is caught.
    f.area->AddComponent<CollisionTracker>()->MachineMoving = f.machine;
    f.factory->machine = f.machine;
    return f;
  }

  void Step(int steps = 1) {
    for (int i = 0; i < steps; ++i) w.Frame(kStep);
  }
  // A world coordinate: about 0 on floor 0 and -20 on floor 1.
  float LineY(const TestFloor& f) const { return f.line->ProductionLineTransform->GetPosition().y; }
  void SetAreaHeightAboveLine(TestFloor& f, float h) {
    // Keeps x and z and sets the world height, so h = 0.5 on floor 1 means y = -19.5. The machine
    // object itself stays put.
    const Vec3 p = f.area->transform()->GetPosition();
    f.area->transform()->SetPosition({p.x, LineY(f) + h, p.z});
  }
  // Spawns the floor's next product of the bag now.
  IdleProduct* SpawnNow(TestFloor& f) {
    // A spawn can come to nothing, for instance on a locked floor, so the list's growth decides:
    // the newest entry is returned if it grew, null if not.
    const size_t before = f.factory->SpawnedProducts.size();
    f.queue->SpawnProduct();
    return f.factory->SpawnedProducts.size() > before ? f.factory->SpawnedProducts.back().Get() : nullptr;
  }
  // Catches a product under the floor's machine as the trigger would.
  void Catch(TestFloor& f, IdleProduct* p) {
    // The direction comes first, since a product ignores the area of a machine that is not going
    // down. The trigger is then called directly, so the two need not overlap.
    f.machine->SetGoingDown(true);
    p->OnTriggerEnter2D(*f.areaCollider);
  }
  // Returns the market's own entry, so changes act on the running game and its address can be
  // compared with a spawner's product. Both indexes start at 0 and are not checked.
  IdleProductDetails& Item(int floor, int index) {
    return market->productSetup.ProductsForFactory[floor].ProductsForFactory[index];
  }
};

}  // namespace floor_test
