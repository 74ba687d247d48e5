// Base of the touchable controls (Button, Toggle): the interactable flag, and the visible press:
// a tint of the target graphic (normal, pressed, disabled) and an optional press scale.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerDownHandler.h"
#include "engine/ui/PointerUpHandler.h"

namespace engine {


struct ColorBlock {
  Color normal = Color::White();
  Color pressed{0.78f, 0.78f, 0.78f, 1};
  Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable : public Component, public PointerDownHandler, public PointerUpHandler {
 public:
  // The own flag and every canvas group above.
  bool IsInteractable() const;
  bool GetInteractableSelf() const { return interactable_; }
  void SetInteractable(bool on) { interactable_ = on; }
  // Defaults to the graphic on the same object.
  Graphic* GetTargetGraphic() const { return target_.Get(); }
  void SetTargetGraphic(Graphic* g) { target_ = g; }
  const ColorBlock& GetColors() const { return colors_; }
  void SetColors(const ColorBlock& c) { colors_ = c; }
  // Local scale factor while pressed (1 for none, 0.95 for a small squeeze).
  void SetPressScale(float s) { pressScale_ = s; }
  float GetPressScale() const { return pressScale_; }
  // A finger is down on it (whether or not it is interactable).
  bool IsPressed() const { return pressed_; }

  // Raised on every press and release, interactable or not: hold-to-repeat controllers
  // need to know the finger is still down even while the control is disabled.
  Event<>& OnDown() { return onDown_; }
  Event<>& OnUp() { return onUp_; }

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void Awake() override;
  void OnDisable() override;
  void LateUpdate() override { ApplyTint(); }

 private:
  void Release();
  void ApplyTint();

  bool interactable_ = true;
  Ref<Graphic> target_;
  ColorBlock colors_;
  float pressScale_ = 1;
  bool pressed_ = false;
  bool scaled_ = false;
  Vec3 restScale_;
  Event<> onDown_;
  Event<> onUp_;
};

}  // namespace engine
