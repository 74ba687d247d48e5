#include "views/PopupBase.h"

#include <vector>

#include "common/PoolableObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tweener.h"

namespace ZarvoGames::Popup {

engine::GameObject* PopupBase::Content() {
  if (!popupContent) popupContent = gameObject();
  return popupContent.Get();
}

void PopupBase::Show(float animationDuration) {
  shown_ = true;
  engine::Tweener& tweener = world().Service<engine::Tweener>();
  engine::Transform* content = Content()->transform();
  const float start = isFullScreen ? kFullScreenStartScale : kStartScale;
  content->SetLocalScale({start, start, start});
  tweener.DOScale(content, 1.0f, animationDuration)
      .SetEase(isFullScreen ? engine::Ease::OutSine : engine::Ease::OutBack)
      .SetTarget(gameObject())
      .OnComplete([this] { OnShowCompleted(); });

  if (!background) return;
  // The alpha set up in the scene is where the fade ends.
  const float target = background->GetColor().a;
  OnFadeUpdate(0);
  tweener.PauseTarget(background.Get());
  tweener
      .To([this] { return background ? background->GetColor().a : 0.0f; }, [this](float a) { OnFadeUpdate(a); },
          target, kFadeDuration)
      .SetEase(engine::Ease::OutSine)
      .SetTarget(gameObject());
}

void PopupBase::ShowInstantly() {
  shown_ = true;
  engine::GameObject* content = Content();
  if (background) OnFadeUpdate(1);
  content->transform()->SetLocalScale(engine::Vec3::One());
  transform()->SetLocalScale(engine::Vec3::One());
  OnShowCompleted();
}

void PopupBase::OnFadeUpdate(float newAlpha) {
  if (background) background->SetAlpha(newAlpha);
}

void PopupBase::OnShowCompleted() {
  if (OnShowComplete.HasListeners()) OnShowComplete.Raise(this);
}

void PopupBase::OnEnable() {
  if (pendingCloseDelay_ > 0) {
    const float delay = pendingCloseDelay_;
    pendingCloseDelay_ = 0;
    StartRoutine(CloseAfter(delay));
  }
}

void PopupBase::Start() {
  Content();
  // A popup shown by the manager has already set its background; zeroing it here would
  // leave an instant popup without its dimming.
  if (background && !shown_) OnFadeUpdate(0);
  if (backgroundButton && !isFullScreen) Listen(backgroundButton->OnClick(), [this] { OnBackgroundTap(); });
  OnPreInit();
}

engine::Routine PopupBase::CloseAfter(float delay) {
  co_await engine::WaitForSeconds(delay);
  Close(0);
}

void PopupBase::Close(float delay) {
  if (closed_ || !IsAlive() || gameObject()->IsDestroying()) return;
  if (delay > 0) {
    // Routines cannot run on an object still waiting for its delayed show: count from then.
    if (!gameObject()->IsActiveInHierarchy())
      pendingCloseDelay_ = delay;
    else
      StartRoutine(CloseAfter(delay));
    return;
  }
  closed_ = true;
  if (OnClose.HasListeners()) OnClose.Raise(this);
  StopAllRoutines();
  world().Service<engine::Tweener>().KillTarget(gameObject(), false);
  ReturnPooledChildren();
  world().DestroyImmediate(gameObject());
}

void PopupBase::ReturnPooledChildren() {
  std::vector<PoolableObject*> found;
  gameObject()->GetComponentsInChildren<PoolableObject>(found, false);
  if (found.empty()) return;
  std::vector<engine::Ref<PoolableObject>> pooled(found.begin(), found.end());
  for (const auto& ref : pooled) {
    PoolableObject* p = ref.Get();
    // An object nested in another pooled one has already gone back with it.
    if (!p || !p->gameObject()->IsActiveInHierarchy() || !p->transform()->IsChildOf(transform())) continue;
    p->Deactivate();  // puts it back under the pool's root
  }
}

}  // namespace ZarvoGames::Popup
