// Effects play on every crush: once warmed up, a frame of emitting, dying, trailing and drawing
// must not touch the heap.
#include <gtest/gtest.h>

#include "support/TestCamera.h"

#include <cstdlib>
#include <new>

#include "engine/core/World.h"
#include "engine/particles/ParticleGraphic.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/TrailRenderer.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include "support/AllocationCounter.h"

using namespace engine;

namespace {

TEST(SteadyStateTest, PlayingEffectsAllocateNothingPerFrame) {
  testsupport::TestCamera camera;
  World w;
  Graphics& g = w.Service<Graphics>();
  ASSERT_TRUE(g.Init({true, 90, 160, "t"}));
  // The effects draw themselves straight into the frame: the renderer's own frame work is not
  // what this test is about.
  View view;
  camera.BuildView(g.Width(), g.Height(), view);

  GameObject* go = w.CreateGameObject("fx");
  auto* ps = go->AddComponent<ParticleSystem>(64);
  ParticleSettings& s = ps->Settings();
  s.startLifetime = 0.5f;  // fixed counts: every 100-frame round peaks alike
  s.startSpeed = MinMaxFloat::Between(1, 3);
  s.rateOverTime = 40;
  s.duration = 0.5f;
  s.bursts.push_back({0.1f, 5, 5, 2, 0.1f});
  s.gravityModifier = 1;
  s.simulationSpace = SimulationSpace::World;
  s.colorOverLifetime = ColorGradient::FromColors({{1, 0, 0, 1}, {1, 1, 0, 0}});
  s.sizeOverLifetime = ParticleCurve::Linear(1, 0.2f);
  auto* trail = go->AddComponent<TrailRenderer>(32);
  int stops = 0;
  ps->OnStopped().Add([&stops](ParticleSystem*) { ++stops; });

  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) {
      go->transform()->SetPosition({std::sin(i * 0.1f), std::cos(i * 0.1f), 0});
      if (i % 100 == 0) ps->Play();
      if (i % 100 == 20) ps->Stop();
      w.Frame(1 / 60.0f);
      g.Clear(Color::Black());
      ps->Draw(g, view);
      trail->Draw(g, view);
    }
  };
  frames(200);  // warm up: every buffer at its working size
  gAllocations = 0;
  gCounting = true;
  frames(300);
  gCounting = false;
  EXPECT_EQ(gAllocations, 0);
  int lit = 0;
  for (int y = 0; y < g.Height(); ++y)
    for (int x = 0; x < g.Width(); ++x) lit += g.ReadPixel(x, y) == Color::Black() ? 0 : 1;
  EXPECT_GT(lit, 0);
  EXPECT_GT(trail->PointCount(), 0);
  EXPECT_GT(stops, 0);
}

// The same for sparkles that a canvas draws round a button.
TEST(SteadyStateTest, ParticlesInACanvasAllocateNothingPerFrame) {
  World w;
  Graphics& g = w.Service<Graphics>();
  ASSERT_TRUE(g.Init({true, 90, 160, "t"}));
  g.SetDrawEveryFrame(true);
  RectTransform* root = RectTransform::Create(w, "Canvas");
  root->gameObject()->AddComponent<Canvas>();
  RectTransform* fx = RectTransform::Create(w, "Sparkles", root);
  auto* ps = fx->gameObject()->AddComponent<ParticleSystem>(40);
  ParticleSettings& s = ps->Settings();
  s.startLifetime = 0.5f;
  s.startSpeed = MinMaxFloat::Between(100, 300);
  s.startSize = 40;
  s.rateOverTime = 40;
  s.duration = 0.5f;
  s.shape.type = EmitterShape::Circle;
  s.shape.radius = 60;
  fx->gameObject()->AddComponent<ParticleGraphic>();
  for (int i = 0; i < 120; ++i) w.Frame(1 / 60.0f);  // warm up
  gAllocations = 0;
  gCounting = true;
  for (int i = 0; i < 240; ++i) w.Frame(1 / 60.0f);
  gCounting = false;
  EXPECT_EQ(gAllocations, 0);
  EXPECT_GT(ps->ParticleCount(), 0);
  EXPECT_GT(g.FramesDrawn(), 300);
}

}  // namespace
