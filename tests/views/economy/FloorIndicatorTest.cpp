// The floor column: its place, order and states, taps, the stored announcements and the
// notification panel they raise.
#include <filesystem>
#include <unistd.h>

#include "support/TutorialProgress.h"
#include "views/economy/FloorStackFixture.h"
#include "engine/tween/Tweener.h"

namespace floor_stack {
namespace {

using Tutorial::TutorialManager;
using Tutorial::TutorialStep;

// Values of the animator's state parameter as FloorStack::State reads it: an indicator off target,
// the targeted one, and one whose floor has been announced. They have to match what FloorIndicator
// writes.
constexpr int kInactive = 0, kActive = 1, kNotify = 2;

// Floors 1, 2 and 3 unlock from stored levels 3, 6 and 9.
const std::vector<FactorySettings> kFourFloors = {{0, 0}, {3, 100}, {6, 200}, {9, 300}};

// Row f unlocks from stored level 3f at a price of 100f, so Floors(4) gives the same rows as
// kFourFloors.
std::vector<FactorySettings> Floors(int n) {
  std::vector<FactorySettings> rows;
  for (int f = 0; f < n; ++f) rows.push_back({3 * f, 100.0 * f});
  return rows;
}

TEST(FloorIndicatorTest, TheColumnRisesAboveThreeFloorsAndIsHiddenForOne) {
  struct Case {
    int floors;
    bool shown;
    float rise;
  };
  // The fixture puts the column at y 200, and a floor past the third lifts it by 23: five floors
  // give 200 + 2 * 23 = 246.
  const Case cases[] = {{1, false, 0}, {2, true, 0}, {3, true, 0}, {4, true, 23}, {5, true, 46}};
  for (const Case& c : cases) {
    FloorStack stack;
    stack.Build(Floors(c.floors), true);
    EXPECT_EQ(stack.columnRect->gameObject()->IsActiveSelf(), c.shown) << c.floors;
    EXPECT_FLOAT_EQ(stack.columnRect->GetAnchoredPosition().y, 200 + c.rise) << c.floors;
  }
}

// Two numberings meet here. The text and floorNumber count from 1, while Indicator and TargetFloor
// count from 0, so child 0 reads "4" and belongs to floor 3.
TEST(FloorIndicatorTest, IndicatorsStackHighestFirstAndMarkTheTargetedFloor) {
  FloorStack stack;
  stack.Build(kFourFloors, true);
  ASSERT_EQ(stack.columnRect->transform()->GetChildCount(), 4);
  for (int i = 0; i < 4; ++i) {
    auto* indicator = stack.columnRect->transform()->GetChild(i)->gameObject()->GetComponent<FloorIndicator>();
    EXPECT_EQ(indicator->floorNumber, 4 - i);
    EXPECT_EQ(indicator->floorText->GetText(), std::to_string(4 - i));
  }
  EXPECT_EQ(FloorStack::State(stack.Indicator(0)), kActive);

  // A flick moves the camera; the indicators follow.
  stack.floors->ChangeFloor(1);
  EXPECT_EQ(FloorStack::State(stack.Indicator(0)), kInactive);
  EXPECT_EQ(FloorStack::State(stack.Indicator(1)), kActive);

  // A tap on floor 3 ("4") moves the camera there.
  std::vector<int> moves;
  // Added after the move to floor 1, so the list holds only what the tap causes.
  stack.floors->OnFloorChange.Add([&](int f) { moves.push_back(f); });
  PointerEventData tap;
  stack.Indicator(3)->OnPointerClick(tap);
  EXPECT_EQ(stack.floors->TargetFloor(), 3);
  EXPECT_EQ(moves, std::vector<int>{3});
  EXPECT_EQ(FloorStack::State(stack.Indicator(1)), kInactive);
  EXPECT_EQ(FloorStack::State(stack.Indicator(3)), kActive);
}

// The announced floor is the targeted one here, and the announcement wins: the indicator shows
// kNotify instead of kActive until the tap.
TEST(FloorIndicatorTest, ATapOnTheTargetedFloorStopsItsPulseWithoutMovingTheCamera) {
  FloorStack stack;
  stack.Build(kFourFloors, true);
  stack.floors->ChangeFloor(1);
  stack.user->SetCurrentLevel(3);  // announces floor 1, the one on screen
  FloorIndicator* indicator = stack.Indicator(1);
  EXPECT_EQ(FloorStack::State(indicator), kNotify);
  // Five frames carry the pulse above its resting scale of 1, so the last check can tell a pulse
  // that stopped from one that was set back.
  stack.Step(5);
  EXPECT_TRUE(Tweener::Current().IsTweening(indicator->PulseId()));
  const Vec3 pulsed = indicator->transform()->GetLocalScale();
  EXPECT_GT(pulsed.x, 1.0f);

  int moves = 0;
  stack.floors->OnFloorChange.Add([&](int) { ++moves; });
  PointerEventData tap;
  indicator->OnPointerClick(tap);
  EXPECT_EQ(moves, 0);
  EXPECT_EQ(FloorStack::State(indicator), kActive);
  EXPECT_FALSE(Tweener::Current().IsTweening(indicator->PulseId()));
  stack.Step(5);
  EXPECT_EQ(indicator->transform()->GetLocalScale().x, pulsed.x);  // stays where it stopped
}

// The stored count starts at 1 and becomes f + 1 once floor f is announced, so it also names the
// next floor in line. Setting the same level again counts as a change: the first 9 announces floor
// 2 and leaves the count at 3, the second 9 announces floor 3.
TEST(FloorIndicatorTest, EachLevelChangeAnnouncesAtMostOneFloorAndTheCountIsStored) {
  FloorStack stack;
  stack.Build(kFourFloors, true);
  KeyValueStore& store = stack.w.Service<KeyValueStore>();
  struct Change {
    int level;
    int announced;  // floor, or -1 for none
    int count;
  };
  const Change changes[] = {
      {2, -1, 1},
      {3, 1, 2},
      {3, -1, 2},   // floor 2 needs 6
      {9, 2, 3},    // past floors 2 and 3 at once: one of them
      {9, 3, 4},
      {10, -1, 4},  // every floor announced
  };
  for (const Change& c : changes) {
    // An announced indicator stays in kNotify until it is tapped, so the floors already notifying
    // are noted first and only the new ones are compared.
    std::vector<int> notifying;
    for (int f = 0; f < 4; ++f)
      if (FloorStack::State(stack.Indicator(f)) == kNotify) notifying.push_back(f);
    stack.user->SetCurrentLevel(c.level);
    std::vector<int> now;
    for (int f = 0; f < 4; ++f)
      if (FloorStack::State(stack.Indicator(f)) == kNotify &&
          std::find(notifying.begin(), notifying.end(), f) == notifying.end())
        now.push_back(f);
    EXPECT_EQ(now, c.announced < 0 ? std::vector<int>{} : std::vector<int>{c.announced}) << c.level;
    // The fallback of 1 equals the count before any announcement, so the first row holds even if
    // nothing has been written yet.
    EXPECT_EQ(store.GetInt(FloorIndicatorHandler::FloorNotificationCountKey, 1), c.count) << c.level;
  }
}

TEST(FloorIndicatorTest, ARestartDoesNotAnnounceAFloorAgain) {
  // The process id keeps runs that happen at the same time on separate files, and the removal
  // below makes the first stack start without stored progress.
  const std::string path =
      (std::filesystem::temp_directory_path() / ("floor-indicator-" + std::to_string(::getpid()) + ".db")).string();
  std::filesystem::remove(path);
  {
    // The braces destroy the first stack before the second opens the same file, which is what
    // makes the second a restart.
    FloorStack first(path);
    first.Build(kFourFloors, true);
    first.user->SetCurrentLevel(3);
    EXPECT_EQ(FloorStack::State(first.Indicator(1)), kNotify);
    first.Step();
  }
  {
    FloorStack second(path);
    second.Build(kFourFloors, true);
    // Level 4 is still past floor 1's level of 3, so only the stored count keeps that floor from
    // being announced again. Level 6 then shows that the next floor still gets its turn.
    second.user->SetCurrentLevel(4);
    for (int f = 0; f < 4; ++f) EXPECT_NE(FloorStack::State(second.Indicator(f)), kNotify) << f;
    second.user->SetCurrentLevel(6);
    EXPECT_EQ(FloorStack::State(second.Indicator(2)), kNotify);
  }
  std::filesystem::remove(path);
}

TEST(FloorIndicatorTest, TheNotificationPanelPointsUpUntilADownFlick) {
  struct Case {
    int cameraFloor;
    bool shown;
  };
  // The panel is for a floor above the camera: with floor 1 announced it shows from floor 0, but
  // not from floor 1 itself or from floor 2.
  for (const Case c : {Case{0, true}, Case{1, false}, Case{2, false}}) {
    FloorStack stack;
    stack.Build(kFourFloors, true);
    stack.floors->ChangeFloor(c.cameraFloor);
    stack.user->SetCurrentLevel(3);  // announces floor 1
    stack.Step();
    EXPECT_EQ(stack.panel->IsShown(), c.shown) << c.cameraFloor;
  }

  FloorStack stack;
  stack.Build(kFourFloors, true);
  stack.user->SetCurrentLevel(3);
  stack.Step(90);
  EXPECT_TRUE(stack.panel->IsShown());  // no flick: it stays
  // A down flick moves the target one floor up, from 0 to 1, and sends the panel away. The 70
  // frames, a little over a second, give it time to go.
  stack.flicks->down = true;
  stack.Step(70);
  EXPECT_FALSE(stack.panel->IsShown());
  EXPECT_EQ(stack.floors->TargetFloor(), 1);
}

TEST(FloorIndicatorTest, TheColumnWaitsForTheEndOfTheUpperFloorsStep) {
  FloorStack stack;
  // Has to come after the FloorStack constructor, which sets the step to Finished, and before
  // Build, where the column starts and takes its visibility from the step.
  test_support::ResumeTutorialAt(TutorialStep::HireOperator);
  auto* tutorial = stack.w.CreateGameObject("Tutorial")->AddComponent<TutorialManager>();
  stack.Build(kFourFloors, true);
  EXPECT_FALSE(stack.columnRect->gameObject()->IsActiveSelf());
  tutorial->OnTutorialEnd.Raise(TutorialStep::HireOperator);
  EXPECT_FALSE(stack.columnRect->gameObject()->IsActiveSelf());
  tutorial->OnTutorialEnd.Raise(TutorialStep::UpperFloors);
  EXPECT_TRUE(stack.columnRect->gameObject()->IsActiveSelf());
}

}  // namespace
}  // namespace floor_stack
