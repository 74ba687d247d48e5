// The floor stack's camera rules: flicks in one frame, moves from wherever the camera is,
// and the market panel slid for every move by the target floor's lock.
#include "simulation/FloorFixture.h"
#include "support/FlickFeeder.h"

namespace floor_test {
namespace {

using test_support::FlickFeeder;

class FactoryManagerTest : public FloorTest {
 protected:
  void SetUp() override {
    FloorTest::SetUp();
    products = {{{.key = "a"}}, {{.key = "b", .level = -1}}, {{.key = "c", .level = -1}}};
  }
  void BuildWithFlicks() {
    Build();
    w.CreateGameObject("Input")->AddComponent<InputManager>();
    flicks = w.CreateGameObject("Flicks")->AddComponent<FlickFeeder>();
    Step();
    manager->OnFloorChange.Add([this](int floor) { changes.push_back(floor); });
  }
  FlickFeeder* flicks = nullptr;
  std::vector<int> changes;
};

TEST_F(FactoryManagerTest, AnUpAndADownFlickInOneFrameApplyUpFirst) {
  struct Case {
    int from;
    std::vector<int> changes;
    int target;
  };
  const Case cases[] = {
      {0, {1}, 1},     // the up flick is stopped at floor 0, the down flick still moves
      {1, {0, 1}, 1},  // down to 0, then back up from there
      {2, {1, 2}, 2},
  };
  BuildWithFlicks();
  for (const Case& c : cases) {
    manager->SetTargetFloor(c.from);
    changes.clear();
    flicks->up = flicks->down = true;
    Step();
    EXPECT_EQ(changes, c.changes) << c.from;
    EXPECT_EQ(manager->TargetFloor(), c.target) << c.from;
  }
}

TEST_F(FactoryManagerTest, ANewMoveStartsFromWhereTheCameraIs) {
  BuildWithFlicks();
  manager->ChangeFloor(1);
  Step(25);  // half way in time, 70.7 % of the way
  const float y = camera->GetPosition().y;
  EXPECT_NEAR(y, -kFloorHeight * 0.70711f, 0.05f);
  manager->ChangeFloor(-1);
  Step(25);
  EXPECT_NEAR(camera->GetPosition().y, y * (1 - 0.70711f), 0.05f);
  Step(26);
  EXPECT_EQ(camera->GetPosition().y, floors[0].factory->transform()->GetPosition().y);
  EXPECT_FALSE(manager->IsMoving());
}

TEST_F(FactoryManagerTest, EveryMoveSlidesThePanelByTheTargetsLock) {
  BuildWithFlicks();
  user->SetUnlockedFactories(1);
  Economy::FloorMarketHandler* panel = floorMarket;
  struct Move {
    int dir;
    bool up;
  };
  const Move moves[] = {{1, true}, {1, false}, {-1, true}, {-1, true}};
  int expected = panel->Moves();
  for (const Move& m : moves) {
    manager->ChangeFloor(m.dir);
    EXPECT_EQ(panel->IsUp(), m.up) << manager->TargetFloor();
    EXPECT_EQ(panel->Moves(), ++expected);
  }
  floors[0].factory->OnZoomFloorButtonTap();  // the floor already shown: still a move
  EXPECT_EQ(panel->Moves(), ++expected);
  EXPECT_EQ(changes, (std::vector<int>{1, 2, 1, 0, 0}));
}

}  // namespace
}  // namespace floor_test
