/*
 * Steps a world in frames of 1/60 second and checks how a particle system emits, ages, stops,
 * moves and aims its particles, alone and in a hierarchy. Make gives an emitter that produces
 * nothing by itself, Burst adds an entry to its settings and Run advances the world. Play only
 * starts a system: births happen in the following frames, so counts are read after Run. Emit is
 * the exception, adding particles at once without Play or a frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class ParticleSystemTest : public ::testing::Test {
 protected:
  // A still emitter that only does what a test asks: no rate, no gravity, no speed.
  ParticleSystem* Make(const char* name = "fx", Transform* parent = nullptr) {
    GameObject* go = w.CreateGameObject(name, parent);
    auto* ps = go->AddComponent<ParticleSystem>();
    ParticleSettings& s = ps->Settings();
    s.playOnAwake = false;
    s.looping = false;
    s.duration = 1;
    s.rateOverTime = 0;
    s.startSpeed = 0;
    s.startLifetime = 1;
    return ps;
  }
  // Only adds to the settings, so call it before the system reaches the burst's time. Count is
  // passed twice to make the burst size exact.
  static void Burst(ParticleSystem* ps, int count, float time = 0, int cycles = 1, float interval = 0.01f) {
    ps->Settings().bursts.push_back({time, count, count, cycles, interval});
  }
  void Run(float seconds) {
    // Rounds to whole frames, because a quotient such as 0.1 / kFrame may land just under 6 and a
    // plain cast would then lose a frame. Run(0.45f) is 27 frames.
    for (int frames = static_cast<int>(std::lround(seconds / kFrame)); frames > 0; --frames) w.Frame(kFrame);
  }
  World w;
};

TEST_F(ParticleSystemTest, BurstLivesItsLifetimeThenTheSystemStops) {
  ParticleSystem* ps = Make();
  ps->Settings().duration = 0.5f;
  Burst(ps, 10);
  ps->Play();
  EXPECT_TRUE(ps->IsPlaying());
  EXPECT_EQ(ps->ParticleCount(), 0);  // emission happens in the frame
  Run(kFrame);
  EXPECT_EQ(ps->ParticleCount(), 10);
  // Now 55 frames in, about 0.92 seconds: past the half-second cycle but short of the one-second
  // lifetime, so emission is over while the system still counts as playing.
  Run(0.9f);
  EXPECT_EQ(ps->ParticleCount(), 10);
  EXPECT_FALSE(ps->IsEmitting());  // the half-second cycle is over
  EXPECT_TRUE(ps->IsPlaying());
  // Six more frames make 61, just past the lifetime of particles born at time 0. The system stops
  // once the last one is gone.
  Run(0.1f);
  EXPECT_EQ(ps->ParticleCount(), 0);
  EXPECT_FALSE(ps->IsPlaying());
}

TEST_F(ParticleSystemTest, EmissionOverTimeBurstCyclesDelayAndCap) {
  struct Case {
    const char* what;
    float rate, duration, delay;
    bool looping;
    int burst, cycles;
    float interval;
    int cap;
    float seconds;
    int want;
  };
  // The wanted counts follow from the times at which bursts fall. Three every 0.2 seconds gives 6
  // by 0.3 seconds, from the bursts at 0 and 0.2. Zero cycles means repeat until the cycle ends:
  // every 0.25 seconds within one second is four bursts of 2, so 8. Looping for 2.5 seconds starts
  // cycles at 0, 1 and 2, so 15.
  const Case cases[] = {
      {"rate x seconds", 30, 5, 0, false, 0, 0, 0, 500, 2.0f, 60},
      {"rate stops with a one-shot cycle", 30, 1, 0, false, 0, 0, 0, 500, 3.0f, 30},
      {"rate goes on when looping", 30, 1, 0, true, 0, 0, 0, 500, 3.0f, 90},
      {"start delay holds the burst", 0, 1, 0.5f, false, 4, 1, 0, 500, 0.45f, 0},
      {"start delay then the burst", 0, 1, 0.5f, false, 4, 1, 0, 500, 0.55f, 4},
      {"burst cycles by interval", 0, 5, 0, false, 3, 3, 0.2f, 500, 0.3f, 6},
      {"all burst cycles", 0, 5, 0, false, 3, 3, 0.2f, 500, 1.0f, 9},
      {"endless cycles end with the cycle", 0, 1, 0, false, 2, 0, 0.25f, 500, 3.0f, 8},
      {"bursts again every loop", 0, 1, 0, true, 5, 1, 0, 500, 2.5f, 15},
      {"capped by max particles", 0, 1, 0, false, 50, 1, 0, 20, 0.1f, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World fresh;
    GameObject* go = fresh.CreateGameObject("fx");
    auto* ps = go->AddComponent<ParticleSystem>(c.cap);
    ParticleSettings& s = ps->Settings();
    s.playOnAwake = false;
    s.startSpeed = 0;
    // Outlasts each case, so the particles alive at the end are all those ever born, up to the
    // cap.
    s.startLifetime = 100;
    s.rateOverTime = c.rate;
    s.duration = c.duration;
    s.startDelay = c.delay;
    s.looping = c.looping;
    // Rows without a burst must add no entry, since their zero cycles would mean endless repeats.
    if (c.burst > 0) s.bursts.push_back({0, c.burst, c.burst, c.cycles, c.interval});
    ps->Play();
    for (int f = static_cast<int>(std::lround(c.seconds / kFrame)); f > 0; --f) fresh.Frame(kFrame);
    // The rate adds up in fractions of a particle per frame, so rounding may shift the count by
    // one; bursts must match exactly.
    EXPECT_NEAR(ps->ParticleCount(), c.want, c.rate > 0 ? 1 : 0);
  }
}

TEST_F(ParticleSystemTest, PlayOnAwakeUsesTheSettingsMadeAfterAddComponent) {
  auto* plays = w.CreateGameObject("plays")->AddComponent<ParticleSystem>();
  plays->Settings().rateOverTime = 0;
  plays->Settings().bursts.push_back({0, 7, 7, 1, 0.01f});
  auto* waits = w.CreateGameObject("waits")->AddComponent<ParticleSystem>();
  waits->Settings().playOnAwake = false;
  // True before any frame has run, and the other system is already known to wait, although its
  // setting was changed after AddComponent.
  EXPECT_TRUE(plays->IsPlaying());
  EXPECT_FALSE(waits->IsPlaying());
  w.Frame(kFrame);
  EXPECT_EQ(plays->ParticleCount(), 7);
  EXPECT_FALSE(waits->IsPlaying());
  plays->gameObject()->SetActive(false);  // back to a pool and out again: plays again
  EXPECT_FALSE(plays->IsPlaying());
  plays->gameObject()->SetActive(true);
  w.Frame(kFrame);
  // Seven and not fourteen: deactivating dropped the old particles, and activating again started
  // the burst from the beginning.
  EXPECT_EQ(plays->ParticleCount(), 7);
}

TEST_F(ParticleSystemTest, RateSpreadsBirthsOverTheFrame) {
  // Particles born within one long frame are as old as their birth moment says, not all of age 0.
  ParticleSystem* ps = Make();
  ps->Settings().rateOverTime = 100;
  ps->Play();
  // At 100 a second births are 0.01 seconds apart, so the first of the ten is 0.09 seconds old
  // when the frame ends and the last has age 0. The oldest comes first in the list.
  w.Frame(0.1f);
  ASSERT_EQ(ps->ParticleCount(), 10);
  auto p = ps->GetParticles();
  EXPECT_NEAR(p.front().age, 0.09f, 1e-4f);
  EXPECT_NEAR(p.back().age, 0.0f, 1e-4f);
}

TEST_F(ParticleSystemTest, StopKeepsParticlesUnlessAskedToClear) {
  ParticleSystem* ps = Make();
  ps->Settings().rateOverTime = 50;
  ps->Settings().looping = true;
  ps->Play();
  Run(0.5f);
  ASSERT_GT(ps->ParticleCount(), 0);
  ps->Stop(true, StopBehavior::StopEmitting);
  const int alive = ps->ParticleCount();
  EXPECT_FALSE(ps->IsEmitting());
  EXPECT_TRUE(ps->IsPlaying());
  Run(0.25f);
  EXPECT_LE(ps->ParticleCount(), alive);  // no new ones
  EXPECT_TRUE(ps->IsPlaying());
  // In all 1.25 seconds after the stop, longer than the one-second lifetime, so even the last
  // particle born has died and the system ends by itself.
  Run(1.0f);
  EXPECT_FALSE(ps->IsPlaying());

  ps->Play();
  Run(0.5f);
  ps->Stop(true, StopBehavior::StopEmittingAndClear);
  EXPECT_EQ(ps->ParticleCount(), 0);
  EXPECT_FALSE(ps->IsPlaying());

  ps->Play();
  Run(0.5f);
  ps->Clear();  // clears but goes on emitting
  EXPECT_EQ(ps->ParticleCount(), 0);
  EXPECT_TRUE(ps->IsEmitting());
}

TEST_F(ParticleSystemTest, ChildrenPlayAndStopWithTheirParent) {
  ParticleSystem* parent = Make("parent");
  ParticleSystem* child = Make("child", parent->transform());
  // Has no particle system of its own, so the grandchild is reached only if the walk goes on
  // through plain objects.
  GameObject* mid = w.CreateGameObject("mid", child->transform());
  ParticleSystem* grandchild = Make("grandchild", mid->transform());
  for (ParticleSystem* ps : {parent, child, grandchild}) {
    ps->Settings().rateOverTime = 20;
    ps->Settings().looping = true;
  }
  // False limits the call to this system; without an argument Play, Stop and Clear take the
  // descendants along.
  parent->Play(false);
  EXPECT_TRUE(parent->IsEmitting());
  EXPECT_FALSE(child->IsEmitting());
  // The parent is already playing, yet the call must still reach the children.
  parent->Play();
  EXPECT_TRUE(child->IsEmitting());
  EXPECT_TRUE(grandchild->IsEmitting());
  Run(0.5f);
  EXPECT_GT(grandchild->ParticleCount(), 0);
  parent->Stop(false);
  EXPECT_TRUE(child->IsEmitting());
  // The parent has stopped emitting already, but the stop is still passed down. By default it ends
  // emission only, so the grandchild keeps its living particles until Clear.
  parent->Stop();
  EXPECT_FALSE(child->IsEmitting());
  EXPECT_FALSE(grandchild->IsEmitting());
  EXPECT_GT(grandchild->ParticleCount(), 0);
  parent->Clear();
  EXPECT_EQ(grandchild->ParticleCount(), 0);

  // An inactive child is left alone.
  child->gameObject()->SetActive(false);
  parent->Play();
  // The Play above passed the child by while it was inactive, and with playOnAwake off, activating
  // it does not start it either.
  child->gameObject()->SetActive(true);
  EXPECT_FALSE(child->IsEmitting());
}

// The parent's particles die at 0.5 seconds and the child's at 1.5. Between those moments the
// parent alone is done, but its stopped event has to wait for the child.
TEST_F(ParticleSystemTest, OnStoppedOnceWhenTheSystemAndItsChildrenAreDone) {
  ParticleSystem* parent = Make("parent");
  ParticleSystem* child = Make("child", parent->transform());
  Burst(parent, 3);
  Burst(child, 3);
  parent->Settings().startLifetime = 0.5f;
  parent->Settings().duration = 0.2f;
  child->Settings().startLifetime = 1.5f;
  int stopped = 0;
  parent->OnStopped().Add([&](ParticleSystem* s) {
    EXPECT_EQ(s, parent);
    EXPECT_EQ(child->ParticleCount(), 0);
    ++stopped;
  });
  Run(0.5f);
  EXPECT_EQ(stopped, 0);  // never played
  parent->Play();
  Run(1.0f);
  EXPECT_EQ(parent->ParticleCount(), 0);
  EXPECT_FALSE(parent->IsPlaying());
  // With true the question covers the children too, so it still holds at 1.0 seconds while the
  // child's particles live.
  EXPECT_TRUE(parent->IsPlaying(true));
  EXPECT_EQ(stopped, 0);  // the child still has particles
  // Reaches 1.6 seconds, past the child's lifetime, so the event fires here. The further second
  // after it shows that it does not repeat.
  Run(0.6f);
  EXPECT_EQ(stopped, 1);
  Run(1.0f);
  EXPECT_EQ(stopped, 1);
  parent->Play();  // a second play is a second stop
  Run(2.0f);
  EXPECT_EQ(stopped, 2);
}

TEST_F(ParticleSystemTest, OnStoppedListenerMayReturnTheEffectToItsPool) {
  // The pooled-effect pattern: the listener deactivates the object while the world steps.
  ParticleSystem* a = Make("a");
  ParticleSystem* b = Make("b");
  for (ParticleSystem* ps : {a, b}) Burst(ps, 2);
  a->Settings().startLifetime = 0.2f;
  b->Settings().startLifetime = 0.2f;
  int returned = 0;
  // Both systems have the same timing and finish together, so deactivating one inside the callback
  // must not make the world skip the other in that step.
  for (ParticleSystem* ps : {a, b})
    ps->OnStopped().Add([&returned](ParticleSystem* s) {
      s->gameObject()->SetActive(false);
      ++returned;
    });
  a->Play();
  b->Play();
  // Long enough for both the one-second cycle and the 0.2-second lifetime.
  Run(1.5f);
  EXPECT_EQ(returned, 2);
  // Comes back empty and idle because playOnAwake is off; it takes a Play to fire the burst again.
  a->gameObject()->SetActive(true);  // taken from the pool again
  EXPECT_EQ(a->ParticleCount(), 0);
  a->Play();
  Run(kFrame);
  EXPECT_EQ(a->ParticleCount(), 2);
}

TEST_F(ParticleSystemTest, GravityPullsDownByTheModifier) {
  ParticleSystem* ps = Make();
  ps->transform()->SetRotation(90);  // a turned local space must not turn gravity
  ps->Settings().gravityModifier = 2;
  ps->Settings().startLifetime = 5;
  Burst(ps, 1);
  ps->Play();
  Run(0.5f);
  ASSERT_EQ(ps->ParticleCount(), 1);
  // Stored positions are in the simulation space, so they go through ToWorld before being compared
  // with world values.
  Vec2 at = ps->ToWorld(ps->GetParticles()[0].position);
  EXPECT_NEAR(at.x, 0, 1e-3f);
  // The exact fall, half of g t squared: 0.5 * 9.81 * 2 * 0.25 is about 2.45. Plain Euler steps at
  // this frame rate would be off by about 0.08, far beyond the tolerance.
  EXPECT_NEAR(at.y, -0.5f * 9.81f * 2 * 0.25f, 1e-3f);
}

TEST_F(ParticleSystemTest, LocalParticlesFollowTheEmitterWorldParticlesStay) {
  for (SimulationSpace space : {SimulationSpace::Local, SimulationSpace::World}) {
    SCOPED_TRACE(space == SimulationSpace::Local ? "local" : "world");
    ParticleSystem* ps = Make();
    ps->Settings().simulationSpace = space;
    // A cone with no radius and no angle sends the particle straight along the emitter's up.
    ps->Settings().shape = {EmitterShape::Cone, 0, false, 0};
    ps->Settings().startSpeed = 1;
    Burst(ps, 1);
    ps->transform()->SetPosition({2, 0, 0});
    ps->transform()->SetRotation(-90);  // up turns to +x
    ps->Play();
    Run(0.5f);
    // Moved only after the run. The particle has gone 0.5 along +x: in local space it comes along
    // to (0.5, 3), in world space it stays at (2.5, 0), counted from where it was born.
    ps->transform()->SetPosition({0, 3, 0});
    Vec2 at = ps->ToWorld(ps->GetParticles()[0].position);
    if (space == SimulationSpace::Local) {
      EXPECT_NEAR(at.x, 0.5f, 1e-3f);
      EXPECT_NEAR(at.y, 3, 1e-3f);
    } else {
      EXPECT_NEAR(at.x, 2.5f, 1e-3f);
      EXPECT_NEAR(at.y, 0, 1e-3f);
    }
  }
}

TEST_F(ParticleSystemTest, ShapesPlaceAndAimParticles) {
  ParticleSystem* ps = Make();
  ps->SetMaxParticles(200);
  ps->transform()->SetRotation(90);  // the emitter's up now points to -x
  ps->Settings().startSpeed = 1;
  // World space makes the positions and velocities read below plain world values, with the
  // emitter's quarter turn already in them.
  ps->Settings().simulationSpace = SimulationSpace::World;
  // Clears first because the cap of 200 leaves no room for a second batch. No frame runs after
  // Emit, so the particles are seen exactly as they were born.
  auto emit = [&](ParticleShape shape) {
    ps->Clear();
    ps->Settings().shape = shape;
    ps->Emit(200);
    return ps->GetParticles();
  };
  // True puts the particles on the rim, at distance 2 exactly; with false, further down, they may
  // be anywhere within the circle.
  for (const Particle& p : emit({EmitterShape::Circle, 2, true, 0})) {
    EXPECT_NEAR(p.position.Length(), 2, 1e-4f);
    EXPECT_NEAR(Vec2::Dot(p.velocity, p.position.Normalized()), 1, 1e-4f);  // outwards
  }
  for (const Particle& p : emit({EmitterShape::Circle, 2, false, 0})) EXPECT_LE(p.position.Length(), 2 + 1e-4f);
  // An offset moves the shape in the emitter's own space: (1, 3) turned a quarter is (-3, 1).
  for (const Particle& p : emit({EmitterShape::Circle, 2, true, 0, {1, 3}})) {
    const Vec2 out = p.position - Vec2{-3, 1};
    EXPECT_NEAR(out.Length(), 2, 1e-4f);
    EXPECT_NEAR(Vec2::Dot(p.velocity, out.Normalized()), 1, 1e-4f);
  }
  for (const Particle& p : emit({EmitterShape::Point, 0, false, 0, {1, 3}}))
    EXPECT_NEAR((p.position - Vec2{-3, 1}).Length(), 0, 1e-4f);
  int ahead = 0;
  for (const Particle& p : emit({EmitterShape::Cone, 0, false, 30})) {
    EXPECT_NEAR(p.velocity.Length(), 1, 1e-4f);
    EXPECT_GE(-p.velocity.x, std::cos(30 * kDeg2Rad) - 1e-4f);  // within 30 degrees of -x
    // Counts one side of the axis against the other. For 200 fair draws the difference strays by
    // about 14, so a limit of 60 fails only on a real bias.
    ahead += p.velocity.y > 0 ? 1 : -1;
  }
  EXPECT_LT(std::abs(ahead), 60);  // both sides of the axis
  for (const Particle& p : emit({EmitterShape::Cone, 1, false, 45})) {
    EXPECT_NEAR(p.position.x, 0, 1e-4f);  // the base runs along the emitter's x, now world y
    EXPECT_LE(std::fabs(p.position.y), 1 + 1e-4f);
    // leaning out in proportion to the distance from the axis: 45 degrees at the rim
    const float lean = std::atan2(p.velocity.y, -p.velocity.x) * kRad2Deg;
    // The axis is -x, so the lean is the angle away from it: a particle born at y = 0.5 leans 22.5
    // degrees, and one at -0.5 leans as far the other way.
    EXPECT_NEAR(lean, 45 * p.position.y, 1e-2f);
  }
  // A point sends particles all round, so among 200 some must go nearly straight up and some
  // nearly straight down.
  bool up = false, down = false;
  for (const Particle& p : emit({EmitterShape::Point, 0, false, 0})) {
    EXPECT_EQ(p.position, (Vec2{0, 0}));
    up = up || p.velocity.y > 0.9f;
    down = down || p.velocity.y < -0.9f;
  }
  EXPECT_TRUE(up && down);
}

TEST_F(ParticleSystemTest, ScaledTimeStopsWithTheClockUnscaledDoesNot) {
  ParticleSystem* scaled = Make("scaled");
  ParticleSystem* unscaled = Make("unscaled");
  unscaled->Settings().useUnscaledTime = true;
  for (ParticleSystem* ps : {scaled, unscaled}) {
    Burst(ps, 5);
    ps->Settings().startLifetime = 0.5f;
    ps->Play();
  }
  // Lets both systems fire their burst while the clock still runs; a scaled system would never
  // emit after it stops.
  Run(kFrame);
  w.GetTime().timeScale = 0;
  Run(1.0f);
  EXPECT_EQ(scaled->ParticleCount(), 5);
  EXPECT_EQ(unscaled->ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, SameSeedSameParticles) {
  // Builds a new world for each run, so nothing but the seed can make two runs differ. The seed is
  // set before the first frame, ahead of any random draw.
  auto run = [](uint64_t seed) {
    World world;
    auto* ps = world.CreateGameObject("fx")->AddComponent<ParticleSystem>();
    ps->SetRandomSeed(seed);
    ps->Settings().startSpeed = MinMaxFloat::Between(1, 5);
    ps->Settings().shape.type = EmitterShape::Point;
    for (int f = 0; f < 30; ++f) world.Frame(kFrame);
    std::vector<float> xs;
    for (const Particle& p : ps->GetParticles()) xs.push_back(p.position.x);
    return xs;
  };
  // Two empty lists would also be equal, so the comparison below means something only if particles
  // exist.
  EXPECT_FALSE(run(7).empty());
  EXPECT_EQ(run(7), run(7));
  EXPECT_NE(run(7), run(8));
}

TEST_F(ParticleSystemTest, PrewarmStartsAsIfOneCycleHadRun) {
  ParticleSystem* ps = Make();
  ps->Settings().looping = true;
  ps->Settings().prewarm = true;
  ps->Settings().rateOverTime = 20;
  ps->Settings().startLifetime = 10;
  ps->Play();
  // One cycle is 1 second at 20 a second, so about 20 particles are there after the first frame.
  // The lifetime of 10 keeps any from dying meanwhile; without prewarm one frame would give at
  // most one.
  Run(kFrame);
  EXPECT_NEAR(ps->ParticleCount(), 20, 1);
}

}  // namespace
