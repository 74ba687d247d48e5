/*
 * Looks up sibling components on first use and keeps them in the object's own references. Every
 * accessor goes through one helper, so they share the same rule for absent components.
 */
#include "common/ZGBehaviour.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/particles/TrailRenderer.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace ZarvoGames {

namespace {
template <class T>
T* Cached(engine::GameObject* go, engine::Ref<T>& cache) {
  // An absent component leaves the cache empty, so each later call searches again: one added
  // afterwards is found, but callers must handle null.
  if (!cache) cache = go->GetComponent<T>();
  return cache.Get();
}
}  // namespace

engine::Rigidbody2D* ZGBehaviour::rigidbody2d() { return Cached(gameObject(), rigidbody2d_); }
engine::SpriteRenderer* ZGBehaviour::spriteRenderer() { return Cached(gameObject(), spriteRenderer_); }
engine::TrailRenderer* ZGBehaviour::trailRenderer() { return Cached(gameObject(), trailRenderer_); }
engine::ParticleSystem* ZGBehaviour::particleSystem() { return Cached(gameObject(), particleSystem_); }
engine::Animator* ZGBehaviour::animator() { return Cached(gameObject(), animator_); }
engine::Image* ZGBehaviour::image() { return Cached(gameObject(), image_); }
engine::RectTransform* ZGBehaviour::rectTransform() { return Cached(gameObject(), rectTransform_); }

}  // namespace ZarvoGames
