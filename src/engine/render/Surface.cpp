/*
 * Creates, converts and blends 32-bit ARGB surfaces on the CPU. Ownership travels in SurfacePtr,
 * whose deleter frees the surface through SDL, and failures are logged and returned as null.
 * BlendOver works directly on the pixel memory and relies on both surfaces being ARGB8888.
 */
#include "engine/render/Surface.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

void SurfaceDeleter::operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }

SurfacePtr MakeSurface(int width, int height) {
  // Sizes below 1 are raised to 1, so an empty request still yields a usable surface.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32,
                                                  SDL_PIXELFORMAT_ARGB8888);
  if (!s) {
    Log::Error("cannot make a %dx%d surface: %s", width, height, SDL_GetError());
    return nullptr;
  }
  SDL_FillRect(s, nullptr, 0);
  return SurfacePtr(s);
}

// Takes ownership: the source is freed once converted, and also when the conversion fails.
SurfacePtr ToArgb(SurfacePtr surface) {
  if (!surface || surface->format->format == SDL_PIXELFORMAT_ARGB8888) return surface;
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0);
  if (!converted) Log::Error("cannot convert a surface: %s", SDL_GetError());
  return SurfacePtr(converted);
}

void BlendOver(const SDL_Surface& src, SDL_Surface& dst, int x, int y, Color tint) {
  // Clips in source coordinates. At x = -3 the first three columns are skipped; at x = 8 on a 10
  // wide dst, a 5 wide src stops after column 2.
  int x0 = std::max(0, -x), y0 = std::max(0, -y);
  int x1 = std::min(src.w, dst.w - x), y1 = std::min(src.h, dst.h - y);
  float tr = std::clamp(tint.r, 0.0f, 1.0f), tg = std::clamp(tint.g, 0.0f, 1.0f);
  float tb = std::clamp(tint.b, 0.0f, 1.0f), ta = std::clamp(tint.a, 0.0f, 1.0f);
  for (int sy = y0; sy < y1; ++sy) {
    const auto* in = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src.pixels) + sy * src.pitch);
    auto* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst.pixels) + (sy + y) * dst.pitch) + x;
    for (int sx = x0; sx < x1; ++sx) {
      Uint32 s = in[sx];
      float sa = ((s >> 24) & 255) / 255.0f * ta;
      // Besides saving work, this keeps oa above zero for the division in mix.
      if (sa <= 0) continue;
      float sr = ((s >> 16) & 255) / 255.0f * tr, sg = ((s >> 8) & 255) / 255.0f * tg, sb = (s & 255) / 255.0f * tb;
      Uint32 d = out[sx];
      float da = ((d >> 24) & 255) / 255.0f;
      float oa = sa + da * (1 - sa);
      auto mix = [&](float sc, int shift) {
        float dc = ((d >> shift) & 255) / 255.0f;
        // Dividing by oa keeps colours unpremultiplied: half-opaque white over a transparent pixel
        // gives (1 * 0.5 + 0) / 0.5 = 1, still pure white at alpha 0.5.
        return (sc * sa + dc * da * (1 - sa)) / oa;
      };
      auto byte = [](float v) { return static_cast<Uint32>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
      out[sx] = byte(oa) << 24 | byte(mix(sr, 16)) << 16 | byte(mix(sg, 8)) << 8 | byte(mix(sb, 0));
    }
  }
}

}  // namespace engine
