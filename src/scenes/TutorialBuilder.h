// The tutorial's screens: the guide with her speech bubble for each step (the upper floors'
// in the panel form), the hands that point at what to touch, the welcome's continue button and
// the layer that swallows touches; wired to the scene's TutorialManager.
#pragma once

namespace engine {
class World;
}

namespace pressmora {

struct HudParts;

class TutorialBuilder {
 public:
  // Where the guide stands: her feet behind the market panel's top edge.
  static constexpr float kGuideBottom = 600;

  static void Build(engine::World& w, const HudParts& parts);
};

}  // namespace pressmora
