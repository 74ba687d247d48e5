/*
 * Fades a hint by tweening its canvas group's alpha. FadeIn activates the object first, while
 * FadeOut deactivates it only when its tween completes. Both kill the group's running tween before
 * starting their own, so the latest call takes over.
 */
#include "views/tutorial/DragTutorialHandler.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/CanvasGroup.h"

namespace ZarvoGames::Tutorial {

namespace {

engine::Tween Fade(engine::CanvasGroup* group, float to) {
  // The tween holds a Ref, so a group destroyed in mid-fade reads as 0 and is not written to.
  engine::Ref<engine::CanvasGroup> g = group;
  return engine::Tweener::Current()
      .To([g] { return g ? g->GetAlpha() : 0.0f; },
          [g](float a) {
            if (engine::CanvasGroup* c = g.Get()) c->SetAlpha(a);
          },
          to, DragTutorialHandler::kFadeTime)
      .SetEase(engine::Ease::InOutSine)
      .SetUpdate(true)  // a hint shows while the tutorial holds the game still, too
      .SetTarget(group);
}

}  // namespace

engine::CanvasGroup* DragTutorialHandler::cg() {
  if (!_cg) _cg = gameObject()->GetComponent<engine::CanvasGroup>();
  return _cg.Get();
}

void DragTutorialHandler::FadeIn() {
  gameObject()->SetActive(true);
  engine::CanvasGroup* group = cg();
  if (!group) return;
  // A fade-out left running would deactivate the object just shown.
  engine::Tweener::Current().KillTarget(group);
  group->SetAlpha(0);
  Fade(group, 1);
}

void DragTutorialHandler::FadeOut() {
  engine::CanvasGroup* group = cg();
  // With no group there is nothing to fade, so the object is hidden at once.
  if (!group) {
    gameObject()->SetActive(false);
    return;
  }
  engine::Tweener::Current().KillTarget(group);
  engine::Ref<engine::GameObject> self = gameObject();
  Fade(group, 0).OnComplete([self] {
    if (engine::GameObject* go = self.Get()) go->SetActive(false);
  });
}

}  // namespace ZarvoGames::Tutorial
