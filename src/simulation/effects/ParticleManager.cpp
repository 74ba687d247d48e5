/*
 * Takes effect requests through static calls and plays them on the scene's instance; without an
 * instance a request is dropped. Crushes and splashes go through two queues, which one routine
 * drains frame by frame, whereas the special effects start inside the call. A crush borrows a
 * handler from the pool by its type's key, but splashes share a single handler that is moved and
 * recoloured each time.
 */
#include "simulation/effects/ParticleManager.h"

#include "common/ObjectPooler.h"
#include "common/TypeName.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "simulation/sound/SoundManager.h"

namespace ZarvoGames {

ParticleManager::ParticleManager() {
  crushCommands.reserve(kQueueCapacity);
  splashCommands.reserve(kQueueCapacity);
}

void ParticleManager::CrushParticleAt(engine::Vec3 pos, CrushObject type) {
  ParticleManager* m = Instance();
  if (!m) return;
  // Counted when asked for, not when played, so the counters and the last request also cover
  // effects that later find no pool or handler.
  ++m->crushRequests;
  m->lastCrush = {pos, engine::Color::White(), type};
  Push(m->crushCommands, m->crushHead, {pos, type, engine::Color::White()});
}

void ParticleManager::SplashParticleAt(engine::Vec3 pos, engine::Color col) {
  ParticleManager* m = Instance();
  if (!m) return;
  ++m->splashRequests;
  m->lastSplash = {pos, col, CrushObject::None};
  Push(m->splashCommands, m->splashHead, {pos, CrushObject::None, col});
}

void ParticleManager::SpecialParticleAt(engine::Vec3 pos) {
  ParticleManager* m = Instance();
  if (!m) return;
  ++m->specialRequests;
  if (engine::ParticleSystem* ps = m->specialParticle.Get()) {
    ps->transform()->SetPosition(pos);
    ps->Play();
  }
}

void ParticleManager::SpecialAppearParticleAt(engine::Vec3 pos) {
  ParticleManager* m = Instance();
  if (!m) return;
  ++m->specialAppearRequests;
  m->lastSpecialAppear = pos;
  if (engine::ParticleSystem* ps = m->specialAppearParticle.Get()) {
    ps->transform()->SetPosition(pos);
    ps->Play();
  }
  // Outside the particle check, so the sound plays even when no particle system is assigned.
  SoundManager::PlaySound(AudioTypes::SpecialItemZarvoSpawn, 1.0f);
}

// Requests made before the scene starts stay queued and play from the first frame.
void ParticleManager::Start() { StartRoutine(CommandRoutine()); }

engine::Routine ParticleManager::CommandRoutine() {
  ParticleCommand c;
  for (;;) {
    // The queues are independent: a frame may start one crush and one splash, and a backlog in one
    // doesn't delay the other.
    if (Pop(crushCommands, crushHead, c)) ExecuteCrush(c);
    if (Pop(splashCommands, splashHead, c)) ExecuteSplash(c);
    co_await engine::NextFrame();
  }
}

void ParticleManager::ExecuteCrush(const ParticleCommand& c) {
  // A type without a key yields null, which leaves pool null as well, so the single test below
  // covers both cases and key is safe to dereference after it.
  const std::string* key = CrushPoolKeyString(c.Type);
  ObjectPooler* pool = key ? ObjectPooler::Instance() : nullptr;
  if (!pool) return;
  // Untyped, so a key without a pool plays nothing quietly.
  const std::string& typeName = FullTypeNameOf<ParticleSystemHandler>();
  PoolableObject* lent = pool->GetPooledObject(typeName, *key);
  if (!lent) return;
  ParticleSystemHandler* handler = lent->gameObject()->GetComponent<ParticleSystemHandler>();
  // Hands the object back when it can't play, so the pool doesn't lose it.
  if (!handler) {
    lent->Deactivate();
    return;
  }
  handler->transform()->SetPosition(c.Pos);
  handler->Play();
}

void ParticleManager::ExecuteSplash(const ParticleCommand& c) {
  ParticleSystemHandler* splash = splashParticleMain.Get();
  if (!splash) return;
  splash->transform()->SetPosition(c.Pos);
  splash->SetColor(c.Color);
  // Both colours are set before Play so that the new particles start with this request's tint.
  if (engine::ParticleSystem* sub = splashParticleSub.Get()) sub->Settings().startColor = c.Color;
  splash->Play();
}

void ParticleManager::Push(std::vector<ParticleCommand>& queue, size_t& head, const ParticleCommand& c) {
  // Slide the live part to the front before growing, so a steady trickle reuses the room.
  if (head > 0 && queue.size() == queue.capacity()) {
    queue.erase(queue.begin(), queue.begin() + static_cast<std::ptrdiff_t>(head));
    head = 0;
  }
  queue.push_back(c);
}

// Advances head instead of erasing the front, which keeps each removal cheap. Once the last
// command is taken the vector is cleared, which keeps its capacity, and head returns to 0. An
// empty queue returns false and leaves out untouched.
bool ParticleManager::Pop(std::vector<ParticleCommand>& queue, size_t& head, ParticleCommand& out) {
  if (head >= queue.size()) return false;
  out = queue[head++];
  if (head == queue.size()) {
    queue.clear();
    head = 0;
  }
  return true;
}

}  // namespace ZarvoGames
