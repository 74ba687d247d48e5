/*
 * Checks single tweens from creation to their end: delay, easing, looping, completion, killing and
 * what handles do afterwards. A tween is made through a world's tweener, configured by chained
 * calls and advanced by that world's frames, which move the target and fire the callbacks. Handles
 * may outlive their tween, target or world, so many checks run more frames after the end and
 * confirm that nothing moves or fires. Expected positions mostly come from a linear ease over one
 * second, where x is simply 10 times the progress.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "TweenFixture.h"
#include "engine/core/GameObject.h"

using namespace engine;
using engine::testing::TweenFixture;

namespace {

using TweenerTest = TweenFixture;

TEST_F(TweenerTest, DelayThenProgressOnScaledOrUnscaledTime) {
  struct Case {
    float timeScale;
    bool unscaled;
    float x[3];  // after 0.5, 1.0 and 1.5 s of frames
  };
  // In the last row game time runs at half speed: 1.5 s of frames give 0.75 s, less the 0.5 delay
  // leaves 0.25, so x is 2.5. After 1.0 s the delay has only just been used up.
  const Case cases[] = {
      {1, false, {0, 5, 10}},
      {0, false, {0, 0, 0}},  // paused game: a scaled tween waits
      {0, true, {0, 5, 10}},  // popups and menus run on unscaled time
      {0.5f, false, {0, 0, 2.5f}},
  };
  for (const Case& c : cases) {
    // Adding 10 marks the unscaled cases in the trace, since two rows share time scale 0.
    SCOPED_TRACE(c.timeScale + (c.unscaled ? 10 : 0));
    World world;
    Tweener& t = world.Service<Tweener>();
    Transform* tr = world.CreateGameObject()->transform();
    world.GetTime().timeScale = c.timeScale;
    Tween tween = t.DOMoveX(tr, 10, 1).SetEase(Ease::Linear).SetDelay(0.5f).SetUpdate(c.unscaled);
    for (int step = 0; step < 3; ++step) {
      Run(world, 0.5f);
      EXPECT_NEAR(tr->GetPosition().x, c.x[step], 1e-3f) << "step " << step;
    }
    // Only the rows that reach 10 have finished; the others must still be active.
    EXPECT_EQ(tween.IsActive(), c.x[2] != 10);
  }
}

TEST_F(TweenerTest, LoopPositions) {
  struct Case {
    LoopType type;
    int loops;
    float time;
    float x;
  };
  // At 1.25 s the second loop is a quarter done: Restart gives 2.5, Yoyo 7.5 on the way back, and
  // Incremental 10 + 2.5 = 12.5. At the end, two Yoyo loops are back at 0 and three Incremental
  // ones have added up to 30.
  const Case cases[] = {
      {LoopType::Restart, 3, 1.25f, 2.5f},     {LoopType::Yoyo, 3, 1.25f, 7.5f},
      {LoopType::Incremental, 3, 1.25f, 12.5f}, {LoopType::Restart, 3, 2.25f, 2.5f},
      {LoopType::Yoyo, 3, 2.25f, 2.5f},        {LoopType::Restart, 3, 3, 10},
      {LoopType::Yoyo, 2, 2, 0},               {LoopType::Incremental, 3, 3, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << static_cast<int>(c.type) << " x" << c.loops << " at " << c.time);
    World world;
    Tweener& t = world.Service<Tweener>();
    Transform* tr = world.CreateGameObject()->transform();
    int steps = 0, completes = 0;
    t.DOMoveX(tr, 10, 1)
        .SetEase(Ease::Linear)
        .SetLoops(c.loops, c.type)
        .OnStepComplete([&] { ++steps; })
        .OnComplete([&] { ++completes; });
    Run(world, c.time);
    EXPECT_NEAR(tr->GetPosition().x, c.x, 1e-3f);
    // Each loop lasts one second, so the time also counts the finished loops.
    const bool ended = c.time >= c.loops;
    // A loop in progress is not a step yet: 2.25 s truncates to 2.
    EXPECT_EQ(steps, ended ? c.loops : static_cast<int>(c.time));
    EXPECT_EQ(completes, ended ? 1 : 0);
    EXPECT_EQ(t.ActiveCount(), ended ? 0 : 1);
  }
}

TEST_F(TweenerTest, EndlessLoopRunsOnAndCompletesItsCurrentLoop) {
  Transform* t = Make();
  int completes = 0;
  Tween tween = tw.DOMoveX(t, 10, 1).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
  tween.OnComplete([&] { ++completes; });
  // By default the duration includes all loops, hence infinity.
  EXPECT_EQ(tween.Duration(), std::numeric_limits<float>::infinity());
  Run(100.25f);
  EXPECT_TRUE(tween.IsPlaying());
  EXPECT_NEAR(X(t), 2.5f, 1e-2f);  // loop 100 plays forwards
  EXPECT_NEAR(tween.Elapsed(false), 0.25f, 1e-2f);
  // An endless tween has no final loop, so it jumps to the end of the current one. Loop 100 runs
  // forwards and ends at 10; a backward loop would end at 0.
  tween.Complete();
  EXPECT_FLOAT_EQ(X(t), 10);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenerTest, ZeroDurationJumpsToTheEndOnItsFirstStep) {
  Transform* a = Make();
  Transform* b = Make();
  int completes = 0;
  tw.DOMoveX(a, 4, 0).OnComplete([&] { ++completes; });
  tw.DOMoveX(b, 6, 0).SetLoops(-1);  // endless but empty: must not spin
  // An endless sequence of no length fires its callback once and then ends too.
  tw.CreateSequence().AppendCallback([&] { ++completes; }).SetLoops(-1);
  w.Frame(kDt);
  EXPECT_FLOAT_EQ(X(a), 4);
  EXPECT_FLOAT_EQ(X(b), 6);
  // One completion from a, one from the sequence's callback.
  EXPECT_EQ(completes, 2);
  EXPECT_EQ(tw.ActiveCount(), 0);
}

TEST_F(TweenerTest, KillByIdOrTagWithAndWithoutCompleting) {
  struct Case {
    bool byTag;
    bool complete;
  };
  for (Case c : {Case{false, false}, Case{false, true}, Case{true, false}, Case{true, true}}) {
    SCOPED_TRACE(::testing::Message() << "tag " << c.byTag << " complete " << c.complete);
    World world;
    Tweener& t = world.Service<Tweener>();
    Transform* a = world.CreateGameObject()->transform();
    Transform* other = world.CreateGameObject()->transform();
    int completes = 0, kills = 0, updates = 0;
    Tween tween = t.DOMoveX(a, 10, 1).SetEase(Ease::Linear);
    tween.OnComplete([&] { ++completes; }).OnKill([&] { ++kills; }).OnUpdate([&] { ++updates; });
    if (c.byTag)
      tween.SetId("popup");
    else
      tween.SetId(7);
    // Carries a number and a tag, neither matching the kill, and lasts 2 s so that it is still
    // running after the 1 s of frames.
    Tween survivor = t.DOMoveX(other, 10, 2).SetId(8).SetId("other");
    Run(world, 0.5f);
    const int killed = c.byTag ? t.Kill(std::string("popup"), c.complete) : t.Kill(7, c.complete);
    EXPECT_EQ(killed, 1);
    // Killing leaves x at the halfway 5; completing first moves it to 10.
    EXPECT_FLOAT_EQ(a->GetPosition().x, c.complete ? 10 : 5);
    EXPECT_EQ(completes, c.complete ? 1 : 0);
    // The kill callback fires once in both cases, with or without completion.
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FALSE(c.byTag ? t.IsTweening("popup") : t.IsTweening(7));
    const int seen = updates;
    Run(world, 0.5f);
    EXPECT_EQ(updates, seen);
    EXPECT_TRUE(survivor.IsActive());
    // No tween carries 7 any more: it was killed, or in the tag cases never given.
    EXPECT_EQ(t.Kill(7), 0);
  }
}

// Stands for a component with a value that only a custom getter and setter can reach.
struct Holder : Component {
  float value = 0;
};

TEST_F(TweenerTest, ATweenDiesSilentlyWithItsTarget) {
  GameObject* go = w.CreateGameObject("row");
  Holder* h = go->AddComponent<Holder>();
  int updates = 0, calls = 0;
  Tween move = tw.DOMoveX(go->transform(), 10, 1);
  move.OnUpdate([&] { ++updates; }).OnComplete([&] { ++calls; }).OnKill([&] { ++calls; });
  // The setter reaches into the component: it must never run once the component is gone.
  Tween fade = tw.To([h] { return h->value; }, [h](float v) { h->value = v; }, 1.0f, 1);
  // The lambdas hide the component from the tweener. Naming it as the target is what lets the
  // tween end when the component is destroyed.
  fade.SetTarget(h).OnComplete([&] { ++calls; });
  Tween paused = tw.DOScale(go->transform(), 2, 1).OnKill([&] { ++calls; });
  // A paused tween is not advancing, yet it has to go away with its target as well.
  paused.Pause();
  Run(0.25f);
  EXPECT_TRUE(tw.IsTweening(go));
  EXPECT_TRUE(tw.IsTweening(h));
  w.Destroy(go);  // deferred: the tweens still step in this frame
  const int before = updates;
  Run(2);
  // The one extra update is the step in the frame that carries out the deferred destruction.
  EXPECT_EQ(updates, before + 1);
  // Death of the target fires neither completion nor kill callbacks, which could otherwise touch
  // destroyed objects.
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(fade.IsActive());
  EXPECT_FALSE(paused.IsActive());
  EXPECT_EQ(tw.ActiveCount(), 0);
  move.Complete();  // stale handles stay harmless
  fade.Kill(true);
  EXPECT_EQ(calls, 0);
}

TEST_F(TweenerTest, FlipAboutYForeshortensToNothingAtNinetyDegrees) {
  Transform* row = Make("row");
  // The back ease overshoots on the way but ends exactly on the target, so the checks after 0.25 s
  // see the plain end values.
  tw.DOScale(row, 1.1f, 0.25f).SetEase(Ease::InBack);
  tw.DORotate(row, {0, 90, 0}, 0.25f).SetEase(Ease::InBack);
  Run(0.25f);
  EXPECT_NEAR(row->GetEulerAngles().y, 90, 1e-4f);
  EXPECT_NEAR(row->LocalToWorld().a, 0, 1e-5f);  // edge-on
  // Turning about Y leaves the vertical axis alone, so only the scale shows here.
  EXPECT_NEAR(row->LocalToWorld().d, 1.1f, 1e-5f);
  tw.DOScale(row, 1, 0.25f).SetEase(Ease::OutBack);
  tw.DORotate(row, {0, 0, 0}, 0.25f).SetEase(Ease::OutBack);
  Run(0.25f);
  EXPECT_NEAR(row->LocalToWorld().a, 1, 1e-5f);
  EXPECT_NEAR(row->LocalToWorld().d, 1, 1e-5f);
  // Halfway through a linear turn the width is cos 45.
  tw.DOLocalRotate(row, {0, 90, 0}, 1).SetEase(Ease::Linear);
  Run(0.5f);
  EXPECT_NEAR(row->LocalToWorld().a, std::cos(45 * kDeg2Rad), 1e-3f);
}

TEST_F(TweenerTest, RotationTakesTheShortWayUnlessToldOtherwise) {
  struct Case {
    RotateMode mode;
    float from, to, half;
  };
  // Fast turns by the shortest arc: 350 to 10 is +20 degrees, halfway at 360 without wrapping, and
  // 0 to 360 is no turn at all. FastBeyond360 takes the numbers literally, so 350 to 10 runs back
  // through 180.
  const Case cases[] = {
      {RotateMode::Fast, 350, 10, 360},
      {RotateMode::Fast, 0, 360, 0},
      {RotateMode::FastBeyond360, 0, 360, 180},
      {RotateMode::FastBeyond360, 350, 10, 180},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.from << " -> " << c.to);
    Transform* t = Make();
    t->SetLocalEulerAngles({0, 0, c.from});
    tw.DORotate(t, {0, 0, c.to}, 1, c.mode).SetEase(Ease::Linear);
    Run(0.5f);
    EXPECT_NEAR(t->GetLocalEulerAngles().z, c.half, 1e-3f);
  }
}

TEST_F(TweenerTest, FromAndRelative) {
  Transform* a = Make();
  // The given value becomes the start, and the tween plays back to where the object was, x = 0.
  tw.DOMoveX(a, 5, 1).SetEase(Ease::Linear).From();
  EXPECT_FLOAT_EQ(X(a), 5);  // jumps at once
  Run(0.5f);
  EXPECT_NEAR(X(a), 2.5f, 1e-3f);
  Run(0.5f);
  EXPECT_FLOAT_EQ(X(a), 0);

  Transform* b = Make();
  b->SetPosition({3, 1, 0});
  // Relative adds to the start value: 3 + 2 = 5.
  tw.DOMoveX(b, 2, 1).SetRelative();
  // The start is read once the delay is over, at (5, 1), so the move ends at (5, 2). A start read
  // at creation would pull x back to 3.
  tw.DOLocalMove(b, {0, 1, 0}, 1).SetRelative().SetDelay(1);  // read after the first has ended
  Run(1);
  EXPECT_FLOAT_EQ(X(b), 5);
  Run(1);
  EXPECT_FLOAT_EQ(b->GetPosition().y, 2);
  EXPECT_FLOAT_EQ(X(b), 5);
}

TEST_F(TweenerTest, GenericSettersForEveryValueType) {
  float f = 0;
  double d = 0;
  Vec2 v2;
  Vec3 v3;
  Color c = Color::White();
  tw.To([&] { return f; }, [&](float v) { f = v; }, 2.0f, 1).SetEase(Ease::Linear);
  tw.To([&] { return d; }, [&](double v) { d = v; }, 1e9, 1).SetEase(Ease::Linear);
  tw.To([&] { return v2; }, [&](Vec2 v) { v2 = v; }, Vec2{2, -2}, 1).SetEase(Ease::Linear);
  tw.To([&] { return v3; }, [&](Vec3 v) { v3 = v; }, Vec3{0, 0, 4}, 1).SetEase(Ease::Linear);
  // Only alpha differs between start and end, so red has to stay at 1.
  tw.To([&] { return c; }, [&](Color v) { c = v; }, Color::White().WithAlpha(0), 1).SetEase(Ease::Linear);
  Run(0.5f);
  EXPECT_NEAR(f, 1, 1e-4f);
  EXPECT_NEAR(d, 5e8, 1e2);
  EXPECT_NEAR(v2.y, -1, 1e-4f);
  EXPECT_NEAR(v3.z, 2, 1e-4f);
  EXPECT_NEAR(c.a, 0.5f, 1e-4f);
  EXPECT_FLOAT_EQ(c.r, 1);
  // An empty getter or a null target gives an inactive handle, and chained calls on it do nothing.
  EXPECT_FALSE(tw.To(std::function<float()>{}, [](float) {}, 1.0f, 1).IsActive());
  EXPECT_FALSE(tw.DOMove(nullptr, {1, 1, 0}, 1).SetEase(Ease::Linear).IsActive());
}

TEST_F(TweenerTest, CustomCurveAndDefaultEase) {
  Transform* a = Make();
  Transform* b = Make();
  tw.DOMoveX(a, 10, 1).SetEase(AnimationCurve::EaseInOut(0, 0, 1, 1));
  tw.DOMoveX(b, 10, 1);  // out-quad unless told otherwise
  Run(0.25f);
  // The curve gives 0.15625 at a quarter, times 10.
  EXPECT_NEAR(X(a), 1.5625f, 1e-3f);
  // Out-quad at a quarter is 1 - 0.75 * 0.75 = 0.4375, times 10.
  EXPECT_NEAR(X(b), 4.375f, 1e-3f);
}

TEST_F(TweenerTest, StaleHandlesNeverReachAReusedRecord) {
  Transform* t = Make();
  Tween old = tw.DOMoveX(t, 1, 0.1f);
  Run(0.2f);
  ASSERT_FALSE(old.IsActive());
  Tween fresh = tw.DOMoveX(t, 10, 1).SetEase(Ease::Linear);  // takes the pooled record
  old.Kill();
  old.Complete();
  old.Pause();
  // If this reached the new tween, the run below would trigger the failure, and the ease and loops
  // would spoil the final position.
  old.SetEase(Ease::InBack).SetLoops(5).OnComplete([] { FAIL(); });
  EXPECT_FALSE(old == fresh);
  EXPECT_TRUE(fresh.IsPlaying());
  Run(1);
  EXPECT_FLOAT_EQ(X(t), 10);

  // Lives outside the inner scope so that the handle outlasts its world.
  Tween orphan;
  {
    World other;
    orphan = other.Service<Tweener>().DOMoveX(other.CreateGameObject()->transform(), 1, 1);
    EXPECT_TRUE(orphan.IsActive());
  }
  orphan.Kill();  // its world is gone
  EXPECT_FALSE(orphan.IsActive());
  // A default handle refers to no tween and still accepts chained calls.
  Tween none;
  none.SetDelay(1).Restart();
  EXPECT_FALSE(none.IsPlaying());
}

TEST_F(TweenerTest, PauseAndPlayByIdTagAndHandle) {
  Transform* a = Make();
  Transform* b = Make();
  Tween ta = tw.DOMoveX(a, 10, 1).SetEase(Ease::Linear).SetId(3);
  tw.DOMoveX(b, 10, 1).SetEase(Ease::Linear).SetId("b");
  Run(0.25f);
  EXPECT_EQ(tw.Pause(3), 1);
  EXPECT_EQ(tw.Pause("b"), 1);
  EXPECT_FALSE(ta.IsPlaying());
  EXPECT_TRUE(ta.IsActive());
  Run(0.5f);
  // Half a second of frames while paused adds nothing to the 0.25 s already played.
  EXPECT_NEAR(X(a), 2.5f, 1e-3f);
  tw.Play(3);
  // Pausing and resuming with no frame in between costs no time, so a still reaches 5 below.
  ta.Pause();
  ta.Play();
  tw.Play("b");
  Run(0.25f);
  EXPECT_NEAR(X(a), 5, 1e-3f);
  EXPECT_NEAR(X(b), 5, 1e-3f);
  ta.Restart();
  // Restart puts the target back at once, before any frame runs.
  EXPECT_FLOAT_EQ(X(a), 0);
  Run(0.5f);
  EXPECT_NEAR(X(a), 5, 1e-3f);
}

TEST_F(TweenerTest, CallbacksMayKillRestartOrCompleteTweens) {
  Transform* a = Make();
  Transform* b = Make();
  Transform* c = Make();
  int aKills = 0, aCompletes = 0, bCompletes = 0, cCompletes = 0;
  // Kills itself halfway.
  Tween ta = tw.DOMoveX(a, 10, 1).SetEase(Ease::Linear);
  ta.OnKill([&] { ++aKills; }).OnComplete([&] { ++aCompletes; });
  // The callback holds the handle by reference, so ta has to stay in scope while the tween runs.
  // The kill happens during the tween's own step, which must then neither complete nor kill it a
  // second time.
  ta.OnUpdate([&] {
    if (X(a) >= 5) ta.Kill();
  });
  // Replays once from its own completion.
  Tween tb = tw.DOMoveX(b, 10, 1).SetEase(Ease::Linear);
  tb.OnComplete([&] {
    // The counter limits this to one replay; without it the tween would restart at each
    // completion.
    if (++bCompletes == 1) tb.Restart();
  });
  // Finished early by another tween.
  tw.DOMoveX(c, 10, 1).SetId(9).OnComplete([&] { ++cCompletes; });
  // Runs as the setter of another tween, so c is completed while the tweener is stepping. Later
  // calls find no tween with id 9 and change nothing.
  auto finishC = [&](float v) {
    if (v > 0.2f) tw.Kill(9, true);
  };
  tw.To([] { return 0.0f; }, finishC, 1.0f, 1).SetEase(Ease::Linear);

  Run(1);
  EXPECT_EQ(aKills, 1);
  EXPECT_EQ(aCompletes, 0);
  EXPECT_NEAR(X(a), 5, 1e-3f);
  EXPECT_EQ(cCompletes, 1);
  EXPECT_FLOAT_EQ(X(c), 10);
  // Restarting inside the completion callback keeps the tween alive beyond the step that would
  // have ended it.
  EXPECT_TRUE(tb.IsActive());
  Run(0.5f);
  EXPECT_NEAR(X(b), 5, 1e-3f);
  Run(0.5f);
  EXPECT_EQ(bCompletes, 2);
  EXPECT_FALSE(tb.IsActive());
}

TEST_F(TweenerTest, KillTargetAndKillAll) {
  GameObject* popup = w.CreateGameObject("popup");
  int completes = 0;
  tw.DOScale(popup->transform(), 1, 0.25f).OnComplete([&] { ++completes; });
  float alpha = 0;
  Tween fade = tw.To([&] { return alpha; }, [&](float v) { alpha = v; }, 0.6f, 0.2f);
  // Sets the popup as target, so that this tween on a local variable is killed together with the
  // popup's scale tween.
  fade.SetTarget(popup).OnComplete([&] { ++completes; });
  Tween other = tw.DOMoveX(Make(), 1, 1);
  Run(0.1f);
  // Both popup tweens are counted and completed, which moves alpha straight to its end value.
  EXPECT_EQ(tw.KillTarget(popup, true), 2);
  EXPECT_EQ(completes, 2);
  EXPECT_FLOAT_EQ(alpha, 0.6f);
  EXPECT_FALSE(tw.IsTweening(popup));
  EXPECT_TRUE(other.IsActive());
  // Only the unrelated move is left to kill.
  EXPECT_EQ(tw.KillAll(), 1);
  EXPECT_EQ(tw.ActiveCount(), 0);
}

TEST_F(TweenerTest, PunchAndShakeReturnToWhereTheyStarted) {
  Transform* t = Make();
  t->SetLocalPosition({2, 3, 0});
  tw.DOPunchScale(t, {0.5f, 0.5f, 0}, 0.5f);
  tw.DOShakePosition(t, 0.5f, 0.3f);
  float maxScale = 1, maxOffset = 0;
  // Thirty frames cover exactly the half second that both effects last.
  for (int i = 0; i < 30; ++i) {
    w.Frame(kDt);
    maxScale = std::max(maxScale, t->GetLocalScale().x);
    maxOffset = std::max(maxOffset, Vec2::Distance(t->GetLocalPosition().xy(), {2, 3}));
  }
  EXPECT_GT(maxScale, 1.1f);
  // The punch adds at most its 0.5 to the starting scale of 1.
  EXPECT_LE(maxScale, 1.5f);
  EXPECT_GT(maxOffset, 0.01f);
  // The shake may reach 0.3 on each axis, so the diagonal bounds the distance.
  EXPECT_LE(maxOffset, 0.3f * std::sqrt(2.0f));
  // The end has to match the start closely, or repeated effects would slowly shift the object.
  EXPECT_FLOAT_EQ(t->GetLocalScale().x, 1);
  EXPECT_FLOAT_EQ(t->GetLocalPosition().x, 2);
  EXPECT_FLOAT_EQ(t->GetLocalPosition().y, 3);
}

}  // namespace
