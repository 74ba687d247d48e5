/*
 * Simulates and draws particles kept in a preallocated array whose first count_ slots are the
 * living ones. Simulate settles any pending start and prewarm, then Advance ages the living
 * particles and emits new ones through EmitSpan and Spawn. CheckStopped runs after the simulation
 * and reports when the system and its children have run dry. Positions stay in simulation space
 * until WriteQuads maps them through the matrix its caller supplies.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleService.h"

namespace engine {

namespace {

// Every particle system on the objects below t, depth first; no allocation.
template <class Fn>
void ForEachChildSystem(const Transform* t, Fn&& fn) {
  // The system on t itself is not visited. The child list is walked in place, so fn must not
  // change the hierarchy.
  for (Transform* child : t->Children()) {
    GameObject* go = child->gameObject();
    for (int i = 0; i < go->ComponentCount(); ++i)
      if (auto* ps = dynamic_cast<ParticleSystem*>(go->ComponentAt(i))) fn(*ps);
    ForEachChildSystem(child, fn);
  }
}

}  // namespace

ParticleSystem::ParticleSystem(int maxParticles) { SetMaxParticles(maxParticles); }

// Resizing discards the living particles.
void ParticleSystem::SetMaxParticles(int maxParticles) {
  if (maxParticles < 1) {
    Log::Warning("particle system: max particles %d raised to 1", maxParticles);
    maxParticles = 1;
  }
  const auto n = static_cast<size_t>(maxParticles);
  particles_.assign(n, Particle{});
  vertices_.assign(n * 4, Vertex{});
  indices_.resize(n * 6);
  // The index pattern never depends on the particles, so it is built once here; quad 1 gets 4, 5,
  // 6, 4, 6, 7.
  for (size_t q = 0; q < n; ++q) {
    const int v = static_cast<int>(q * 4);
    const int quad[6] = {v, v + 1, v + 2, v, v + 2, v + 3};
    std::copy(quad, quad + 6, indices_.begin() + static_cast<std::ptrdiff_t>(q * 6));
  }
  count_ = 0;
}

void ParticleSystem::SetRandomSeed(uint64_t seed) {
  random_.Seed(seed);
  seeded_ = true;
}

void ParticleSystem::Awake() {
  // A seed set before waking is kept, and then no seed is taken from the service's sequence.
  if (!seeded_) SetRandomSeed(world().Service<ParticleService>().NextSeed());
}

void ParticleSystem::OnEnable() {
  world().Service<ParticleService>().Add(this);
  if (drawnByCameras_) world().Service<Graphics>().Add(this);
  // Settled at the first step, so settings made right after AddComponent still count.
  awakePlayPending_ = true;
}

void ParticleSystem::OnDisable() {
  if (auto* s = world().FindService<ParticleService>()) s->Remove(this);
  if (auto* g = world().FindService<Graphics>()) g->Remove(this);
  // An inactive system holds nothing, so a pooled effect comes back clean.
  emitting_ = false;
  // Disarmed, so switching a system off does not itself lead to a stopped event.
  armed_ = false;
  prewarmPending_ = false;
  awakePlayPending_ = false;
  count_ = 0;
}

void ParticleSystem::Play(bool withChildren) {
  PlaySelf();
  if (withChildren) ForEachChildSystem(transform(), [](ParticleSystem& c) { c.PlaySelf(); });
}

void ParticleSystem::Stop(bool withChildren, StopBehavior behavior) {
  StopSelf(behavior);
  if (withChildren) ForEachChildSystem(transform(), [behavior](ParticleSystem& c) { c.StopSelf(behavior); });
}

void ParticleSystem::Clear(bool withChildren) {
  count_ = 0;
  if (withChildren) ForEachChildSystem(transform(), [](ParticleSystem& c) { c.count_ = 0; });
}

void ParticleSystem::PlaySelf() {
  if (!IsActiveAndEnabled()) return;
  // Without this, the first step after an early Play would start the cycle a second time.
  awakePlayPending_ = false;
  emitting_ = true;
  armed_ = true;
  // Restarts the cycle and the start delay but leaves living particles in place.
  time_ = 0;
  sincePlay_ = 0;
  rateCarry_ = 0;
  burstsFired_.assign(settings_.bursts.size(), 0);
  prewarmPending_ = settings_.looping && settings_.prewarm;
}

void ParticleSystem::StopSelf(StopBehavior behavior) {
  // armed_ is left set so that CheckStopped can still raise the event once the last particle is
  // gone.
  emitting_ = false;
  prewarmPending_ = false;
  awakePlayPending_ = false;
  if (behavior == StopBehavior::StopEmittingAndClear) count_ = 0;
}

void ParticleSystem::Emit(int count) {
  if (!IsActiveAndEnabled() || count <= 0) return;
  gravity_ = SimulationGravity();
  // A manual emission also counts as a run, so the stopped event follows when its particles die.
  armed_ = true;
  for (int i = 0; i < count; ++i) Spawn(0);
}

// A pending start counts as emitting, so a system that plays on awake does not look finished
// before its first step.
bool ParticleSystem::IsEmitting() const { return emitting_ || (awakePlayPending_ && settings_.playOnAwake); }

bool ParticleSystem::IsPlaying(bool withChildren) const {
  if (IsEmitting() || count_ > 0) return true;
  if (!withChildren) return false;
  bool any = false;
  ForEachChildSystem(transform(), [&any](ParticleSystem& c) { any = any || c.IsEmitting() || c.count_ > 0; });
  return any;
}

void ParticleSystem::CheckStopped() {
  if (!armed_ || IsPlaying(true)) return;
  // Cleared before raising, so a listener that calls Play arms the system again without that being
  // overwritten.
  armed_ = false;
  stopped_.Raise(this);
}

Vec2 ParticleSystem::ToWorld(Vec2 p) const {
  return settings_.simulationSpace == SimulationSpace::Local ? transform()->TransformPoint(p) : p;
}

Vec2 ParticleSystem::SimulationGravity() const {
  Vec2 g{0, kGravity * settings_.gravityModifier};
  // Local particles turn with the emitter, so gravity is brought into its space to keep its world
  // direction. The zero test saves a matrix inversion.
  if (settings_.simulationSpace == SimulationSpace::Local && g.y != 0)
    g = transform()->LocalToWorld().Inverse().ApplyVector(g);
  return g;
}

void ParticleSystem::Simulate(float dt) {
  // Settled before the dt check, so a system enabled while time is stopped still enters its
  // playing state.
  if (awakePlayPending_) {
    awakePlayPending_ = false;
    if (settings_.playOnAwake) PlaySelf();
  }
  if (dt <= 0) return;
  if (prewarmPending_) {
    prewarmPending_ = false;
    const float duration = std::max(settings_.duration, kMinDuration);
    // Runs one cycle in short steps, the last one cut to end on the duration. A start delay is
    // used up within this run.
    for (float done = 0; done < duration; done += kPrewarmStep) Advance(std::min(kPrewarmStep, duration - done));
  }
  Advance(dt);
}

void ParticleSystem::Advance(float dt) {
  gravity_ = SimulationGravity();
  // The living particles move first, so the ones born in this step are not moved twice.
  AgeParticles(dt);
  if (!emitting_) return;

  float left = dt;
  const float delay = std::max(settings_.startDelay, 0.0f);
  if (sincePlay_ < delay) {
    // The part of the step beyond the delay still emits: with a delay of 0.05 and steps of 0.02,
    // the third step emits for its last 0.01 seconds.
    const float need = delay - sincePlay_;
    if (left < need) {
      sincePlay_ += left;
      return;
    }
    sincePlay_ = delay;
    left -= need;
  }

  const float duration = std::max(settings_.duration, kMinDuration);
  burstsFired_.resize(settings_.bursts.size(), 0);  // bursts added after Play
  // A cycle is at least kMinDuration and a step at most a clamped frame: the bound is never hit
  // in play, it only guards against a bad setting.
  for (int cycles = 0; left > 0 && emitting_ && cycles < 256; ++cycles) {
    // Splits the step at cycle ends. With a duration of 1, time_ at 0.9 and a step of 0.3, a
    // looping system emits over 0.9 to 1 with 0.2 left, then over 0 to 0.2 with nothing left.
    const float toEnd = std::max(duration - time_, 0.0f);  // the duration may have been cut mid-cycle
    const bool reachesEnd = left >= toEnd;
    const float to = reachesEnd ? duration : time_ + left;
    left = reachesEnd ? left - toEnd : 0;
    // The min keeps the span from being negative when the duration was shortened below time_.
    EmitSpan(std::min(time_, to), to, left, duration);
    time_ = to;
    if (!reachesEnd) break;
    if (settings_.looping) {
      time_ = 0;
      std::fill(burstsFired_.begin(), burstsFired_.end(), 0);
    } else {
      // Only emission ends here; the living particles go on ageing in later steps.
      emitting_ = false;
    }
  }
}

void ParticleSystem::AgeParticles(float dt) {
  const Vec2 g = gravity_;
  const Vec2 halfGdt2 = g * (0.5f * dt * dt);
  int kept = 0;
  for (int i = 0; i < count_; ++i) {
    Particle p = particles_[i];
    p.age += dt;
    // Survivors are packed towards the front in their old order. kept never passes i, so no unread
    // particle is overwritten.
    if (p.age >= p.lifetime) continue;
    // Uses the velocity from before this step plus the half-square term, which is exact for
    // constant gravity, so the path does not depend on the step length.
    p.position += p.velocity * dt + halfGdt2;
    p.velocity += g * dt;
    p.rotation += p.rotationSpeed * dt;
    particles_[kept++] = p;
  }
  count_ = kept;
}

// Emits what falls due between `from` and `to` of the cycle; `afterwards` is how much of the
// step is left after `to`, so every particle starts as old as it would be at the step's end.
void ParticleSystem::EmitSpan(float from, float to, float afterwards, float duration) {
  const float span = to - from;
  const float rate = settings_.rateOverTime;
  if (rate > 0 && span > 0) {
    // At rate 10 with a carry of 0.5, a span of 0.16 gives 2.1: two particles, due 0.05 and 0.15
    // into the span, and 0.1 carried on. Without the carry, low rates at short steps would emit
    // nothing.
    const float total = rateCarry_ + rate * span;
    const int n = static_cast<int>(total);
    for (int k = 0; k < n; ++k) {
      const float at = (static_cast<float>(k) + 1 - rateCarry_) / rate;
      Spawn(std::max(span - at, 0.0f) + afterwards);
    }
    rateCarry_ = total - static_cast<float>(n);
  }
  for (size_t i = 0; i < settings_.bursts.size(); ++i) {
    const ParticleBurst& b = settings_.bursts[i];
    // The floor makes each repeat later than the one before, so a burst with unlimited cycles
    // still runs past `to` and ends the loop.
    const float interval = std::max(b.interval, kMinInterval);
    while (b.cycles <= 0 || burstsFired_[i] < b.cycles) {
      // The count of firings gives the next due time, so a burst falling exactly on the border of
      // two steps fires once.
      const float at = b.time + static_cast<float>(burstsFired_[i]) * interval;
      if (at > to || at >= duration) break;  // the cycle is [0, duration): no double burst at a loop's seam
      // The 1 is added because RangeInt excludes its upper end. A maxCount below minCount is
      // treated as equal to it.
      const int n = random_.RangeInt(std::max(b.minCount, 0), std::max(b.maxCount, b.minCount) + 1);
      for (int k = 0; k < n; ++k) Spawn(to - at + afterwards);
      ++burstsFired_[i];
    }
  }
}

void ParticleSystem::ShapePoint(Vec2& position, Vec2& direction) {
  const ParticleShape& s = settings_.shape;
  switch (s.type) {
    case EmitterShape::Point:
      position = s.offset;
      direction = random_.OnUnitCircle();
      return;
    case EmitterShape::Circle: {
      direction = random_.OnUnitCircle();
      // sqrt spreads the points evenly over the disc instead of crowding the centre
      const float r = s.emitFromEdge ? s.radius : s.radius * std::sqrt(random_.Value());
      position = s.offset + direction * r;
      return;
    }
    case EmitterShape::Cone: {
      const float half = std::clamp(s.angle, 0.0f, 180.0f) * kDeg2Rad;
      float turn;
      if (s.radius > 0) {
        // Straight out of a cone: the farther from the axis, the more the particle leans out.
        const float x = random_.Range(-s.radius, s.radius);
        position = s.offset + Vec2{x, 0};
        // A negative turn leans towards positive x. With radius 2, angle 30 and x = 1 the turn is
        // -15 degrees, giving a direction of about (0.26, 0.97).
        turn = -half * (x / s.radius);
      } else {
        position = s.offset;
        turn = random_.Range(-half, half);
      }
      direction = {-std::sin(turn), std::cos(turn)};
      return;
    }
  }
}

void ParticleSystem::Spawn(float age) {
  // When the array is full the new particle is dropped; no living one is replaced.
  if (count_ >= MaxParticles()) return;
  Particle p;
  // Each setting takes its own draw even when constant, so making one of them random does not
  // shift the draws of the others. The lower limit keeps the division by lifetime in WriteQuads
  // valid.
  p.lifetime = std::max(settings_.startLifetime.Evaluate(random_.Value()), 1e-4f);
  const float speed = settings_.startSpeed.Evaluate(random_.Value());
  p.size = settings_.startSize.Evaluate(random_.Value());
  p.rotation = settings_.startRotation.Evaluate(random_.Value());
  p.rotationSpeed = settings_.rotationOverLifetime.Evaluate(random_.Value());
  p.color = settings_.startColor.Evaluate(random_.Value());
  Vec2 position, direction;
  ShapePoint(position, direction);
  // Checked after the draws, so a particle that would already be dead uses as many random numbers
  // as one that lives.
  if (age >= p.lifetime) return;
  if (settings_.simulationSpace == SimulationSpace::World) {
    const Affine& m = transform()->LocalToWorld();
    position = m.Apply(position);
    // Normalised so that the emitter's scale does not change the speed of world-space particles.
    direction = m.ApplyVector(direction).Normalized();
    p.rotation += transform()->GetRotation();
  }
  p.velocity = direction * speed;
  // Moves the particle along the path it would have covered since its birth, using the same motion
  // formula as AgeParticles.
  p.position = position + p.velocity * age + gravity_ * (0.5f * age * age);
  p.velocity += gravity_ * age;
  p.rotation += p.rotationSpeed * age;
  p.age = age;
  particles_[count_++] = p;
}

float ParticleSystem::SortDepth() const { return transform()->GetPosition().z; }
int ParticleSystem::DrawLayer() const { return gameObject()->GetLayer(); }

// Maps particle positions into the object's own space: local ones are there already, world ones
// need the inverse transform.
Affine ParticleSystem::SimulationToLocal() const {
  return settings_.simulationSpace == SimulationSpace::Local ? Affine{} : transform()->LocalToWorld().Inverse();
}

void ParticleSystem::SetDrawnByCameras(bool on) {
  if (on == drawnByCameras_) return;
  drawnByCameras_ = on;
  // While inactive only the flag changes; OnEnable reads it when deciding whether to register with
  // the graphics.
  if (!IsActiveAndEnabled()) return;
  if (on)
    world().Service<Graphics>().Add(this);
  else if (auto* g = world().FindService<Graphics>())
    g->Remove(this);
}

const Texture* ParticleSystem::QuadTexture(Graphics& g) const {
  if (const Sprite* sp = settings_.sprite; sp && sp->texture && sp->texture->width > 0 && sp->texture->height > 0)
    return sp->texture;
  auto* service = world().FindService<ParticleService>();
  return service ? service->SoftDot(g) : nullptr;
}

// The caller must provide room for four vertices per living particle. The return value can be
// lower than the particle count.
int ParticleSystem::WriteQuads(const Affine& m, Vertex* out) const {
  Vec2 uv0{0, 0}, uv1{1, 1};
  float halfW = 0.5f, halfH = 0.5f;  // of a particle's size
  if (const Sprite* sp = settings_.sprite; sp && sp->texture && sp->texture->width > 0 && sp->texture->height > 0) {
    const float tw = static_cast<float>(sp->texture->width), th = static_cast<float>(sp->texture->height);
    uv0 = {sp->rect.x / tw, sp->rect.y / th};
    uv1 = {(sp->rect.x + sp->rect.w) / tw, (sp->rect.y + sp->rect.h) / th};
    // The size is the sprite's longer side.
    if (sp->rect.w > 0 && sp->rect.h > 0) {
      // A 64 by 32 sprite gets half extents of 0.5 and 0.25, so a particle of size 2 is drawn 2
      // wide and 1 high.
      if (sp->rect.w >= sp->rect.h)
        halfH *= sp->rect.h / sp->rect.w;
      else
        halfW *= sp->rect.w / sp->rect.h;
    }
  }
  int quads = 0;
  for (int i = 0; i < count_; ++i) {
    const Particle& p = particles_[i];
    const float life = p.age / p.lifetime;
    const float size = p.size * settings_.sizeOverLifetime.Evaluate(life);
    Color c = p.color * settings_.colorOverLifetime.Evaluate(life);
    c.a *= settings_.alphaOverLifetime.Evaluate(life);
    // Invisible particles are skipped without leaving a gap, so the written quads stay contiguous.
    if (size <= 0 || c.a <= 0) continue;
    const float r = p.rotation * kDeg2Rad, cs = std::cos(r), sn = std::sin(r);
    // ax and ay are the rotated half width and half height. The corners run around the quad from
    // -ax + ay, matching the index pattern 0, 1, 2, 0, 2, 3.
    const Vec2 ax = Vec2{cs, sn} * (size * halfW);
    const Vec2 ay = Vec2{-sn, cs} * (size * halfH);
    Vertex* v = out + static_cast<size_t>(quads) * 4;
    v[0] = {m.Apply(p.position - ax + ay), c, {uv0.x, uv0.y}};
    v[1] = {m.Apply(p.position + ax + ay), c, {uv1.x, uv0.y}};
    v[2] = {m.Apply(p.position + ax - ay), c, {uv1.x, uv1.y}};
    v[3] = {m.Apply(p.position - ax - ay), c, {uv0.x, uv1.y}};
    ++quads;
  }
  return quads;
}

void ParticleSystem::Draw(Graphics& g, const View& view) {
  if (count_ == 0) return;
  Affine m = view.worldToPixels;
  // The rightmost matrix applies first: emitter space to world, then world to pixels.
  if (settings_.simulationSpace == SimulationSpace::Local) m = m * transform()->LocalToWorld();
  const int quads = WriteQuads(m, vertices_.data());
  if (quads > 0) g.DrawGeometry(QuadTexture(g), vertices_.data(), quads * 4, indices_.data(), quads * 6);
}

}  // namespace engine
