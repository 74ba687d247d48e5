// The showcase's UI canvas: a money label with an inline coin, a live counter, a radial
// progress ring, a button with a sound, and a horizontally scrolling row of cards.
#pragma once

namespace engine {
class World;
}

namespace pressmora {

class ShowcaseSounds;

struct ShowcaseUi {
  static void Build(engine::World& world, ShowcaseSounds* sounds);
};

}  // namespace pressmora
