// Overrides the sizes a layout group reads for this object; values below 0 are unset.
#pragma once
#include "engine/core/Component.h"
#include "engine/ui/LayoutProvider.h"

namespace engine {

class LayoutElement : public Component, public LayoutProvider {
 public:
  void SetMinWidth(float v) { Set(min_[0], v); }
  void SetMinHeight(float v) { Set(min_[1], v); }
  void SetPreferredWidth(float v) { Set(preferred_[0], v); }
  void SetPreferredHeight(float v) { Set(preferred_[1], v); }
  void SetFlexibleWidth(float v) { Set(flexible_[0], v); }
  void SetFlexibleHeight(float v) { Set(flexible_[1], v); }
  bool IgnoresLayout() const { return ignoreLayout_; }
  void SetIgnoreLayout(bool on);

  void OnEnable() override;
  void OnDisable() override;

  float GetMinSize(int axis) const override { return min_[axis & 1]; }
  float GetPreferredSize(int axis) const override { return preferred_[axis & 1]; }
  float GetFlexibleSize(int axis) const override { return flexible_[axis & 1]; }
  int GetLayoutPriority() const override { return 1; }

 private:
  void Set(float& slot, float v);  // and marks the layout when it changed

  float min_[2] = {-1, -1};
  float preferred_[2] = {-1, -1};
  float flexible_[2] = {-1, -1};
  bool ignoreLayout_ = false;
};

}  // namespace engine
