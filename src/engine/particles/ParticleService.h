// Steps every enabled particle system and trail once a frame and keeps the textures they share.
//
// The step runs as a hook of the Animation phase: after Update, the frame's routine waits and the
// tweens (hooked at lower orders), before LateUpdate. So an emitter moved by a script, a routine or
// a tween this frame emits from where it now stands, and a trail records where its object ended up.
// Systems are stepped first, trails second, and only then is OnStopped raised, so a listener that
// returns an effect to its pool (deactivating it) never cuts another system's step short.
#pragma once
#include <cstdint>
#include <vector>

namespace engine {

class World;
class Graphics;
struct Texture;
class ParticleSystem;
class TrailRenderer;

class ParticleService {
 public:
  static constexpr int kHookOrder = 100;

  explicit ParticleService(World& world);
  ParticleService(const ParticleService&) = delete;
  ParticleService& operator=(const ParticleService&) = delete;

  void Add(ParticleSystem* system);
  void Remove(ParticleSystem* system);
  void Add(TrailRenderer* trail);
  void Remove(TrailRenderer* trail);

  // Seeds handed out in order, so a run that builds the same effects gets the same particles.
  uint64_t NextSeed();

  // A white dot with a soft rim, made on first use; null while the renderer is not ready.
  // The renderer owns it and frees it with its other textures.
  const Texture* SoftDot(Graphics& graphics);

 private:
  void Step();
  template <class T>
  static void Drop(std::vector<T*>& list, T* item, bool stepping, bool& dirty);

  World& world_;
  std::vector<ParticleSystem*> systems_;
  std::vector<TrailRenderer*> trails_;
  bool stepping_ = false;
  bool dirty_ = false;
  uint64_t seedState_ = 0x5EEDu;
  const Texture* softDot_ = nullptr;
};

}  // namespace engine
