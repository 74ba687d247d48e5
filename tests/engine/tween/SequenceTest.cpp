/*
 * Checks how tweens, intervals and callbacks are laid out on one timeline and played as a unit. A
 * sequence takes over the tweens put into it: they no longer count as active on their own, they
 * rewind with its loops and they die with it. Most tests step the fixture's world in fixed frames
 * and compare positions worked out from linear eases; those that repeat a scenario build a new
 * world for each case, so nothing carries over.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TweenFixture.h"
#include "engine/core/GameObject.h"

using namespace engine;
using engine::testing::TweenFixture;

namespace {

using SequenceTest = TweenFixture;

TEST_F(SequenceTest, AppendJoinInsertAndIntervalsPlaceTweensInTime) {
  Transform* a = Make("a");
  Transform* b = Make("b");
  Transform* c = Make("c");
  int ends = 0;
  Sequence s = tw.CreateSequence()
                   .Append(tw.DOMoveX(a, 10, 1).SetEase(Ease::Linear))         // 0 .. 1
                   .AppendInterval(0.5f)                                        // 1 .. 1.5
                   .Append(tw.DOMoveY(a, 4, 1).SetEase(Ease::Linear))         // 1.5 .. 2.5
                   .Join(tw.DOScale(a, 2, 1).SetEase(Ease::Linear))           // 1.5 .. 2.5
                   .Insert(0.25f, tw.DOMoveX(b, 8, 0.5f).SetEase(Ease::Linear))  // 0.25 .. 0.75
                   .AppendCallback([&] { ++ends; });
  // The interval is added in front, so c's tween moves to 0.5 .. 1.5 and the total grows to 1.5.
  Sequence late = tw.CreateSequence().Append(tw.DOMoveX(c, 10, 1).SetEase(Ease::Linear)).PrependInterval(0.5f);
  EXPECT_FLOAT_EQ(s.Duration(), 2.5f);
  EXPECT_FLOAT_EQ(late.Duration(), 1.5f);
  EXPECT_EQ(tw.ActiveCount(), 2);  // the nested tweens belong to their sequences
  struct Check {
    float time, ax, ay, scale, bx, cx;
  };
  // Each row is a time and the values due then. At 1.25 s c has run 0.75 s of its second, giving
  // 7.5; at 2.0 s a is halfway through its second tween, giving y 2 and scale 1.5.
  const Check checks[] = {
      {0.5f, 5, 0, 1, 4, 0}, {1.25f, 10, 0, 1, 8, 7.5f}, {2.0f, 10, 2, 1.5f, 8, 10}, {2.5f, 10, 4, 2, 8, 10}};
  float now = 0;
  for (const Check& k : checks) {
    // Times in the table are absolute, so only the gap since the previous row is run.
    Run(k.time - now);
    now = k.time;
    SCOPED_TRACE(now);
    EXPECT_NEAR(a->GetPosition().x, k.ax, 1e-3f);
    EXPECT_NEAR(a->GetPosition().y, k.ay, 1e-3f);
    EXPECT_NEAR(a->GetLocalScale().x, k.scale, 1e-3f);
    EXPECT_NEAR(b->GetPosition().x, k.bx, 1e-3f);
    EXPECT_NEAR(c->GetPosition().x, k.cx, 1e-3f);
  }
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(s.IsActive());
  // Running past the end must not fire the callback again.
  Run(1);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(tw.ActiveCount(), 0);
}

TEST_F(SequenceTest, CallbacksFireOnceInTimeOrderWhateverTheFrameLength) {
  // A 0.3 s frame is longer than the whole 0.2 s sequence, so one step has to deliver each
  // callback in timeline order, just as many short frames do.
  for (float dt : {kDt, 0.3f}) {
    SCOPED_TRACE(dt);
    World world;
    Tweener& t = world.Service<Tweener>();
    Transform* a = world.CreateGameObject()->transform();
    std::vector<std::string> log;
    // Builds a callback that logs its name. It copies the pointer, which is fine for string
    // literals, and refers to the log, which outlives the run.
    auto note = [&log](const char* what) { return [&log, what] { log.push_back(what); }; };
    t.CreateSequence()
        .Append(t.DOMoveX(a, 1, 0.1f).OnStart(note("c1.start")).OnComplete(note("c1.complete")))
        .AppendCallback(note("mid"))
        .Append(t.DOMoveY(a, 1, 0.1f).OnStart(note("c2.start")).OnComplete(note("c2.complete")))
        .AppendCallback(note("end"))
        .PrependCallback(note("first"))
        .OnStart(note("seq.start"))
        .OnComplete(note("seq.complete"))
        .OnKill(note("seq.kill"));
    Run(world, 0.6f, dt);
    // The sequence's own start comes before even the prepended callback at time 0, and its kill
    // comes after its completion.
    const std::vector<std::string> expected = {"seq.start", "first",       "c1.start", "c1.complete",  "mid",
                                               "c2.start",  "c2.complete", "end",      "seq.complete", "seq.kill"};
    EXPECT_EQ(log, expected);
  }
}

TEST_F(SequenceTest, RestartAndYoyoLoops) {
  struct Case {
    LoopType type;
    float at125, atEnd;
    int childCompletes;
  };
  // At 1.25 s the second loop is a quarter done: Restart gives 2.5 and Yoyo, playing backwards,
  // 7.5. The child completes once per forward pass, so Yoyo counts one completion although both
  // loops count as steps.
  for (Case c : {Case{LoopType::Restart, 2.5f, 10, 2}, Case{LoopType::Yoyo, 7.5f, 0, 1}}) {
    SCOPED_TRACE(static_cast<int>(c.type));
    World world;
    Tweener& t = world.Service<Tweener>();
    Transform* a = world.CreateGameObject()->transform();
    int childCompletes = 0, steps = 0;
    t.CreateSequence()
        .Append(t.DOMoveX(a, 10, 1).SetEase(Ease::Linear).OnComplete([&] { ++childCompletes; }))
        .SetLoops(2, c.type)
        .OnStepComplete([&] { ++steps; });
    Run(world, 1.25f);
    EXPECT_NEAR(a->GetPosition().x, c.at125, 1e-3f);
    Run(world, 0.75f);
    EXPECT_NEAR(a->GetPosition().x, c.atEnd, 1e-3f);
    EXPECT_EQ(childCompletes, c.childCompletes);
    EXPECT_EQ(steps, 2);
  }
}

TEST_F(SequenceTest, NestedSequencesRewindOnEachLoop) {
  Transform* a = Make();
  Sequence inner = tw.CreateSequence().Append(tw.DOMoveX(a, 10, 1).SetEase(Ease::Linear));
  tw.CreateSequence().Append(inner).Append(tw.DOMoveY(a, 4, 1).SetEase(Ease::Linear)).SetLoops(2);
  // The inner sequence has finished its second and y is halfway, 4 * 0.5 = 2.
  Run(1.5f);
  EXPECT_NEAR(X(a), 10, 1e-3f);
  EXPECT_NEAR(a->GetPosition().y, 2, 1e-3f);
  Run(1);  // 0.5 s into the second loop: both back at their starts, x running again
  EXPECT_NEAR(X(a), 5, 1e-3f);
  EXPECT_NEAR(a->GetPosition().y, 0, 1e-3f);
  // This reaches 4 s, the end of the second and last loop.
  Run(1.5f);
  EXPECT_NEAR(a->GetPosition().y, 4, 1e-3f);
  EXPECT_EQ(tw.ActiveCount(), 0);
}

TEST_F(SequenceTest, EndlessFlashPulseWithARest) {
  // A button pulse: four quick flashes to 1.1 times its scale, half a second of rest, forever.
  Transform* button = Make("button");
  button->SetLocalScale(Vec3::One() * 1.35f);
  GameObject* go = button->gameObject();
  Tween pulse = tw.DOScale(button, 1.35f * 1.1f, 0.1f).SetEase(Ease::Flash).SetLoops(4, LoopType::Yoyo).SetDelay(0.05f);
  Sequence s = tw.CreateSequence().Append(pulse).AppendInterval(0.5f).SetLoops(-1).SetTarget(go);
  // One loop is the 0.05 delay, four flashes of 0.1 and the 0.5 rest. The false argument leaves
  // the endless loop count out.
  EXPECT_FLOAT_EQ(s.Duration(false), 0.95f);
  Run(0.1f);  // halfway through the first flash
  // 0.05 s after the delay the flash peaks at 1.35 * 1.1 = 1.485.
  EXPECT_NEAR(button->GetLocalScale().x, 1.485f, 1e-3f);
  Run(0.05f);
  EXPECT_NEAR(button->GetLocalScale().x, 1.35f, 1e-3f);
  Run(0.6f);  // resting
  EXPECT_NEAR(button->GetLocalScale().x, 1.35f, 1e-3f);
  // 0.75 s have already run, so this lands 0.1 s into a loop after exactly 100 whole ones. The
  // looser tolerance below allows for rounding over thousands of frames.
  Run(100 * 0.95f - 0.75f + 0.1f);  // halfway through the first flash of loop 101
  EXPECT_TRUE(s.IsPlaying());
  EXPECT_TRUE(pulse.IsActive());
  EXPECT_NEAR(button->GetLocalScale().x, 1.485f, 1e-2f);
  // Only the sequence is counted; the nested pulse ends along with it.
  EXPECT_EQ(tw.KillTarget(go), 1);
  EXPECT_FALSE(pulse.IsActive());
}

TEST_F(SequenceTest, KillingASequenceEndsItsTweensWhereTheyAre) {
  Transform* a = Make();
  int childKills = 0, kills = 0;
  Tween child = tw.DOMoveX(a, 10, 1).SetEase(Ease::Linear).OnKill([&] { ++childKills; });
  Sequence s = tw.CreateSequence().Append(child).SetId("boost").OnKill([&] { ++kills; });
  Run(0.5f);
  child.Kill();  // refused: it belongs to the sequence
  EXPECT_TRUE(child.IsActive());
  EXPECT_EQ(tw.Kill("boost"), 1);
  EXPECT_EQ(kills, 1);
  EXPECT_FALSE(child.IsActive());
  // Killing does not complete: a stays halfway.
  EXPECT_NEAR(X(a), 5, 1e-3f);
  Run(1);
  EXPECT_NEAR(X(a), 5, 1e-3f);
  EXPECT_EQ(tw.ActiveCount(), 0);
}

TEST_F(SequenceTest, OnlyFreshTweensGoIntoAFreshSequence) {
  Transform* a = Make();
  Tween running = tw.DOMoveX(a, 10, 1).SetEase(Ease::Linear);
  Run(0.1f);
  Sequence s = tw.CreateSequence().Append(running);
  // A tween that has already been stepped is refused, so the sequence stays empty.
  EXPECT_FLOAT_EQ(s.Duration(), 0);
  Sequence started = tw.CreateSequence().AppendInterval(1);
  Run(0.1f);
  started.Append(tw.DOMoveY(a, 1, 1));
  // A sequence that has started takes no more tweens and keeps its one second.
  EXPECT_FLOAT_EQ(started.Duration(), 1);
  // The refused tween has now had 1.1 s of frames, enough to finish its second.
  Run(0.9f);
  EXPECT_FLOAT_EQ(X(a), 10);  // still stepped on its own
}

TEST_F(SequenceTest, ATweenWhoseTargetDiedIsSkippedAndTheRestPlaysOn) {
  GameObject* doomed = w.CreateGameObject("doomed");
  Transform* kept = Make("kept");
  int updates = 0;
  tw.CreateSequence()
      .Append(tw.DOMoveX(doomed->transform(), 10, 1).OnUpdate([&] { ++updates; }))
      .Join(tw.DOMoveX(kept, 10, 1).SetEase(Ease::Linear));
  Run(0.25f);
  w.Destroy(doomed);
  Run(0.25f);
  // Taken after frames have run, because destruction is deferred and the doomed tween may still
  // step once.
  const int before = updates;
  Run(0.25f);
  EXPECT_EQ(updates, before);
  // The joined tween kept its timing: 0.75 s of a 10 unit move.
  EXPECT_NEAR(X(kept), 7.5f, 1e-3f);
}

}  // namespace
