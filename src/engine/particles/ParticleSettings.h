// What a particle system emits and how its particles live: plain values set once when an
// effect is built (the buffers are sized separately, see ParticleSystem::SetMaxParticles).
#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/particles/ColorGradient.h"
#include "engine/particles/MinMaxColor.h"
#include "engine/particles/MinMaxFloat.h"
#include "engine/particles/ParticleCurve.h"

namespace engine {

struct Sprite;

// Local: particles live in the emitter's space and move, turn and scale with it.
// World: particles are left where they were emitted.
enum class SimulationSpace { Local, World };

enum class StopBehavior { StopEmitting, StopEmittingAndClear };

enum class EmitterShape {
  Point,   // from the emitter's origin, in any direction
  Circle,  // from inside the circle (or its edge), outwards from the centre
  Cone,    // from a base of width 2 * radius across the emitter, within `angle` of its up axis
};

struct ParticleShape {
  EmitterShape type = EmitterShape::Cone;
  float radius = 0;
  bool emitFromEdge = false;  // Circle
  float angle = 25;           // Cone: degrees each side of the emitter's up axis
  Vec2 offset{0, 0};          // where the shape's centre sits in the emitter's own space
};

struct ParticleBurst {
  float time = 0;  // seconds into the emission cycle
  int minCount = 10;
  int maxCount = 10;  // a count between min and max, both included
  int cycles = 1;     // 0 repeats every interval until the cycle ends
  float interval = 0.01f;
};

struct ParticleSettings {
  float duration = 5;  // seconds of one emission cycle
  bool looping = true;
  bool prewarm = false;  // a looping system starts as if it had run one whole cycle
  float startDelay = 0;
  MinMaxFloat startLifetime = 5;
  MinMaxFloat startSpeed = 5;
  MinMaxFloat startSize = 1;      // world units across
  MinMaxFloat startRotation = 0;  // degrees, counter-clockwise
  MinMaxColor startColor;
  float gravityModifier = 0;  // times the world's gravity (9.81 units/s^2 downwards)
  SimulationSpace simulationSpace = SimulationSpace::Local;
  bool playOnAwake = true;
  bool useUnscaledTime = false;

  float rateOverTime = 10;  // particles per second
  std::vector<ParticleBurst> bursts;
  ParticleShape shape;

  ParticleCurve sizeOverLifetime;   // times startSize; no keys leaves it alone
  ParticleCurve alphaOverLifetime;  // times the alpha
  ColorGradient colorOverLifetime;  // times the start colour
  MinMaxFloat rotationOverLifetime = 0;  // degrees per second

  const Sprite* sprite = nullptr;  // null draws the built-in soft dot
  int sortingOrder = 0;
};

}  // namespace engine
