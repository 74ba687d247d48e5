/*
 * Keeps a pointer over a UI target while it is enabled. OnEnable resolves the target and the hand,
 * and LateUpdate then repeats Follow. The object itself tracks the target while its first child
 * does the bobbing, so the two movements never write the same position.
 */
#include "views/tutorial/TutorialPointer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/RectTransform.h"

namespace ZarvoGames::Tutorial {

void TutorialPointer::OnEnable() {
  target = findTarget ? findTarget() : nullptr;
  engine::Transform* child = transform()->GetChildCount() > 0 ? transform()->GetChild(0) : nullptr;
  hand = child ? child->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
  Follow();
  if (engine::RectTransform* h = hand.Get()) {
    engine::Tweener& tweens = engine::Tweener::Current();
    // The bob runs from the current height to bobDistance, so the old tween is stopped and the
    // hand put back to 0 first; otherwise a new showing would start from wherever the last one
    // stopped.
    tweens.KillTarget(h->gameObject());
    h->SetAnchoredPosition({0, 0});
    engine::Ref<engine::RectTransform> bob = h;
    tweens.To([bob] { return bob ? bob->GetAnchoredPosition().y : 0.0f; },
              [bob](float y) {
                if (engine::RectTransform* r = bob.Get()) r->SetAnchoredPosition({0, y});
              },
              bobDistance, bobTime)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetUpdate(true)
        .SetTarget(h->gameObject());
  }
}

void TutorialPointer::OnDisable() {
  // The bob loops endlessly and would not finish by itself.
  if (engine::RectTransform* h = hand.Get()) engine::Tweener::Current().KillTarget(h->gameObject());
}

void TutorialPointer::LateUpdate() { Follow(); }

void TutorialPointer::Follow() {
  engine::RectTransform* goal = target.Get();
  engine::RectTransform* self = rectTransform();
  engine::RectTransform* parent = self ? self->GetParentRect() : nullptr;
  if (!goal || !parent) return;
  engine::Vec2 screen, local;
  // The target may have another parent, so its centre goes through screen space into this parent's
  // coordinates; if either conversion fails, the pointer stays where it was.
  if (!goal->GetScreenCenter(screen) || !parent->ScreenToLocal(screen, local)) return;
  const engine::Vec2 at = local + offset;
  const engine::Vec2 now = self->GetAnchoredPosition();
  if (at.x != now.x || at.y != now.y) self->SetAnchoredPosition(at);
}

}  // namespace ZarvoGames::Tutorial
