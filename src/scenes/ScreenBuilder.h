// The game's screens and the UIHandler that switches them: the start screen over the factory
// (the title and a tap hint, gone at the first touch, which plays all the same) and the HUD as
// the screen of play, whose top menu pops in when the game starts.
#pragma once
#include "scenes/HudParts.h"

namespace engine {
class World;
}  // namespace engine

namespace pressmora {

class ScreenBuilder {
 public:
  // Under root, above the HUD and the market panel (built before), below the popups.
  static void Build(engine::World& w, engine::RectTransform* root, HudParts& parts);
};

}  // namespace pressmora
