// A CPU particle system: emission over time and in bursts from a point, circle or cone, particles
// with lifetime, speed, size, rotation, colour and gravity, drawn in one call as coloured quads.
//
// Particles live in a fixed array sized by SetMaxParticles (emission beyond it is dropped), and
// the vertex and index buffers are sized with it, so playing costs no allocation.
//
// The particle service steps every enabled system once a frame in the Animation phase (see
// ParticleService.h). Play, Stop and Clear reach the particle systems on child objects too unless
// asked not to; OnStopped is raised once when a played system and all its children have no
// particles left, which is when a pooled effect goes back to its pool. Play on awake happens at
// the first step after the system is enabled, so it uses the settings made after AddComponent.
#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/particles/ParticleRandom.h"
#include "engine/particles/ParticleSettings.h"
#include "engine/render/Graphics.h"

namespace engine {

// One particle; position and velocity are in the system's simulation space.
struct Particle {
  Vec2 position;
  Vec2 velocity;
  float rotation = 0;       // degrees
  float rotationSpeed = 0;  // degrees per second
  float size = 1;
  float age = 0;
  float lifetime = 1;
  Color color;
};

class ParticleSystem : public Component, public WorldDrawable {
 public:
  static constexpr float kGravity = -9.81f;
  static constexpr int kDefaultMaxParticles = 128;

  explicit ParticleSystem(int maxParticles = kDefaultMaxParticles);

  ParticleSettings& Settings() { return settings_; }
  const ParticleSettings& Settings() const { return settings_; }
  // Resizes the particle and vertex buffers (setup only); the living particles are dropped.
  void SetMaxParticles(int maxParticles);
  int MaxParticles() const { return static_cast<int>(particles_.size()); }
  // Replaces the seed handed out by the particle service.
  void SetRandomSeed(uint64_t seed);

  // (Re)starts emission from the beginning of the cycle; living particles keep living.
  void Play(bool withChildren = true);
  void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
  // Removes the living particles; emission goes on.
  void Clear(bool withChildren = true);
  // Emits now, at the emitter, whether playing or not.
  void Emit(int count);

  // Emitting, waiting for its start delay, or with particles alive.
  bool IsPlaying(bool withChildren = false) const;
  bool IsEmitting() const;
  int ParticleCount() const { return count_; }
  // Seconds into the current emission cycle.
  float GetTime() const { return time_; }
  std::span<const Particle> GetParticles() const { return {particles_.data(), static_cast<size_t>(count_)}; }
  // A particle position in world units.
  Vec2 ToWorld(Vec2 simulationPosition) const;

  Event<ParticleSystem*>& OnStopped() { return stopped_; }

  // Drawn by the world cameras (the default); off for a system that a UI graphic draws in its
  // canvas instead.
  void SetDrawnByCameras(bool on);
  bool IsDrawnByCameras() const { return drawnByCameras_; }
  // The living particles as quads of four vertices, through m from the simulation space, into
  // out (room for MaxParticles() quads); returns how many were written.
  int WriteQuads(const Affine& m, Vertex* out) const;
  // What the quads sample: the settings' sprite, else the soft dot (null before the renderer
  // is ready).
  const Texture* QuadTexture(Graphics& g) const;
  // The simulation space to the object's own space.
  Affine SimulationToLocal() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  int SortingOrder() const override { return settings_.sortingOrder; }
  float SortDepth() const override;
  int DrawLayer() const override;
  void Draw(Graphics& g, const View& view) override;

 private:
  friend class ParticleService;
  static constexpr float kMinDuration = 0.01f;
  static constexpr float kMinInterval = 0.01f;
  static constexpr float kPrewarmStep = 1.0f / 30.0f;

  void Simulate(float dt);
  void CheckStopped();
  void Advance(float dt);
  void AgeParticles(float dt);
  void EmitSpan(float from, float to, float afterwards, float duration);
  void Spawn(float age);
  void ShapePoint(Vec2& position, Vec2& direction);
  Vec2 SimulationGravity() const;
  void PlaySelf();
  void StopSelf(StopBehavior behavior);

  ParticleSettings settings_;
  std::vector<Particle> particles_;
  std::vector<Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<int> burstsFired_;
  ParticleRandom random_;
  Vec2 gravity_;
  int count_ = 0;
  float time_ = 0;
  float sincePlay_ = 0;  // counts off the start delay
  float rateCarry_ = 0;  // the part of a particle owed by the emission rate
  bool emitting_ = false;
  bool armed_ = false;  // played since OnStopped was last raised
  bool prewarmPending_ = false;
  bool awakePlayPending_ = false;  // enabled, play-on-awake not yet settled
  bool seeded_ = false;
  bool drawnByCameras_ = true;
  Event<ParticleSystem*> stopped_;
};

}  // namespace engine
