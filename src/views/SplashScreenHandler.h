// The splash screen's component: it starts the framework's start-up chain and, once the
// remote configuration is ready, has the game scene loaded at the end of that frame (the
// loading manager then unloads the splash).
#pragma once
#include <string>

#include "common/ZGBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace ZarvoGames {

class SplashScreenHandler : public ZGBehaviour {
 public:
  static constexpr const char* kGameScene = "GameScene";

  // Set in the scene: what the splash made that joined the kept scene (its popup layer,
  // whose manager is a singleton) and must go with the splash, so that the game scene's
  // own takes over.
  engine::Ref<engine::GameObject> ownPopupLayer;

  void Awake() override;

 private:
  void OnConfigReady();
  engine::Routine LoadGameAtEndOfFrame();
  bool loading_ = false;
};

}  // namespace ZarvoGames
