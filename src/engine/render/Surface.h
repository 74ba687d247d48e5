// Owned SDL surfaces and the few pixel operations the renderer does on the CPU (text and
// icons are composed into one image before they become a texture).
#pragma once
#include <memory>

#include "engine/core/Math.h"

struct SDL_Surface;

namespace engine {

struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const;
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// A transparent ARGB8888 surface, or null with a logged reason.
SurfacePtr MakeSurface(int width, int height);
// The surface in ARGB8888 (itself when it already is), or null.
SurfacePtr ToArgb(SurfacePtr surface);
// Straight-alpha "over" of src, multiplied by tint, onto dst at (x, y); both ARGB8888.
// SDL's own blit darkens edges drawn onto transparent pixels, which shows as dark fringes.
void BlendOver(const SDL_Surface& src, SDL_Surface& dst, int x, int y, Color tint);

}  // namespace engine
