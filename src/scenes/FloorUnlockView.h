// Shows a floor's unlock panel while the camera targets that floor and the floor is still
// behind its shutter (or the shutter is still rolling up); the panel sits on the
// screen-wide canvas.
#pragma once
#include "simulation/economy/ShutterUnlockAnimation.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "simulation/Factory.h"
#include "simulation/FactoryManager.h"

namespace pressmora {

class FloorUnlockView : public engine::Component {
 public:
  engine::Ref<ZarvoGames::Factory> floor;
  engine::Ref<engine::CanvasGroup> group;

  void LateUpdate() override {
    ZarvoGames::Factory* f = floor.Get();
    ZarvoGames::FactoryManager* manager = ZarvoGames::FactoryManager::Instance();
    if (!f || !manager) return;
    const ZarvoGames::Economy::ShutterUnlockAnimation* shutter = f->shutterAnimation.Get();
    const bool rolling = shutter && shutter->IsAnimating;
    // A floor skipped on the way up counts as unlocked but keeps its shutter until paid for.
    const bool closed = shutter ? !shutter->IsOpen() : !f->IsFactoryUnlocked();
    const bool show = manager->TargetFloor() == f->FloorNumber && (closed || rolling);
    if (engine::CanvasGroup* g = group.Get()) {
      // Hidden through the group, so the panel keeps running its own checks.
      if (!show && g->GetAlpha() != 0) g->SetAlpha(0);
      if (show && !rolling && g->GetAlpha() != 1) g->SetAlpha(1);
      g->SetBlocksRaycasts(show);
      g->SetInteractable(show);
    }
  }
};

}  // namespace pressmora
