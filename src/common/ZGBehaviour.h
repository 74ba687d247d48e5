// Base of most scene components: lazily cached accessors for the sibling components game
// code touches most. An absent component is asked for again on the next read.
//
// The accessors are defined in ZGBehaviour.cpp so that this header, which most of the game
// includes, does not pull in physics, particles, rendering and UI: a source that uses one of
// those components includes its header itself.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class Image;
class ParticleSystem;
class RectTransform;
class Rigidbody2D;
class SpriteRenderer;
class TrailRenderer;
}  // namespace engine

namespace ZarvoGames {

class ZGBehaviour : public engine::Component {
 public:
  engine::Rigidbody2D* rigidbody2d();
  engine::SpriteRenderer* spriteRenderer();
  engine::TrailRenderer* trailRenderer();
  engine::ParticleSystem* particleSystem();
  engine::Animator* animator();
  engine::Image* image();
  engine::RectTransform* rectTransform();

 private:
  engine::Ref<engine::Rigidbody2D> rigidbody2d_;
  engine::Ref<engine::SpriteRenderer> spriteRenderer_;
  engine::Ref<engine::TrailRenderer> trailRenderer_;
  engine::Ref<engine::ParticleSystem> particleSystem_;
  engine::Ref<engine::Animator> animator_;
  engine::Ref<engine::Image> image_;
  engine::Ref<engine::RectTransform> rectTransform_;
};

}  // namespace ZarvoGames
