// One numbered button of the floor column, lent by the pool. A tap asks for its floor; its
// look follows the animator's "State" (FloorIndicatorState), and a floor that became
// unlockable pulses until its state changes again.
#pragma once
#include <cstdint>
#include <string>

#include "common/PoolableObject.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerClickHandler.h"

namespace engine {
class Label;
}

namespace ZarvoGames::Economy {

class FloorIndicator : public PoolableObject, public engine::PointerClickHandler {
 public:
  static constexpr const char* kStateParameter = "State";
  static constexpr float kTapPitch = 3.0f;  // of the tap's blip; other floor buttons sound alike

  engine::Event<int32_t> OnFloorTap;  // the 0-based floor
  engine::Ref<engine::Label> floorText;
  int32_t floorNumber = 0;  // 1-based, as shown

  FloorIndicator();

  void Init(int floorNo);
  // Stops the pulse where it is and sets the animator's state.
  void ChangeAnimState(int state);
  // Pulses the scale towards 1.1 and back without end.
  void ScaleUpDown();
  // The pulse tween's name: unique per indicator.
  const std::string& PulseId() const { return pulseId; }

  void OnPointerClick(engine::PointerEventData& e) override;
  void Init() override {}
  void CleanUp() override;

 private:
  std::string pulseId;
};

}  // namespace ZarvoGames::Economy
