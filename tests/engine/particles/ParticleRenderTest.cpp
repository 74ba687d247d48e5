/*
 * Draws particle systems and a trail into a 100 x 200 frame and reads single pixels back to check
 * place, size, rotation, tint and blending. The fixture registers a camera with Graphics; a test
 * then sets up an emitter, steps the world with Frame and samples world points through At. Play
 * only starts a system and its particles come with the next Frame, so pixels are read after that
 * frame, and settings are finished before Play.
 */
#include <gtest/gtest.h>

#include "support/TestCamera.h"

#include <SDL2/SDL.h>

#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/TrailRenderer.h"
#include "engine/render/Graphics.h"

using namespace engine;

namespace {

constexpr Color kBackground{0, 0, 1, 1};

class ParticleRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g = &w.Service<Graphics>();
    ASSERT_TRUE(g->Init({true, 100, 200, "t"}));
    g->Add(&camera);
    g->SetDrawEveryFrame(true);
  }
  // Runs before the members are destroyed, so Graphics lets go of the camera pointer while both
  // still exist.
  void TearDown() override { g->Remove(&camera); }
  // World x = 0 falls on column 50 and one unit is 20 pixels, so x = 1.4 reads column 78. These
  // two mappings have to agree with the view of the test camera.
  static int Px(float x) { return static_cast<int>(50 + x * 20); }
  // Rows count downwards, hence the minus: y = 2 reads row 60.
  static int Py(float y) { return static_cast<int>(100 - y * 20); }
  Color At(float x, float y) const { return g->ReadPixel(Px(x), Py(y)); }
  // A still particle system that bursts `count` big, long-lived particles.
  ParticleSystem* Burst(Vec2 at, int count = 1) {
    auto* ps = w.CreateGameObject("fx")->AddComponent<ParticleSystem>();
    ParticleSettings& s = ps->Settings();
    s.playOnAwake = false;
    s.rateOverTime = 0;
    s.startSpeed = 0;
    s.startLifetime = 1;
    s.startSize = 2;
    // The count fills both count fields, so the burst size is exact and not drawn from a range.
    s.bursts.push_back({0, count, count, 1, 0.01f});
    ps->transform()->SetPosition({at, 0});
    return ps;
  }
  // Returns the fixture's one sprite, so a second call within a test would also change the systems
  // that already point to it.
  const Sprite* SolidSprite(Color c) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, Uint8(c.r * 255), Uint8(c.g * 255), Uint8(c.b * 255), 255));
    sprite.texture = g->CreateTexture(s);
    SDL_FreeSurface(s);
    sprite.rect = {0, 0, 8, 8};
    return &sprite;
  }
  static void ExpectNear(Color got, Color want) {
    EXPECT_NEAR(got.r, want.r, 0.02f);
    EXPECT_NEAR(got.g, want.g, 0.02f);
    EXPECT_NEAR(got.b, want.b, 0.02f);
  }

  testsupport::TestCamera camera;
  World w;
  Graphics* g = nullptr;
  Sprite sprite;
};

TEST_F(ParticleRenderTest, BurstDrawsSoftDotsAtTheEmitter) {
  ParticleSystem* ps = Burst({1, 2});
  ps->Settings().startColor = Color{1, 0, 0, 1};
  w.Frame(1 / 60.0f);
  EXPECT_EQ(g->FramesDrawn(), 1);
  EXPECT_EQ(At(0, 0), kBackground);  // nothing yet
  ps->Play();
  w.Frame(1 / 60.0f);
  ExpectNear(At(1, 2), {1, 0, 0, 1});
  ExpectNear(At(1.4f, 2), {1, 0, 0, 1});  // the dot's solid core
  // The dot is 2 units wide round x = 1, so it ends at x = 2.
  EXPECT_EQ(At(2.2f, 2), kBackground);
  EXPECT_EQ(At(-1, -2), kBackground);
}

TEST_F(ParticleRenderTest, SpriteQuadsAreSizedAndTurned) {
  struct Case {
    float rotation;
    // For the turned quad a point is inside while |x| + |y| is below 1.41: (1.2, 0) passes, while
    // (0.8, 0.8) gives 1.6 and is out.
    Vec2 inside, outside;
  };
  // A 2 x 2 quad: turned 45 degrees it reaches 1.41 along the axes but not into its old corners.
  const Case cases[] = {{0, {0.8f, 0.8f}, {1.2f, 0}}, {45, {1.2f, 0}, {0.8f, 0.8f}}};
  const Sprite* green = SolidSprite({0, 1, 0, 1});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rotation);
    ParticleSystem* ps = Burst({0, 0});
    ps->Settings().sprite = green;
    ps->Settings().startRotation = c.rotation;
    ps->Play();
    w.Frame(1 / 60.0f);
    ExpectNear(At(0, 0), {0, 1, 0, 1});
    ExpectNear(At(c.inside.x, c.inside.y), {0, 1, 0, 1});
    EXPECT_EQ(At(c.outside.x, c.outside.y), kBackground);
    // The particle would live for a second and still cover the next case's outside point.
    ps->gameObject()->SetActive(false);
  }
}

TEST_F(ParticleRenderTest, ColourAlphaAndSizeFollowTheParticlesLife) {
  ParticleSystem* ps = Burst({0, 0});
  ParticleSettings& s = ps->Settings();
  s.sprite = SolidSprite({1, 1, 1, 1});
  s.startLifetime = 1;
  s.colorOverLifetime = ColorGradient::FromColors({{1, 0, 0, 1}, {0, 0, 1, 1}});
  s.sizeOverLifetime = ParticleCurve::Linear(1, 0);  // 2 units at birth, 1 at half life
  s.alphaOverLifetime = ParticleCurve::Constant(0.5f);
  ps->Play();
  // Thirty frames are half the lifetime: the tint is halfway at (0.5, 0, 0.5) and the quad has
  // shrunk to 1 unit, so it reaches x = 0.5, between the two points sampled below.
  for (int f = 0; f < 30; ++f) w.Frame(1 / 60.0f);
  // Half purple over the blue background: (0.25, 0, 0.25) + 0.5 * (0, 0, 1).
  ExpectNear(At(0, 0), {0.25f, 0, 0.75f, 1});
  ExpectNear(At(0.4f, 0), {0.25f, 0, 0.75f, 1});
  EXPECT_EQ(At(0.6f, 0), kBackground);
}

TEST_F(ParticleRenderTest, TrailDrawsARibbonBehindItsObject) {
  GameObject* go = w.CreateGameObject("mover");
  go->transform()->SetPosition({-2, 0, 0});
  auto* trail = go->AddComponent<TrailRenderer>();
  trail->Settings().time = 10;
  trail->Settings().widthStart = 1;
  trail->Settings().widthEnd = 1;
  trail->Settings().color = ColorGradient::FromColors({{1, 1, 0, 1}});
  // Thirty steps of 0.1 take the object from x = -2 to x = 1. The ribbon is 1 wide, so it covers y
  // up to 0.5 on either side of that path.
  for (int f = 0; f < 30; ++f) {
    go->transform()->Translate({0.1f, 0, 0});
    w.Frame(1 / 60.0f);
  }
  ExpectNear(At(0, 0), {1, 1, 0, 1});
  ExpectNear(At(-1.5f, 0.3f), {1, 1, 0, 1});
  EXPECT_EQ(At(0, 0.8f), kBackground);
  EXPECT_EQ(At(1.5f, 0), kBackground);  // not ahead of the object
}

}  // namespace
