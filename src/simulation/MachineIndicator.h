// A gauge: a fill, a needle and a lit background that follow FillAmount and drain back to
// empty on their own (a full gauge empties in 2.5 s); near full it kicks its shake.
#pragma once
#include "common/ZGBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "simulation/effects/Shake.h"

namespace ZarvoGames {

class MachineIndicator : public ZGBehaviour {
 public:
  static constexpr float kMaxFill = 1.2f;       // a little past full, so a full gauge lingers
  static constexpr float kShakeAbove = 0.98f;
  static constexpr float kShakeDuration = 0.15f;

  engine::Ref<engine::Image> fillImage;
  engine::Ref<engine::Image> arrow;
  engine::Ref<engine::Image> lightedBackground;
  engine::Ref<Shake> shake;
  float speedUpDecelerator = 0.4f;     // drained per second
  float tapDisappearThreshold = 0.26f;

  float FillAmount() const { return fillAmount; }
  // Stores the value (kept within 0 and kMaxFill) and shows it.
  void SetFillAmount(float value);

  void Start() override;
  void Update() override;

 private:
  float fillAmount = 0;
};

}  // namespace ZarvoGames
