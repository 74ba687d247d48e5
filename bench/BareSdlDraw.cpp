/*
 * The constructor turns each recorded quad into the arguments of one SDL copy, and Draw replays
 * that list in order, so the conversion is not part of the drawing's cost. The texture handles are
 * borrowed: they must outlive this object.
 */
#include "BareSdlDraw.h"

#include <algorithm>
#include <cmath>

#include "engine/render/GeometryQuads.h"

using engine::DrawnQuad;

namespace {
// Clamping comes first because an out-of-range float has no defined conversion to Uint8. The added
// half rounds to nearest: 0.5 gives 128.
Uint8 Byte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

BareSdlDraw::BareSdlDraw(const std::vector<DrawnQuad>& quads) {
  copies_.reserve(quads.size());
  for (const DrawnQuad& q : quads) {
    // Quads without a texture are dropped, so Size() can be smaller than the list passed in.
    if (!q.texture || !q.texture->handle) continue;
    const float tw = static_cast<float>(q.texture->width), th = static_cast<float>(q.texture->height);
    float u0 = q.corners[0].uv.x, u1 = u0, v0 = q.corners[0].uv.y, v1 = v0;
    for (const auto& c : q.corners) {
      u0 = std::min(u0, c.uv.x);
      u1 = std::max(u1, c.uv.x);
      v0 = std::min(v0, c.uv.y);
      v1 = std::max(v1, c.uv.y);
    }
    Copy copy{};
    copy.texture = q.texture->handle;
    // Texture coordinates become whole pixels: u from 0.25 to 0.5 on a 256-pixel-wide texture
    // gives x 64 and width 64.
    copy.src = {static_cast<int>(u0 * tw + 0.5f), static_cast<int>(v0 * th + 0.5f),
                static_cast<int>((u1 - u0) * tw + 0.5f), static_cast<int>((v1 - v0) * th + 0.5f)};
    const engine::Color& col = q.corners[0].color;
    copy.color = {Byte(col.r), Byte(col.g), Byte(col.b), Byte(col.a)};
    const engine::Vec2 p0 = q.corners[0].position, p1 = q.corners[1].position, p2 = q.corners[2].position;
    // Corners 0 and 2 are opposite, so their midpoint is the centre, which SDL also turns the
    // rectangle about.
    const engine::Vec2 centre = (p0 + p2) * 0.5f;
    const float w = std::hypot(p1.x - p0.x, p1.y - p0.y), h = std::hypot(p2.x - p1.x, p2.y - p1.y);
    copy.dst = {centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
    copy.angle = std::atan2(p1.y - p0.y, p1.x - p0.x) * 180.0 / M_PI;
    copy.flip = SDL_FLIP_NONE;
    const int order[4] = {0, 1, 2, 3};
    // An upright quad takes its bounding box and an angle of exactly 0, which Draw tests for.
    // Corners running right to left would otherwise give 180 degrees; here they become a flip.
    if (engine::GeometryQuads::IsUpright(q.corners, order)) {
      float x0 = p0.x, x1 = p0.x, y0 = p0.y, y1 = p0.y;
      for (const auto& c : q.corners) {
        x0 = std::min(x0, c.position.x);
        x1 = std::max(x1, c.position.x);
        y0 = std::min(y0, c.position.y);
        y1 = std::max(y1, c.position.y);
      }
      copy.dst = {x0, y0, x1 - x0, y1 - y0};
      copy.angle = 0;
      // The corner at the top left of the screen shows the texture's top left unless mirrored.
      for (const auto& c : q.corners)
        if (c.position.x == x0 && c.position.y == y0)
          copy.flip = static_cast<SDL_RendererFlip>((c.uv.x != u0 ? SDL_FLIP_HORIZONTAL : 0) |
                                                    (c.uv.y != v0 ? SDL_FLIP_VERTICAL : 0));
    }
    copies_.push_back(copy);
  }
}

int BareSdlDraw::Draw(SDL_Renderer* r) const {
  SDL_RenderSetClipRect(r, nullptr);
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
  for (const Copy& c : copies_) {
    // The tint is kept on the texture, not the copy, so it is set again before each one.
    SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
    SDL_SetTextureAlphaMod(c.texture, c.color.a);
    if (c.angle == 0 && c.flip == SDL_FLIP_NONE)
      SDL_RenderCopyF(r, c.texture, &c.src, &c.dst);
    else
      SDL_RenderCopyExF(r, c.texture, &c.src, &c.dst, c.angle, nullptr, c.flip);
  }
  // SDL may queue draw commands; flushing makes a caller's timing include them.
  SDL_RenderFlush(r);
  return static_cast<int>(copies_.size());
}
