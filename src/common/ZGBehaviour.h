// Base of most scene components: lazily cached accessors for the sibling components game
// code touches most. An absent component is asked for again on the next read.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/TrailRenderer.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace ZarvoGames {

class ZGBehaviour : public engine::Component {
 public:
  engine::Rigidbody2D* rigidbody2d() { return Cached(rigidbody2d_); }
  engine::SpriteRenderer* spriteRenderer() { return Cached(spriteRenderer_); }
  engine::TrailRenderer* trailRenderer() { return Cached(trailRenderer_); }
  engine::ParticleSystem* particleSystem() { return Cached(particleSystem_); }
  engine::Animator* animator() { return Cached(animator_); }
  engine::Image* image() { return Cached(image_); }
  engine::RectTransform* rectTransform() { return Cached(rectTransform_); }

 private:
  template <class T>
  T* Cached(engine::Ref<T>& cache) {
    if (!cache) cache = gameObject()->template GetComponent<T>();
    return cache.Get();
  }
  engine::Ref<engine::Rigidbody2D> rigidbody2d_;
  engine::Ref<engine::SpriteRenderer> spriteRenderer_;
  engine::Ref<engine::TrailRenderer> trailRenderer_;
  engine::Ref<engine::ParticleSystem> particleSystem_;
  engine::Ref<engine::Animator> animator_;
  engine::Ref<engine::Image> image_;
  engine::Ref<engine::RectTransform> rectTransform_;
};

}  // namespace ZarvoGames
