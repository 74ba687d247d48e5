/*
 * Walks from an object up through its parents and combines the enabled canvas groups it meets,
 * stopping after the first that ignores its parents. A null object gives the neutral result: alpha
 * 1, interactable, blocking.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace engine {

const CanvasGroup* CanvasGroup::On(const GameObject* go) {
  const CanvasGroup* g = go ? go->GetComponent<CanvasGroup>() : nullptr;
  return g && g->IsActiveAndEnabled() ? g : nullptr;
}

float CanvasGroup::ChainAlpha(const GameObject* go) {
  float a = 1;
  for (const Transform* t = go ? go->transform() : nullptr; t; t = t->GetParent())
    if (const CanvasGroup* g = On(t->gameObject())) {
      a *= g->alpha_;
      // The group's own alpha is already in the product when the walk stops: 0.5 below 0.8 gives
      // 0.4, or 0.5 if the lower one ignores its parents.
      if (g->ignoreParentGroups_) break;
    }
  return a;
}

bool CanvasGroup::ChainInteractable(const GameObject* go) {
  for (const Transform* t = go ? go->transform() : nullptr; t; t = t->GetParent())
    if (const CanvasGroup* g = On(t->gameObject())) {
      if (!g->interactable_) return false;
      if (g->ignoreParentGroups_) break;
    }
  return true;
}

bool CanvasGroup::ChainBlocksRaycasts(const GameObject* go) {
  for (const Transform* t = go ? go->transform() : nullptr; t; t = t->GetParent())
    if (const CanvasGroup* g = On(t->gameObject())) {
      if (!g->blocksRaycasts_) return false;
      if (g->ignoreParentGroups_) break;
    }
  return true;
}

}  // namespace engine
