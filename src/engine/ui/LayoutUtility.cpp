/*
 * Answers size questions about an object by scanning its active and enabled components for layout
 * providers and merging what they offer. The three size queries share one scan and differ only in
 * the value they read; when no provider has an opinion the result is 0.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutProvider.h"

namespace engine {

namespace {

// The highest priority providers that have an opinion decide; among equals the largest wins.
template <class Get>
float Query(const GameObject* go, Get get, float fallback) {
  float best = fallback;
  int bestPriority = -1 << 30;
  for (int i = 0; i < go->ComponentCount(); ++i) {
    Component* c = go->ComponentAt(i);
    if (!c || !c->IsActiveAndEnabled()) continue;
    const auto* p = dynamic_cast<const LayoutProvider*>(c);
    if (!p) continue;
    float v = get(*p);
    // Skipping comes before the priority check, so a high provider without an opinion does not
    // hide lower ones: -1 at priority 1, with 30 and 50 at priority 0, gives 50.
    if (v < 0) continue;
    int priority = p->GetLayoutPriority();
    if (priority > bestPriority) {
      best = v;
      bestPriority = priority;
    } else if (priority == bestPriority) {
      best = std::max(best, v);
    }
  }
  return best;
}

}  // namespace

float LayoutUtility::GetMinSize(const GameObject* go, int axis) {
  return Query(go, [axis](const LayoutProvider& p) { return p.GetMinSize(axis); }, 0);
}

float LayoutUtility::GetPreferredSize(const GameObject* go, int axis) {
  float pref = Query(go, [axis](const LayoutProvider& p) { return p.GetPreferredSize(axis); }, 0);
  return std::max(pref, GetMinSize(go, axis));
}

float LayoutUtility::GetFlexibleSize(const GameObject* go, int axis) {
  return Query(go, [axis](const LayoutProvider& p) { return p.GetFlexibleSize(axis); }, 0);
}

bool LayoutUtility::IgnoresLayout(const GameObject* go) {
  const auto* e = go->GetComponent<LayoutElement>();
  return e && e->IsActiveAndEnabled() && e->IgnoresLayout();
}

}  // namespace engine
