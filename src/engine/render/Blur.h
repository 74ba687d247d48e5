// A CPU blur for snapshots taken once in a while (never per frame): box passes run one after
// another, horizontally then vertically; three of them come close to a gaussian.
#pragma once

struct SDL_Surface;

namespace engine {

// Blurs an ARGB8888 surface in place with `passes` box passes of 2 * radius + 1 pixels, edges
// clamped. Does nothing for radius < 1, passes < 1 or another pixel format.
void BoxBlur(SDL_Surface& surface, int radius, int passes = 3);

}  // namespace engine
