// Sizes its own rect to what its layout providers ask for (a layout group's rows, a label's
// text), so a scroll view's content grows with its rows.
#pragma once
#include "engine/core/Component.h"

namespace engine {

class ContentSizeFitter : public Component {
 public:
  enum class Fit { Unconstrained, MinSize, PreferredSize };
  void SetHorizontalFit(Fit f);
  void SetVerticalFit(Fit f);
  Fit GetHorizontalFit() const { return fit_[0]; }
  Fit GetVerticalFit() const { return fit_[1]; }

  // Resizes now; the layout queue calls it when something changed, children before parents.
  void Apply();

  void OnEnable() override;
  void OnDisable() override;

 private:
  Fit fit_[2] = {Fit::Unconstrained, Fit::Unconstrained};
};

}  // namespace engine
