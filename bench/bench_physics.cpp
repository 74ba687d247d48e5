// Physics: the engine's fixed step (transform sync, the Box2D step, write-back, trigger and
// collision callbacks) inside real frames of the standard scene, against a bare Box2D world
// holding copies of the same bodies, set to the same places, speeds and sleep states before
// each of its steps and stepped with the same settings; the two are timed in turns within one
// run, so the ratio holds under a loaded machine.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <memory>
#include <utility>
#include <vector>

#include "CpuClock.h"
#include "StandardScene.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"

using namespace engine;

namespace {

using BodyPairs = std::vector<std::pair<b2Body*, b2Body*>>;  // the engine's, the copy's

// Every body and fixture of the engine's world, with the layer matrix as Box2D filter bits.
std::unique_ptr<b2World> CopyWorld(const Layers& layers, b2World& from, BodyPairs& pairs) {
  auto to = std::make_unique<b2World>(from.GetGravity());
  pairs.clear();
  for (b2Body* b = from.GetBodyList(); b; b = b->GetNext()) {
    b2BodyDef def;
    def.type = b->GetType();
    def.position = b->GetPosition();
    def.angle = b->GetAngle();
    def.linearDamping = b->GetLinearDamping();
    def.angularDamping = b->GetAngularDamping();
    def.allowSleep = b->IsSleepingAllowed();
    def.fixedRotation = b->IsFixedRotation();
    def.bullet = b->IsBullet();
    def.gravityScale = b->GetGravityScale();
    b2Body* copy = to->CreateBody(&def);
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
      b2FixtureDef fd;
      fd.shape = f->GetShape();
      fd.density = f->GetDensity();
      fd.friction = f->GetFriction();
      fd.restitution = f->GetRestitution();
      fd.isSensor = f->IsSensor();
      const auto* c = reinterpret_cast<const Collider2D*>(f->GetUserData().pointer);
      const int layer = c ? c->gameObject()->GetLayer() & 15 : 0;
      fd.filter.categoryBits = static_cast<uint16_t>(1u << layer);
      fd.filter.maskBits = static_cast<uint16_t>(layers.CollisionMask(layer) & 0xFFFFu);
      copy->CreateFixture(&fd);
    }
    b2MassData mass;
    b->GetMassData(&mass);
    copy->SetMassData(&mass);  // as the engine set it
    pairs.emplace_back(b, copy);
  }
  return to;
}

bool SameBodies(b2World& w, const BodyPairs& pairs) {
  size_t i = 0;
  for (b2Body* b = w.GetBodyList(); b; b = b->GetNext(), ++i)
    if (i >= pairs.size() || pairs[i].first != b) return false;
  return i == pairs.size();
}

void Match(const BodyPairs& pairs) {
  for (const auto& [ours, copy] : pairs) {
    copy->SetEnabled(ours->IsEnabled());
    copy->SetTransform(ours->GetPosition(), ours->GetAngle());
    copy->SetLinearVelocity(ours->GetLinearVelocity());
    copy->SetAngularVelocity(ours->GetAngularVelocity());
    copy->SetAwake(ours->IsAwake());
  }
}

void BM_PhysicsStep(benchmark::State& state) {
  StandardScene scene;
  scene.Settle();
  World& w = scene.GetWorld();
  Physics2D& physics = w.Service<Physics2D>();
  b2World& engineWorld = physics.GetB2World();
  // The engine's step is the only hook of the physics phase: time it from either side.
  double stepStart = 0;
  double ours = 0;
  w.AddHook(Phase::Physics, -1, [&] { stepStart = CpuClock::Now(); });
  w.AddHook(Phase::Physics, 1, [&] { ours += CpuClock::Now() - stepStart; });
  BodyPairs pairs;
  std::unique_ptr<b2World> bare = CopyWorld(w.GetLayers(), engineWorld, pairs);
  const float dt = w.GetTime().fixedDeltaTime;
  double plain = 0;
  long steps = 0, stepped = 0, awake = 0, bodies = 0;
  for (auto _ : state) {
    const double before = ours;
    scene.Frame();
    state.SetIterationTime(ours - before);
    const int n = w.FixedStepsLastFrame();
    if (n == 0) continue;
    if (!SameBodies(engineWorld, pairs)) bare = CopyWorld(w.GetLayers(), engineWorld, pairs);
    for (int i = 0; i < n; ++i) {
      Match(pairs);
      const auto t0 = CpuClock::Now();
      bare->Step(dt, Physics2D::kVelocityIterations, Physics2D::kPositionIterations);
      plain += CpuClock::Now() - t0;
    }
    steps += n;
    ++stepped;
    for (const auto& [b, copy] : pairs) awake += b->IsAwake() && b->GetType() != b2_staticBody;
    bodies += static_cast<long>(pairs.size());
  }
  const double frames = static_cast<double>(stepped);
  state.counters["step_us"] = ours / static_cast<double>(steps) * 1e6;
  state.counters["bare_box2d_us"] = plain / static_cast<double>(steps) * 1e6;
  state.counters["ratio"] = ours / plain;
  state.counters["bodies"] = static_cast<double>(bodies) / frames;
  state.counters["awake"] = static_cast<double>(awake) / frames;
}
BENCHMARK(BM_PhysicsStep)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
