// Draws the particle system on its own object as a UI element: the canvas draws it in
// hierarchy order, over what comes before it and under what comes after, instead of the world
// cameras drawing it under the whole canvas. The system's sizes, speeds and shape are then in
// canvas units; canvas groups fade it and the graphic's colour tints it.
//
// Add the ParticleSystem first; the graphic takes it off the cameras when it wakes.
#pragma once
#include "engine/ui/Graphic.h"

namespace engine {

class ParticleSystem;

class ParticleGraphic : public Graphic {
 public:
  ParticleGraphic() : Graphic(false) {}

  ParticleSystem* GetSystem() const;
  const Texture* GetTexture() const override { return texture_; }

  void Awake() override;

 protected:
  // The particles move every frame, so the mesh is rebuilt every draw (into kept buffers).
  bool PrepareDraw(const UiDrawContext& ctx) override;
  void BuildMesh(std::vector<Vertex>& vertices, std::vector<int>& indices) override;

 private:
  const Texture* texture_ = nullptr;
};

}  // namespace engine
