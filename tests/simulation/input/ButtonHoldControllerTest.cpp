#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "simulation/input/InputTestWorld.h"
#include "simulation/input/ButtonHoldController.h"

namespace input_test {
namespace {

using ZarvoGames::ButtonHoldController;

class ButtonHoldTest : public ::testing::Test {
 protected:
  std::vector<int> repeats;  // frame of each repeat, counted from the press frame as 1
  int taps = 0;
  int frame = 0;
  InputTestWorld t;
  Button* button = nullptr;
  ButtonHoldController* hold = nullptr;

  void SetUp() override {
    t.AddManager();
    button = t.MakeButton({100, 100, 300, 200});
    hold = button->gameObject()->AddComponent<ButtonHoldController>();
    hold->OnHoldTap.Add([this](bool first) {
      if (first)
        ++taps;
      else
        repeats.push_back(frame);
    });
    t.Frame();
  }
  void Step() {
    ++frame;
    t.Frame();
  }
  // Holds for `frames` frames (the press frame included), then lifts over the button.
  void Press(int frames) {
    repeats.clear();
    taps = 0;
    frame = 0;
    t.input.FeedPointerDown(0, InputTestWorld::TopLeft({200, 200}));
    for (int i = 0; i < frames; ++i) Step();
    t.input.FeedPointerUp(0, InputTestWorld::TopLeft({200, 200}));
    Step();
  }
};

struct HoldCase {
  int frames;
  std::vector<int> repeats;
  int taps;
};

class HoldDurationTest : public ButtonHoldTest, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(HoldDurationTest, RepeatsComeFasterTheLongerTheHold) {
  const HoldCase& c = GetParam();
  Press(c.frames);
  EXPECT_EQ(repeats, c.repeats);
  EXPECT_EQ(taps, c.taps);  // the click at the end of a repeating press is swallowed
  // After a release the next press starts over at 25.
  Press(48);
  EXPECT_EQ(repeats, (std::vector<int>{25, 40, 45, 47}));
  EXPECT_EQ(taps, 0);
}

INSTANTIATE_TEST_SUITE_P(Durations, HoldDurationTest,
                         ::testing::Values(HoldCase{1, {}, 1}, HoldCase{19, {}, 1}, HoldCase{20, {20}, 0},
                                           HoldCase{31, {20, 30}, 0},
                                           HoldCase{38, {20, 30, 32, 34, 36, 38}, 0}),
                         [](const auto& info) { return "Held" + std::to_string(info.param.frames) + "Frames"; });

TEST_F(ButtonHoldTest, ReleaseStopsRepeatsAndAShortPressIsOneTap) {
  Press(25);
  EXPECT_EQ(repeats, (std::vector<int>{20}));
  repeats.clear();
  for (int i = 0; i < 60; ++i) Step();
  EXPECT_TRUE(repeats.empty());
  EXPECT_FALSE(hold->IsHolding());
  // Time held in an earlier press does not carry into the next one.
  Press(24);
  Press(24);
  EXPECT_TRUE(repeats.empty());
  EXPECT_EQ(taps, 1);
}

TEST_F(ButtonHoldTest, RepeatsPauseWhileTheButtonIsNotInteractableOrTimeStands) {
  t.input.FeedPointerDown(0, InputTestWorld::TopLeft({200, 200}));
  for (int i = 0; i < 20; ++i) Step();
  EXPECT_EQ(repeats, (std::vector<int>{20}));
  button->SetInteractable(false);  // e.g. the item became unaffordable
  for (int i = 0; i < 30; ++i) Step();
  EXPECT_EQ(repeats.size(), 1u);
  button->SetInteractable(true);
  Time::SetTimeScale(0);
  for (int i = 0; i < 30; ++i) Step();
  EXPECT_EQ(repeats.size(), 1u);
  Time::SetTimeScale(1);
  for (int i = 0; i < 10; ++i) Step();
  EXPECT_EQ(repeats, (std::vector<int>{20, 90}));  // resumes where it stopped
}

}  // namespace
}  // namespace input_test
