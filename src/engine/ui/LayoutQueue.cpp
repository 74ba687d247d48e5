/*
 * Keeps a list of layout roots and lays out the subtree below each in two passes: Fit works from
 * the children up, Arrange from the parents down. A root's queued_ flag keeps it from being listed
 * twice and also tells roots below it that they are already covered. While running_ is set, marks
 * are dropped. Both passes skip inactive objects and do not enter child canvases.
 */
#include "engine/ui/LayoutQueue.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

LayoutQueue::LayoutQueue(World&) { roots_.reserve(64); }

bool LayoutQueue::HasController(const GameObject* go) {
  const auto* g = go->GetComponent<LayoutGroup>();
  if (g && g->IsActiveAndEnabled()) return true;
  const auto* f = go->GetComponent<ContentSizeFitter>();
  return f && f->IsActiveAndEnabled();
}

void LayoutQueue::MarkOf(const Component* c) {
  if (c && c->gameObject()) c->world().Service<LayoutQueue>().Mark(c->gameObject());
}

void LayoutQueue::Mark(GameObject* go) {
  if (running_ || !go || go->IsDestroying()) return;
  GameObject* root = go;
  // The climb ends at the first parent without an active controller, even if another one sits
  // further up.
  while (const Transform* p = root->transform()->GetParent()) {
    GameObject* parent = p->gameObject();
    if (!HasController(parent)) break;
    root = parent;
  }
  RectTransform* rt = root->GetComponent<RectTransform>();
  if (!rt || rt->queued_) return;
  rt->queued_ = true;
  roots_.push_back(rt);
}

bool LayoutQueue::CoveredByQueuedAncestor(const RectTransform* rt) const {
  for (const Transform* t = rt->transform(); t; t = t->GetParent()) {
    const GameObject* go = t->gameObject();
    if (go->GetComponent<Canvas>()) return false;  // a canvas lays out its own tree
    const Transform* p = t->GetParent();
    if (!p) return false;
    if (const auto* above = p->gameObject()->GetComponent<RectTransform>(); above && above->queued_) return true;
  }
  return false;
}

void LayoutQueue::Run() {
  if (roots_.empty()) {
    visited_ = 0;
    return;
  }
  // With this set, Mark returns early, so nothing is added to roots_ while the loop below iterates
  // over it.
  running_ = true;
  visited_ = 0;
  for (const Ref<RectTransform>& ref : roots_) {
    RectTransform* rt = ref.Get();
    if (!rt || !rt->gameObject()->IsActiveInHierarchy() || CoveredByQueuedAncestor(rt)) continue;
    Fit(rt->transform());
    Arrange(rt->transform());
  }
  // The flags are cleared only after the whole loop, because CoveredByQueuedAncestor reads them to
  // skip roots that lie under another root.
  for (const Ref<RectTransform>& ref : roots_)
    if (RectTransform* rt = ref.Get()) rt->queued_ = false;
  roots_.clear();
  running_ = false;
}

void LayoutQueue::LayOut(Transform* root) {
  const bool was = running_;
  running_ = true;
  visited_ = 0;
  Fit(root);
  Arrange(root);
  // Restoring the earlier value keeps marks blocked when this is called from inside a run.
  running_ = was;
}

void LayoutQueue::Fit(Transform* t) {
  GameObject* go = t->gameObject();
  if (!go->IsActiveInHierarchy()) return;
  ++visited_;
  // A re-parented rect is recomputed before its children are visited, since their rects are
  // derived from its own.
  if (auto* rt = go->GetComponent<RectTransform>(); rt && rt->ParentChanged()) rt->Relayout();
  const auto& children = t->Children();
  for (size_t i = 0; i < children.size(); ++i)
    if (!children[i]->gameObject()->GetComponent<Canvas>()) Fit(children[i]);
  if (auto* f = go->GetComponent<ContentSizeFitter>(); f && f->IsActiveAndEnabled()) f->Apply();
}

void LayoutQueue::Arrange(Transform* t) {
  GameObject* go = t->gameObject();
  if (!go->IsActiveInHierarchy()) return;
  if (auto* g = go->GetComponent<LayoutGroup>(); g && g->IsActiveAndEnabled()) g->Arrange();
  const auto& children = t->Children();
  for (size_t i = 0; i < children.size(); ++i)
    if (!children[i]->gameObject()->GetComponent<Canvas>()) Arrange(children[i]);
}

}  // namespace engine
