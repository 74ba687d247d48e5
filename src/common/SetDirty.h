// Rebuilds the sibling graphic's mesh every frame, so gradient values that a tween or a
// script animates show at once.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

namespace ZarvoGames {

class SetDirty : public engine::Component {
 public:
  engine::Ref<engine::Graphic> m_graphic;  // found on the same object when added

  void Awake() override;
  void Update() override;
};

}  // namespace ZarvoGames
