/*
 * Feeds scripted pointer and key events to a world's Input service and checks the touches and keys
 * seen after each frame. Fed events queue up and take effect in World::Frame, where a finger shows
 * one phase per frame, so a quick tap is spread over several frames. Pointer events count y from
 * the top and touches from the bottom, which is why the output height is set before positions are
 * compared.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/input/Input.h"

using namespace engine;

namespace {

struct Frame {
  int count;
  TouchPhase phase;
  Vec2 position;
  Vec2 delta;
};

Frame Read(const Input& in) {
  // GetTouch(0) is asked for only when a touch exists; the phase given here is filler, so count
  // has to be looked at first.
  if (in.TouchCount() == 0) return {0, TouchPhase::Canceled, {}, {}};
  const Touch& t = in.GetTouch(0);
  return {in.TouchCount(), t.phase, t.position, t.deltaPosition};
}

TEST(InputTest, PhasesFromScriptedEventsWithBottomLeftOrigin) {
  World w;
  Input& in = w.Service<Input>();
  in.SetOutputHeight(100);
  in.FeedPointerDown(0, {10, 10});
  w.Frame(1 / 60.f);
  Frame f = Read(in);
  EXPECT_EQ(f.count, 1);
  EXPECT_EQ(f.phase, TouchPhase::Began);
  EXPECT_EQ(f.position, (Vec2{10, 90}));

  w.Frame(1 / 60.f);
  EXPECT_EQ(Read(in).phase, TouchPhase::Stationary);

  // Both moves merge into one frame: the delta runs from last frame's (10, 10) to (20, 30), not
  // from (15, 20), and its y turns from 20 to -20 with the flipped axis.
  in.FeedPointerMove(0, {15, 20});
  in.FeedPointerMove(0, {20, 30});
  w.Frame(1 / 60.f);
  f = Read(in);
  EXPECT_EQ(f.phase, TouchPhase::Moved);
  EXPECT_EQ(f.delta, (Vec2{10, -20}));

  in.FeedPointerUp(0, {20, 30});
  w.Frame(1 / 60.f);
  EXPECT_EQ(Read(in).phase, TouchPhase::Ended);
  w.Frame(1 / 60.f);
  EXPECT_EQ(Read(in).count, 0);
}

TEST(InputTest, ADownAndUpInOneFrameStillShowBothPhases) {
  World w;
  Input& in = w.Service<Input>();
  in.SetOutputHeight(100);
  in.FeedPointerDown(0, {5, 5});
  in.FeedPointerUp(0, {5, 5});
  in.FeedPointerDown(0, {50, 50});
  in.FeedPointerUp(0, {50, 50});
  TouchPhase expected[] = {TouchPhase::Began, TouchPhase::Ended, TouchPhase::Began, TouchPhase::Ended};
  for (TouchPhase p : expected) {
    w.Frame(1 / 60.f);
    ASSERT_EQ(in.TouchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).phase, p);
  }
  w.Frame(1 / 60.f);
  EXPECT_EQ(in.TouchCount(), 0);
}

TEST(InputTest, ADownWhileTheFingerIsHeldEndsTheHeldTouch) {
  // The held touch's up never came (or comes after the new down): input goes on all the same.
  World w;
  Input& in = w.Service<Input>();
  in.SetOutputHeight(100);
  in.FeedPointerDown(0, {5, 5});
  w.Frame(1 / 60.f);
  // This down first ends the held touch in a frame of its own, then begins the new one in the
  // next. The late up finds no touch left, so it neither adds a frame nor moves the last position
  // from (50, 50).
  in.FeedPointerDown(0, {50, 50});
  in.FeedPointerUp(0, {50, 50});
  in.FeedPointerUp(0, {5, 5});  // the lost up, late
  const TouchPhase expected[] = {TouchPhase::Ended, TouchPhase::Began, TouchPhase::Ended};
  for (TouchPhase p : expected) {
    w.Frame(1 / 60.f);
    ASSERT_EQ(in.TouchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).phase, p);
  }
  EXPECT_EQ(in.GetTouch(0).position, (Vec2{50, 50}));
  w.Frame(1 / 60.f);
  EXPECT_EQ(in.TouchCount(), 0);
  in.FeedPointerDown(0, {7, 7});
  w.Frame(1 / 60.f);
  ASSERT_EQ(in.TouchCount(), 1);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
}

TEST(InputTest, OneTouchByDefaultAndKeys) {
  World w;
  Input& in = w.Service<Input>();
  in.FeedPointerDown(1, {1, 1});
  in.FeedPointerDown(2, {2, 2});
  in.FeedKey("Space", true);
  w.Frame(1 / 60.f);
  EXPECT_EQ(in.TouchCount(), 1);
  EXPECT_TRUE(in.GetKeyDown("Space"));
  EXPECT_TRUE(in.GetKey("Space"));
  // No new down is fed for finger 2, so its earlier one must have been kept while just one touch
  // was allowed. The key is still held, but GetKeyDown holds for the frame of the press alone.
  in.SetMultiTouch(true);
  w.Frame(1 / 60.f);
  EXPECT_EQ(in.TouchCount(), 2);
  EXPECT_FALSE(in.GetKeyDown("Space"));
  EXPECT_TRUE(in.GetKey("Space"));
}

}  // namespace
