/*
 * Drives the registered particle systems and trails from one world hook, and provides the seeds
 * and the default dot texture they share. Objects add and remove themselves through raw pointers,
 * so they must be removed before they are destroyed. Removal during a step only blanks the entry,
 * and Step compacts the lists at its end.
 */
#include "engine/particles/ParticleService.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/TrailRenderer.h"
#include "engine/render/Graphics.h"

namespace engine {

ParticleService::ParticleService(World& world) : world_(world) {
  world_.AddHook(Phase::Animation, kHookOrder, [this] { Step(); });
}

template <class T>
void ParticleService::Drop(std::vector<T*>& list, T* item, bool stepping, bool& dirty) {
  auto it = std::find(list.begin(), list.end(), item);
  if (it == list.end()) return;
  // While stepping the list is walked by index: leave a hole and compact afterwards.
  if (stepping) {
    *it = nullptr;
    dirty = true;
  } else {
    list.erase(it);
  }
}

void ParticleService::Add(ParticleSystem* s) {
  // Adding twice is harmless: a second entry would step the system twice a frame.
  if (std::find(systems_.begin(), systems_.end(), s) == systems_.end()) systems_.push_back(s);
}
void ParticleService::Remove(ParticleSystem* s) { Drop(systems_, s, stepping_, dirty_); }
void ParticleService::Add(TrailRenderer* t) {
  if (std::find(trails_.begin(), trails_.end(), t) == trails_.end()) trails_.push_back(t);
}
void ParticleService::Remove(TrailRenderer* t) { Drop(trails_, t, stepping_, dirty_); }

uint64_t ParticleService::NextSeed() {
  // splitmix64: neighbouring seeds give unrelated sequences.
  uint64_t z = (seedState_ += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

void ParticleService::Step() {
  const TimeState& t = world_.GetTime();
  const float scaled = t.deltaTime;
  // Capped so that a long stall does not become one huge step for effects on unscaled time.
  const float unscaled = std::min(t.unscaledDeltaTime, t.maximumDeltaTime);
  stepping_ = true;
  // The size is read again on each pass and entries are reached by index, so a system added by a
  // callback may grow the vector without breaking the walk.
  for (size_t i = 0; i < systems_.size(); ++i)
    if (ParticleSystem* s = systems_[i]) s->Simulate(s->Settings().useUnscaledTime ? unscaled : scaled);
  for (size_t i = 0; i < trails_.size(); ++i)
    if (TrailRenderer* tr = trails_[i]) tr->Record(tr->Settings().useUnscaledTime ? unscaled : scaled);
  for (size_t i = 0; i < systems_.size(); ++i)
    if (ParticleSystem* s = systems_[i]) s->CheckStopped();
  stepping_ = false;
  if (dirty_) {
    std::erase(systems_, nullptr);
    std::erase(trails_, nullptr);
    dirty_ = false;
  }
}

const Texture* ParticleService::SoftDot(Graphics& g) {
  // Only a created texture ends the attempts: if the surface cannot be made, the next call tries
  // again.
  if (softDot_ || !g.IsReady()) return softDot_;
  constexpr int kSize = 64;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) {
    Log::Error("cannot make the particle dot: %s", SDL_GetError());
    return nullptr;
  }
  // A solid core with a short soft rim: particles read as chunky blobs, not as haze.
  auto* px = static_cast<Uint32*>(s->pixels);
  const float c = (kSize - 1) * 0.5f;
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      float d = std::sqrt((x - c) * (x - c) + (y - c) * (y - c)) / (kSize * 0.5f);
      // The distance d is 0 at the centre and 1 at the middle of a side. Alpha stays full up to d
      // = 0.65, is about half at 0.825 and is 0 from 1 outwards, corners included.
      float a = std::clamp((1.0f - d) / 0.35f, 0.0f, 1.0f);
      a = a * a * (3 - 2 * a);
      auto alpha = static_cast<Uint32>(a * 255.0f + 0.5f);
      // The pitch is in bytes, so it is divided by 4 to step in pixels. Transparent pixels stay
      // white so that filtering does not darken the rim.
      px[y * (s->pitch / 4) + x] = (alpha << 24) | 0x00FFFFFFu;
    }
  }
  softDot_ = g.CreateTexture(s);
  SDL_FreeSurface(s);
  return softDot_;
}

}  // namespace engine
