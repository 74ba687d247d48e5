/*
 * Feeds the particles of the ParticleSystem on the same object into a UI mesh. Awake takes that
 * system off the cameras, PrepareDraw picks the texture and BuildMesh writes the quads in the
 * object's local space.
 */
#include "engine/particles/ParticleGraphic.h"

#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"

namespace engine {

ParticleSystem* ParticleGraphic::GetSystem() const { return gameObject()->GetComponent<ParticleSystem>(); }

void ParticleGraphic::Awake() {
  Graphic::Awake();
  if (ParticleSystem* ps = GetSystem()) ps->SetDrawnByCameras(false);
}

bool ParticleGraphic::PrepareDraw(const UiDrawContext& ctx) {
  const ParticleSystem* ps = GetSystem();
  texture_ = ps && ctx.graphics ? ps->QuadTexture(*ctx.graphics) : nullptr;
  return true;
}

void ParticleGraphic::BuildMesh(std::vector<Vertex>& vertices, std::vector<int>& indices) {
  const ParticleSystem* ps = GetSystem();
  if (!ps || ps->ParticleCount() == 0) return;
  // Sized for the most the system can hold, so the buffers stop growing after the first bursts.
  vertices.resize(static_cast<size_t>(ps->MaxParticles()) * 4);
  // WriteQuads writes through a bare pointer, so the vertices must be sized beforehand. It skips
  // invisible particles, hence the trim to the returned count.
  const int quads = ps->WriteQuads(ps->SimulationToLocal(), vertices.data());
  vertices.resize(static_cast<size_t>(quads) * 4);
  const Color tint = GetColor();
  for (Vertex& v : vertices) v.color = v.color * tint;
  for (int q = 0; q < quads; ++q) {
    const int v = q * 4;
    for (int i : {v, v + 1, v + 2, v, v + 2, v + 3}) indices.push_back(i);
  }
}

}  // namespace engine
