/*
 * Drives whole floors frame by frame and checks how unlocking, the camera and product gifts depend
 * on each other. A test fills the inherited settings, calls Build, then runs at least one frame so
 * that the floors start; what is stored before that frame counts as already there, what is clicked
 * after it counts as a fresh unlock. The stored floor number lives in the user data, the shown
 * floor in the manager, and the tests compare these two with each floor's container, queue and
 * market panel. Work that a click only schedules shows up after a further frame.
 */
#include "support/TutorialProgress.h"
#include "simulation/FloorFixture.h"
#include "engine/input/Input.h"

namespace floor_test {
namespace {

class FactoryTest : public FloorTest {
 protected:
  void SetUp() override {
    FloorTest::SetUp();
    // Power 1 stretches the spawn interval to 13000 sixtieths, over 200 seconds, so no product
    // turns up by itself during a test.
    productionPower = 1;
    products = {{{.key = "a"}}, {{.key = "b", .level = -1}, {.key = "c", .level = -1}}, {{.key = "d", .level = -1}}};
  }
};

TEST_F(FactoryTest, WithNothingStoredOnlyFloorZeroIsOpen) {
  Build();
  Step();
  EXPECT_TRUE(floors[0].factory->IsFactoryUnlocked());
  EXPECT_TRUE(floors[0].container->IsActiveSelf());
  EXPECT_FALSE(floors[1].factory->IsFactoryUnlocked());
  EXPECT_FALSE(floors[1].container->IsActiveSelf());
  EXPECT_FALSE(floors[2].container->IsActiveSelf());
  // Build gives floor f the level 5 * f and the price 1000 * f, hence 5 for floor 1 and 2000 for
  // floor 2.
  EXPECT_EQ(floors[1].factory->RequiredLevel(), 5);
  EXPECT_EQ(floors[2].factory->UnlockPrice(), 2000);
}

TEST_F(FactoryTest, UnlockingAFloorStoresItsNumberAndCoversTheFloorsBelow) {
  Build();
  Step();
  // Only the highest number is stored, and a floor counts as open when its own number is not above
  // it: storing 2 opens 0, 1 and 2.
  floors[2].factory->OnUnlockButtonClick();
  EXPECT_EQ(user->GetUnlockedFactories(), 2);
  for (TestFloor& f : floors) EXPECT_TRUE(f.factory->IsFactoryUnlocked());
  EXPECT_TRUE(floors[2].container->IsActiveSelf());
  EXPECT_FALSE(floors[2].market->IsUp());
  Step(90);  // 1.8 s
  EXPECT_TRUE(floors[2].market->IsUp());
}

TEST_F(FactoryTest, AFloorUnlockedWhileShownGetsItsFirstProductFree) {
  Build();
  Step();
  manager->ChangeFloor(1);
  floors[1].factory->OnUnlockButtonClick();
  // The click alone leaves the level at -1; the gift arrives in the next frame.
  EXPECT_EQ(Item(1, 0).GetCurrentLevel(), -1);
  Step();
  EXPECT_EQ(Item(1, 0).GetCurrentLevel(), 0);
  EXPECT_EQ(Item(1, 1).GetCurrentLevel(), -1);
  ASSERT_EQ(floors[1].queue->Spawners().size(), 1u);
  EXPECT_EQ(floors[1].queue->Spawners()[0].ProductToSpawn, &Item(1, 0));
  EXPECT_EQ(market->MarketUIRefreshes(), 1);
}

TEST_F(FactoryTest, AFloorOpenAtSceneStartGetsNoGift) {
  Build();
  user->SetUnlockedFactories(1);  // before the floors start
  Step(3);
  EXPECT_EQ(Item(1, 0).GetCurrentLevel(), -1);
  EXPECT_TRUE(floors[1].queue->Spawners().empty());
}

TEST_F(FactoryTest, SpawnRequestsForALockedFloorAreDropped) {
  Build();
  Step();
  floors[1].queue->OnProductSpawn.Raise(&Item(1, 0));
  EXPECT_TRUE(floors[1].factory->SpawnedProducts.empty());
}

TEST_F(FactoryTest, TheFrenzyWatcherStartsAndStopsTheEffectOncePerSecond) {
  Build();
  auto* frenzy = w.CreateGameObject("Frenzy")->AddComponent<Bonus::FrenzyModeParticleHandler>();
  floors[0].factory->frenzyParticles = frenzy;
  Step();
  boosts->StartBoost(Bonus::BoosterType::ManagerFrenzy);
  // 52 frames are 1.04 s, just past the watcher's one-second period, so one check has run whatever
  // its phase.
  Step(52);
  EXPECT_TRUE(frenzy->IsPlaying());
  boosts->EndBoost(Bonus::BoosterType::ManagerFrenzy);
  Step(52);
  EXPECT_FALSE(frenzy->IsPlaying());
  EXPECT_TRUE(frenzy->interrupt);
}

TEST_F(FactoryTest, ChangeFloorStaysWithinTheFloors) {
  Build();
  Step();
  std::vector<int> changes;
  manager->OnFloorChange.Add([&](int floor) { changes.push_back(floor); });
  struct Case {
    int dir, target;
    bool moves;
  };
  // The rows run in sequence, each from the target the last one left: 0, 0, 1, 2, 2, 2, and back
  // to 0. A move that would not change the target must raise no event.
  const Case cases[] = {{-1, 0, false}, {1, 1, true}, {1, 2, true}, {1, 2, false}, {5, 2, false}, {-2, 0, true}};
  for (const Case& c : cases) {
    const size_t before = changes.size();
    manager->ChangeFloor(c.dir);
    EXPECT_EQ(manager->TargetFloor(), c.target) << c.dir;
    EXPECT_EQ(changes.size() > before, c.moves) << c.dir;
  }
  EXPECT_EQ(changes, (std::vector<int>{1, 2, 0}));
}

TEST_F(FactoryTest, TheCameraEasesToTheFloorAndEndsExactlyOnIt) {
  Build();
  Step();
  manager->ChangeFloor(1);  // to a locked floor: still visited
  EXPECT_FALSE(floorMarket->IsUp());
  // Half of the one-second move gives sin(45°) = 0.7071 of the way. The 26 frames after it reach
  // 1.02 s, past the end, where the position must match exactly and not just nearly.
  Step(25);  // 0.5 s
  EXPECT_NEAR(camera->GetPosition().y, -kFloorHeight * 0.7071f, 0.3f);
  Step(26);
  EXPECT_FALSE(manager->IsMoving());
  EXPECT_EQ(camera->GetPosition().y, floors[1].factory->transform()->GetPosition().y);
  manager->ChangeFloor(-1);
  EXPECT_TRUE(floorMarket->IsUp());
}

TEST_F(FactoryTest, TheZoomButtonMovesTheCameraToItsFloor) {
  Build();
  Step();
  floors[2].factory->OnZoomFloorButtonTap();
  EXPECT_EQ(manager->TargetFloor(), 2);
  EXPECT_TRUE(manager->IsMoving());
}

TEST_F(FactoryTest, TheEarlyTutorialLocksFlicksAndItsUpperFloorsStepCountsTheFirstMove) {
  // Has to follow SetUp, which marks the tutorial finished, and precede the first frame, in which
  // the floors read the step.
  test_support::ResumeTutorialAt(Tutorial::TutorialStep::UpperFloors);
  auto* tutorial = w.CreateGameObject("Tutorial")->AddComponent<Tutorial::TutorialManager>();
  Build();
  Step();
  EXPECT_TRUE(manager->IsFlickLocked());
  manager->ChangeFloor(1);
  manager->ChangeFloor(1);
  EXPECT_EQ(tutorial->TutorialStepCount(), 1);
}

TEST_F(FactoryTest, TouchesStrokeTheShownMachineAndFlicksChangeTheFloor) {
  Build();
  Input& input = w.Service<Input>();
  input.SetOutputHeight(1920);
  w.CreateGameObject("Input")->AddComponent<InputManager>();
  Step(2);
  // Press, move and release are fed in separate frames, so the input code sees each state of the
  // gesture on its own.
  input.FeedPointerDown(0, {540, 900});
  Step();
  EXPECT_TRUE(floors[0].machine->IsGoingDown());
  EXPECT_FALSE(floors[1].machine->IsGoingDown());
  // On floor 0 an up flick does nothing; a down flick shows the floor below.
  input.FeedPointerMove(0, {540, 600});
  Step();
  input.FeedPointerUp(0, {540, 600});
  Step();
  EXPECT_EQ(manager->TargetFloor(), 0);
  EXPECT_FALSE(manager->IsMoving());
  input.FeedPointerDown(0, {540, 900});
  Step();
  input.FeedPointerMove(0, {540, 1200});
  Step();
  input.FeedPointerUp(0, {540, 1200});
  Step();
  EXPECT_EQ(manager->TargetFloor(), 1);
  EXPECT_TRUE(manager->IsMoving());
}

// Presses a floor's unlock inside a frame's Update, as the button does.
class UnlockPresser : public Component {
 public:
  Ref<Factory> floor;
  // Clears the reference after the click, so one assignment gives one click however many frames
  // follow.
  void Update() override {
    if (Factory* f = floor.Get()) f->OnUnlockButtonClick();
    floor.Reset();
  }
};

TEST_F(FactoryTest, TheFirstProductGiftNeedsTheCameraOnAnUpperFloor) {
  products = {{{.key = "a"}}, {{.key = "b", .level = -1}}, {{.key = "c", .level = -1}}, {{.key = "d", .level = -1}}};
  Build();
  auto* presser = w.CreateGameObject("Presser")->AddComponent<UnlockPresser>();
  Step();
  struct Case {
    int camera, floor;
    bool gift;
  };
  // The camera's floor decides, not whether it shows the unlocked floor: 3 opened from floor 2
  // gets its gift, 1 opened from floor 0 does not. In the last row floor 2 already counts as open
  // through 3, yet its own unlock still brings the gift.
  const Case cases[] = {{0, 1, false}, {2, 3, true}, {2, 2, true}};
  for (const Case& c : cases) {
    manager->SetTargetFloor(c.camera);
    presser->floor = floors[c.floor].factory;
    Step(2);
    EXPECT_EQ(Item(c.floor, 0).GetCurrentLevel(), c.gift ? 0 : -1) << c.floor;
    EXPECT_EQ(floors[c.floor].queue->Spawners().size(), c.gift ? 1u : 0u) << c.floor;
  }
}

TEST_F(FactoryTest, OpeningASkippedFloorKeepsTheHigherStoredFloorAndItsBoughtProduct) {
  Build();
  Step();
  manager->ChangeFloor(2);
  floors[2].factory->OnUnlockButtonClick();
  Step();
  EXPECT_TRUE(floors[1].factory->IsFactoryUnlocked());  // counted open, still behind its shutter
  Item(1, 0).SetCurrentLevel(4);                        // bought in the market meanwhile,
  floors[1].factory->InsertNewProduct(&Item(1, 0));     // which queues it
  manager->ChangeFloor(-1);
  floors[1].factory->OnUnlockButtonClick();
  Step(2);
  // Unlocking floor 1 after floor 2 must not lower the stored 2, or floor 2 would count as locked
  // again.
  EXPECT_EQ(user->GetUnlockedFactories(), 2);
  EXPECT_EQ(Item(1, 0).GetCurrentLevel(), 4);
  EXPECT_EQ(floors[1].queue->Spawners().size(), 1u);  // queued once, when it was bought
}

}  // namespace
}  // namespace floor_test
