#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "simulation/input/InputTestWorld.h"

namespace input_test {
namespace {

enum class Flick { None, Up, Down, Left, Right };

// Reads the class-wide readings from its own Update, as the game's readers do.
struct Reader : Component {
  std::vector<Flick> flicks;  // one entry per frame with a flick
  std::vector<int64_t> flickFrames;
  int touchDowns = 0, touchDownsRegardless = 0;
  void Update() override {
    Flick f = InputManager::UpFlick()     ? Flick::Up
              : InputManager::DownFlick() ? Flick::Down
              : InputManager::LeftFlick() ? Flick::Left
              : InputManager::RightFlick() ? Flick::Right
                                           : Flick::None;
    if (f != Flick::None) {
      flicks.push_back(f);
      flickFrames.push_back(Time::FrameCount());
    }
    touchDowns += InputManager::ScreenTouchDown();
    touchDownsRegardless += InputManager::ScreenTouchDownRegardless();
  }
};

class InputManagerTest : public ::testing::Test {
 protected:
  InputTestWorld t;
  Reader* reader = nullptr;
  void SetUp() override {
    // Created before the manager: it must still see this frame's readings.
    reader = t.w.CreateGameObject("Reader")->AddComponent<Reader>();
    t.AddManager();
    t.Frame();
  }
  // A drag of `steps` moves of `step` each from p, then a lift; returns the moves index
  // (1-based) of each flick.
  std::vector<int> Drag(Vec2 p, Vec2 step, int steps, bool lift = true) {
    std::vector<int> at;
    t.Down(p);
    for (int i = 1; i <= steps; ++i) {
      size_t before = reader->flicks.size();
      t.Move(p += step);
      if (reader->flicks.size() != before) at.push_back(i);
    }
    if (lift) t.Up(p);
    return at;
  }
};

struct FlickCase {
  const char* name;
  Vec2 step;
  int steps;
  Flick expected;
  int atMove;  // move that crosses the threshold
};

class FlickTest : public InputManagerTest, public ::testing::WithParamInterface<FlickCase> {};

TEST_P(FlickTest, OneFlickPerGestureWhenTheThresholdIsPassed) {
  const FlickCase& c = GetParam();
  std::vector<int> at = Drag({540, 900}, c.step, c.steps);
  if (c.expected == Flick::None) {
    EXPECT_TRUE(reader->flicks.empty());
    return;
  }
  ASSERT_EQ(reader->flicks.size(), 1u);
  EXPECT_EQ(reader->flicks[0], c.expected);
  EXPECT_EQ(at, std::vector<int>{c.atMove});
}

INSTANTIATE_TEST_SUITE_P(
    Gestures, FlickTest,
    ::testing::Values(FlickCase{"Up101", {0, 101}, 1, Flick::Up, 1},
                      FlickCase{"UpInSteps", {0, 20}, 8, Flick::Up, 6},  // 120 > 100 at the 6th
                      FlickCase{"Down", {0, -30}, 4, Flick::Down, 4},
                      FlickCase{"Right", {40, 0}, 3, Flick::Right, 3},
                      FlickCase{"Left", {-101, 0}, 1, Flick::Left, 1},
                      FlickCase{"BothAxesVerticalWins", {150, -120}, 1, Flick::Down, 1},
                      FlickCase{"ExactlyTheThresholdIsNoFlick", {0, 25}, 4, Flick::None, 0},
                      FlickCase{"LiftedShortOfTheThreshold", {-33, 33}, 3, Flick::None, 0},
                      // Speed plays no part: one pixel a frame still flicks.
                      FlickCase{"SlowDragStillFlicks", {0, 1}, 110, Flick::Up, 101}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputManagerTest, ANewFlickNeedsTheFingerLifted) {
  EXPECT_EQ(Drag({540, 500}, {0, 60}, 10, false), std::vector<int>{2});  // 600 px, one flick
  Vec2 p{540, 1100};
  for (int i = 0; i < 10; ++i) t.Move(p += Vec2{0, -60});  // back down with the same finger
  t.Up(p);
  EXPECT_EQ(Drag({540, 500}, {0, -60}, 2), std::vector<int>{2});
  EXPECT_EQ(reader->flicks, (std::vector<Flick>{Flick::Up, Flick::Down}));
}

TEST_F(InputManagerTest, GesturesOnOrOntoTheUiNeverFlick) {
  t.MakeButton({0, 0, 1080, 300});
  t.Frame();
  Drag({540, 100}, {0, 150}, 3);  // starts on the button, leaves it upwards
  // Starts on the play field, dips onto the button, comes back and goes on.
  t.Down({540, 500});
  t.Move({540, 250});
  t.Move({540, 600});
  t.Move({540, 900});
  t.Up({540, 900});
  EXPECT_TRUE(reader->flicks.empty());
  // A plain gesture after them flicks as usual.
  Drag({540, 500}, {0, 101}, 1);
  EXPECT_EQ(reader->flicks, std::vector<Flick>{Flick::Up});
}

TEST_F(InputManagerTest, TapsOnTheUiCountOnlyRegardless) {
  t.MakeButton({100, 100, 200, 200});
  t.Frame();
  t.Down({150, 150});
  EXPECT_FALSE(t.manager->LeftSideTouchDownReading);
  EXPECT_TRUE(t.manager->LeftSideTouchDownReadingRegardless);
  EXPECT_FALSE(InputManager::ScreenTouching());
  EXPECT_TRUE(InputManager::ScreenTouchingRegardless());
  // The first touch still drives the drag and position readings on the UI.
  t.Move({170, 140});
  EXPECT_EQ(InputManager::DragDelta(), (Vec2{20, -10}));
  EXPECT_EQ(InputManager::TouchPos(), (Vec2{170, 140}));
  EXPECT_EQ(InputManager::TouchPosRate(), (Vec2{170 / kScreenW, 140 / kScreenH}));
  t.Up({170, 140});
  EXPECT_FALSE(InputManager::ScreenTouchUp());
  EXPECT_TRUE(InputManager::ScreenTouchUpRegardless());

  // An override that claims the touch filters it the same way.
  t.manager->TouchOverride = [](Vec2 p) { return p.y > 1500; };
  t.Down({540, 1600});
  t.Up({540, 1600});
  t.Down({540, 1000});  // off the UI and not claimed
  t.Up({540, 1000});
  EXPECT_EQ(reader->touchDowns, 1);
  EXPECT_EQ(reader->touchDownsRegardless, 3);
}

struct SideCase {
  float x;
  bool right;
};

class ScreenHalfTest : public InputManagerTest, public ::testing::WithParamInterface<SideCase> {};

TEST_P(ScreenHalfTest, TouchPhasesLandOnTheirHalf) {
  const SideCase& c = GetParam();
  const InputManager& m = *t.manager;
  auto side = [&](bool left, bool right) { return c.right ? right : left; };
  auto other = [&](bool left, bool right) { return c.right ? left : right; };

  t.Down({c.x, 700});
  EXPECT_TRUE(side(m.LeftSideTouchDownReading, m.RightSideTouchDownReading));
  EXPECT_TRUE(side(m.LeftSideTouchingReading, m.RightSideTouchingReading));
  EXPECT_FALSE(other(m.LeftSideTouchDownReading, m.RightSideTouchDownReading));
  EXPECT_FALSE(other(m.LeftSideTouchingReading, m.RightSideTouchingReading));
  t.Frame();  // held: touching but no longer down
  EXPECT_FALSE(side(m.LeftSideTouchDownReading, m.RightSideTouchDownReading));
  EXPECT_TRUE(side(m.LeftSideTouchingReading, m.RightSideTouchingReading));
  t.Up({c.x, 700});
  EXPECT_TRUE(side(m.LeftSideTouchUpReading, m.RightSideTouchUpReading));
  EXPECT_FALSE(side(m.LeftSideTouchingReading, m.RightSideTouchingReading));
  EXPECT_FALSE(other(m.LeftSideTouchUpReading, m.RightSideTouchUpReading));
  t.Frame();
  EXPECT_FALSE(side(m.LeftSideTouchUpReading, m.RightSideTouchUpReading));
  EXPECT_EQ(reader->touchDowns, 1);
}

INSTANTIATE_TEST_SUITE_P(Halves, ScreenHalfTest,
                         ::testing::Values(SideCase{0, false}, SideCase{539, false},
                                           SideCase{540, false},  // the exact middle is left
                                           SideCase{541, true}, SideCase{1079, true}),
                         [](const auto& info) { return "X" + std::to_string(static_cast<int>(info.param.x)); });

TEST_F(InputManagerTest, SeveralFingersGiveBothHalvesAndTheLaterDecidesAHalf) {
  t.input.SetMultiTouch(true);
  t.Down({100, 700}, 0);
  t.input.FeedPointerDown(1, InputTestWorld::TopLeft({900, 700}));
  t.input.FeedPointerDown(2, InputTestWorld::TopLeft({200, 700}));
  t.Frame();
  const InputManager& m = *t.manager;
  EXPECT_TRUE(m.RightSideTouchDownReading);
  EXPECT_TRUE(m.LeftSideTouchDownReading);  // finger 2 began after the held finger 0
  t.Up({100, 700}, 0);                      // finger 0 ends, finger 2 is held after it
  EXPECT_FALSE(m.LeftSideTouchUpReading);
  EXPECT_TRUE(m.LeftSideTouchingReading);
}

}  // namespace
}  // namespace input_test
