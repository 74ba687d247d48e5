// A gold gear gauge whose fill drains by itself (0.4 a second of game time) and drives its
// animator's "FillAmount".
#pragma once
#include "common/ZGBehaviour.h"
#include "engine/core/Ref.h"

namespace ZarvoGames::Bonus {

class SpeedUpHandler : public ZGBehaviour {
 public:
  static constexpr float kDecelerator = 0.4f;

  engine::Ref<engine::Image> goldGear;
  float speedUpDecelerator = kDecelerator;

  float FillAmount() const;
  void SetFillAmount(float value);

  void Update() override;
};

}  // namespace ZarvoGames::Bonus
