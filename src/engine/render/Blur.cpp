/*
 * Blurs in place through a scratch image. Each pass filters rows from the surface into the
 * scratch, then columns back. A running sum per channel keeps the work per pixel independent of
 * the radius.
 */
#include "engine/render/Blur.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

namespace {

// One box pass along a line of `count` pixels, read `inStride` and written `outStride` apart.
void BoxLine(const uint32_t* in, ptrdiff_t inStride, uint32_t* out, ptrdiff_t outStride, int count, int radius) {
  const int window = 2 * radius + 1;
  auto at = [&](int i) { return in[std::clamp(i, 0, count - 1) * inStride]; };
  int sum[4] = {0, 0, 0, 0};
  for (int i = -radius; i <= radius; ++i) {
    uint32_t p = at(i);
    for (int c = 0; c < 4; ++c) sum[c] += static_cast<int>((p >> (c * 8)) & 255);
  }
  for (int i = 0; i < count; ++i) {
    uint32_t p = 0;
    // Adding half the window rounds to nearest: with radius 1 a sum of 5 gives (5 + 1) / 3 = 2,
    // not 1.
    for (int c = 0; c < 4; ++c) p |= static_cast<uint32_t>((sum[c] + window / 2) / window) << (c * 8);
    out[i * outStride] = p;
    // Slides the window on by one pixel. The leaving pixel is read from the input again, so in and
    // out must not overlap.
    uint32_t enter = at(i + radius + 1), leave = at(i - radius);
    for (int c = 0; c < 4; ++c)
      sum[c] += static_cast<int>((enter >> (c * 8)) & 255) - static_cast<int>((leave >> (c * 8)) & 255);
  }
}

}  // namespace

void BoxBlur(SDL_Surface& surface, int radius, int passes) {
  if (radius < 1 || passes < 1 || !surface.pixels || surface.format->format != SDL_PIXELFORMAT_ARGB8888) return;
  const int w = surface.w, h = surface.h;
  // The surface's pitch is in bytes and may include padding; rows are stepped in four-byte pixels.
  const ptrdiff_t pitch = surface.pitch / 4;
  auto* pixels = static_cast<uint32_t*>(surface.pixels);
  std::vector<uint32_t> scratch(static_cast<size_t>(w) * static_cast<size_t>(h));
  for (int pass = 0; pass < passes; ++pass) {
    for (ptrdiff_t y = 0; y < h; ++y) BoxLine(pixels + y * pitch, 1, scratch.data() + y * w, 1, w, radius);
    for (ptrdiff_t x = 0; x < w; ++x) BoxLine(scratch.data() + x, w, pixels + x, pitch, h, radius);
  }
}

}  // namespace engine
