// The general manager widget. The general manager is always on (it picks the manager branch
// of the offline earnings), so the widget shows its "on" look and takes no taps.
#pragma once
#include "common/ZGBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace engine {
class Button;
}

namespace ZarvoGames::Economy {

class GeneralManagerHandler : public ZGBehaviour {
 public:
  static constexpr const char* OnText = "MANAGER: ON";

  const engine::Sprite* backgroundOn = nullptr;
  const engine::Sprite* iconOn = nullptr;
  engine::Ref<engine::Image> background;
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::Label> statusText;
  engine::Ref<engine::Button> currentButton;

  void ActivateManager();

  // Start rather than Awake: the scene fills the fields after adding the component.
  void Start() override { ActivateManager(); }
};

}  // namespace ZarvoGames::Economy
