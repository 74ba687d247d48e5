// Counts heap allocations while tweens run: stepping must not allocate once they are made.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "TweenFixture.h"

#include "support/AllocationCounter.h"

using namespace engine;
using engine::testing::TweenFixture;

namespace {

using SteadyStateAllocationTest = TweenFixture;

TEST_F(SteadyStateAllocationTest, SteppingRunningTweensAllocatesNothing) {
  Transform* a = Make();
  Transform* b = Make();
  float alpha = 0;
  int steps = 0;
  tw.DOMoveX(a, 5, 1).SetLoops(-1, LoopType::Yoyo).SetId("slide").OnUpdate([&] { ++steps; });
  tw.To([&] { return alpha; }, [&](float v) { alpha = v; }, 1.0f, 0.3f).SetLoops(-1, LoopType::Restart);
  tw.CreateSequence()
      .Append(tw.DOScale(b, 1.2f, 0.1f).SetEase(Ease::Flash).SetLoops(2, LoopType::Yoyo))
      .AppendInterval(0.2f)
      .AppendCallback([&] { ++steps; })
      .SetLoops(-1);
  tw.DORotate(b, {0, 90, 0}, 0.7f).SetEase(AnimationCurve::EaseInOut(0, 0, 1, 1)).SetLoops(-1, LoopType::Yoyo);
  Run(0.5f);
  gAllocations = 0;
  gCounting = true;
  for (int i = 0; i < 200; ++i) tw.Tick();
  gCounting = false;
  EXPECT_EQ(gAllocations, 0);
  EXPECT_GT(steps, 200);
  EXPECT_EQ(tw.ActiveCount(), 4);
}

TEST_F(SteadyStateAllocationTest, RecordsAreReusedOnceTheirTweensEnd) {
  Transform* a = Make();
  // Warm the pool: a tween made and finished every frame.
  for (int i = 0; i < 5; ++i) {
    tw.DOMoveX(a, 1, 0.01f);
    w.Frame(kDt);
  }
  gAllocations = 0;
  gCounting = true;
  for (int i = 0; i < 50; ++i) {
    tw.DOMoveX(a, 1, 0.01f);  // its two small setters fit in std::function's own buffer
    tw.Tick();
  }
  gCounting = false;
  EXPECT_EQ(gAllocations, 0);
}

}  // namespace
