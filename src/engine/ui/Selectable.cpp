/*
 * Keeps the pressed state between pointer events and shows it through tint and scale. A press
 * changes the look before onDown_ is raised, and Release restores it before onUp_. ApplyTint also
 * runs each LateUpdate, so a changed flag, canvas group or colour block shows without a call.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::ChainInteractable(gameObject()); }

void Selectable::Awake() {
  RectTransform::Ensure(gameObject());
  if (!target_) target_ = gameObject()->GetComponent<Graphic>();
}

void Selectable::OnPointerDown(PointerEventData&) {
  pressed_ = true;
  // Taking the rest scale only while unscaled keeps a repeated press from compounding: 1 becomes
  // 0.95, not 0.9025.
  if (pressScale_ != 1 && IsInteractable() && !scaled_) {
    restScale_ = transform()->GetLocalScale();
    transform()->SetLocalScale(restScale_ * pressScale_);
    scaled_ = true;
  }
  ApplyTint();
  onDown_.Raise();
}

void Selectable::OnPointerUp(PointerEventData&) {
  // After OnDisable has released the press, a late pointer up raises nothing.
  if (!pressed_) return;
  Release();
  onUp_.Raise();
}

void Selectable::OnDisable() {
  if (pressed_) {
    Release();
    onUp_.Raise();
  }
  // Comes after Release, whose ApplyTint would overwrite the white.
  if (Graphic* g = target_.Get()) g->SetTint(Color::White());
}

void Selectable::Release() {
  pressed_ = false;
  if (scaled_) {
    transform()->SetLocalScale(restScale_);
    scaled_ = false;
  }
  ApplyTint();
}

void Selectable::ApplyTint() {
  Graphic* g = target_.Get();
  if (!g) return;
  if (!IsInteractable())
    g->SetTint(colors_.disabled);
  else
    g->SetTint(pressed_ ? colors_.pressed : colors_.normal);
}

}  // namespace engine
