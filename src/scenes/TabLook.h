// The look of a market tab: bright and joined to the panel while selected, set back otherwise.
#pragma once
#include "views/economy/MarketTabItem.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "scenes/UiKit.h"

namespace pressmora {

class TabLook : public engine::Component {
 public:
  engine::Ref<ZarvoGames::Economy::MarketTabItem> tab;

  void LateUpdate() override {
    ZarvoGames::Economy::MarketTabItem* t = tab.Get();
    if (!t || (shown_ == 1) == t->IsActiveTab()) return;
    shown_ = t->IsActiveTab() ? 1 : 0;
    if (auto* image = gameObject()->GetComponent<engine::Image>())
      image->SetSprite(UiKit::Sprite(shown_ ? "ui/tab_on" : "ui/tab_off"));
  }

 private:
  int shown_ = -1;
};

}  // namespace pressmora
