// One tab of the market panel: its button and the content shown while it is selected.
#pragma once
#include "common/ZGBehaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}

namespace ZarvoGames::Economy {

class MarketTabItem : public ZGBehaviour {
 public:
  static constexpr float kTabSelectPitch = 3.0f;

  engine::Ref<engine::GameObject> content;
  engine::Ref<engine::Button> button;  // the button on this object when not set
  engine::Event<MarketTabItem*> OnTabSelected;

  bool IsActiveTab() const { return isActiveTab; }
  int GetIndex() const { return index; }
  void SetIndex(int value) { index = value; }
  engine::Button* GetButton();

  // Bound to the tab's button.
  void OnButtonTap();
  // A selected tab shows its content and takes no taps.
  void Select();
  void Deselect();

  void Awake() override { Bind(); }
  void Start() override { Bind(); }

 private:
  void Bind();
  void Show(bool selected);

  bool isActiveTab = false;
  bool bound = false;
  int index = 0;
};

}  // namespace ZarvoGames::Economy
