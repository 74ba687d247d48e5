#include "engine/render/GlyphSheet.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/Graphics.h"

namespace engine {

namespace {
int& Draws() {
  static int count = 0;
  return count;
}

// Clear white rather than clear black: filtered edges of a scaled glyph then fade out
// instead of darkening.
constexpr Uint32 kClear = 0x00FFFFFF;

Uint32* Row(SDL_Surface& s, int y) { return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s.pixels) + y * s.pitch); }
const Uint32* Row(const SDL_Surface& s, int y) {
  return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s.pixels) + y * s.pitch);
}

SurfacePtr MakeClear(int width, int height) {
  SurfacePtr s = MakeSurface(width, height);
  if (s) SDL_FillRect(s.get(), nullptr, kClear);
  return s;
}
}  // namespace

int GlyphSheet::DrawCount() { return Draws(); }

GlyphSheet::GlyphSheet(Graphics& g, TTF_Font* face, TTF_Font* outlined, int outline)
    : graphics_(g), graphicsLife_(g.GetLife()), face_(face), outlined_(outlined), outline_(outlined ? outline : 0) {
  // Room for a few dozen glyphs at first; most texts use fewer.
  const int lineHeight = (face ? TTF_FontHeight(face) : 16) + 2 * outline_;
  width_ = 128;
  while (width_ < lineHeight * 8 && width_ < 1024) width_ *= 2;
  height_ = std::max(64, width_ / 2);
  pixels_ = MakeClear(width_, height_);
  if (pixels_) texture_ = graphics_.CreateTexture(pixels_.get());
  if (!texture_) full_ = true;
}

GlyphSheet::~GlyphSheet() {
  if (texture_ && graphicsLife_ && graphicsLife_->alive) graphics_.DestroyTexture(texture_);
}

const GlyphSheet::Glyph* GlyphSheet::Get(uint32_t codepoint, bool outlined) {
  Slot* slot;
  if (codepoint < 128) {
    slot = &ascii_[outlined ? 1 : 0][codepoint];
  } else {
    const uint64_t key = static_cast<uint64_t>(codepoint) << 1 | (outlined ? 1 : 0);
    auto it = others_.find(key);
    if (it == others_.end()) it = others_.emplace(key, Slot{}).first;
    slot = &it->second;
  }
  if (slot->state == State::Unknown) *slot = Draw(codepoint, outlined);
  return slot->state == State::Ready ? &slot->glyph : nullptr;
}

const GlyphSheet::Glyph* GlyphSheet::GetIcon(const Sprite& icon, int width, int height) {
  auto it = icons_.find(&icon);
  if (it == icons_.end()) {
    Slot slot;
    slot.state = State::Missing;
    SurfacePtr pixels = ToArgb(graphics_.CopySpritePixels(icon, width, height));
    if (pixels && Place(*pixels, 0, 0, pixels->w, pixels->h, slot.glyph)) slot.state = State::Ready;
    it = icons_.emplace(&icon, slot).first;
  }
  return it->second.state == State::Ready ? &it->second.glyph : nullptr;
}

GlyphSheet::Slot GlyphSheet::Draw(uint32_t codepoint, bool outlined) {
  Slot slot;
  slot.state = State::Missing;
  TTF_Font* font = outlined ? outlined_ : face_;
  if (!font) return slot;
  // Drawn as a one-glyph text, so it has the same pixels as in a whole line: the image starts
  // at the pen, or at the ink where the glyph reaches left of it; an outlined image starts
  // the outline's width up and left.
  SurfacePtr image = ToArgb(SurfacePtr(TTF_RenderGlyph32_Blended(font, codepoint, {255, 255, 255, 255})));
  if (!image) return slot;
  ++Draws();
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  if (TTF_GlyphMetrics32(font, codepoint, &minx, &maxx, &miny, &maxy, &advance) != 0) minx = 0;

  int x0 = image->w, y0 = image->h, x1 = -1, y1 = -1;
  for (int y = 0; y < image->h; ++y) {
    const Uint32* row = Row(*image, y);
    for (int x = 0; x < image->w; ++x)
      if (row[x] >> 24) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
  }
  slot.state = State::Ready;
  if (x1 < 0) return slot;  // a space: advance only
  const int shift = outlined ? outline_ : 0;
  if (!Place(*image, x0, y0, x1 - x0 + 1, y1 - y0 + 1, slot.glyph)) {
    slot.state = State::Missing;
    return slot;
  }
  slot.glyph.left += x0 + std::min(0, minx) - shift;
  slot.glyph.top += y0 - shift;
  return slot;
}

bool GlyphSheet::Place(const SDL_Surface& src, int sx, int sy, int w, int h, Glyph& out) {
  // One clear pixel around every glyph, so filtering never reads a neighbour.
  const int cellW = w + 2, cellH = h + 2;
  if (full_ || cellW > kMaxSide || cellH > kMaxSide) return false;
  for (;;) {
    if (shelfX_ + cellW > width_ && shelfX_ > 0) {
      shelfY_ += shelfHeight_;
      shelfX_ = 0;
      shelfHeight_ = 0;
    }
    if (shelfX_ + cellW <= width_ && shelfY_ + cellH <= height_) break;
    if (!Grow()) return false;
  }
  // The glyph is the whole cell: a quad that lands between output pixels then fades its
  // edge into the clear border as a whole text's texture would, instead of cutting it off.
  out.x = shelfX_;
  out.y = shelfY_;
  out.w = cellW;
  out.h = cellH;
  out.left = out.top = -1;
  for (int y = 0; y < h; ++y) std::memcpy(Row(*pixels_, out.y + 1 + y) + out.x + 1, Row(src, sy + y) + sx, w * 4);
  shelfX_ += cellW;
  shelfHeight_ = std::max(shelfHeight_, cellH);
  Upload(out.x + 1, out.y + 1, w, h);
  return true;
}

bool GlyphSheet::Grow() {
  if (width_ >= kMaxSide && height_ >= kMaxSide) {
    if (!full_) Log::Error("a glyph sheet is full (%dx%d): glyphs beyond it are not drawn", width_, height_);
    full_ = true;
    return false;
  }
  const int width = height_ < width_ ? width_ : width_ * 2;
  const int height = height_ < width_ ? height_ * 2 : height_;
  SurfacePtr grown = MakeClear(width, height);
  if (!grown) {
    full_ = true;
    return false;
  }
  for (int y = 0; y < height_; ++y) std::memcpy(Row(*grown, y), Row(*pixels_, y), width_ * 4);
  Texture* texture = graphics_.CreateTexture(grown.get());
  if (!texture) {
    full_ = true;
    return false;
  }
  graphics_.DestroyTexture(texture_);
  texture_ = texture;
  pixels_ = std::move(grown);
  width_ = width;
  height_ = height;
  ++generation_;
  return true;
}

void GlyphSheet::Upload(int x, int y, int w, int h) {
  const SDL_Rect rect{x, y, w, h};
  SDL_UpdateTexture(texture_->handle, &rect, Row(*pixels_, y) + x, pixels_->pitch);
}

}  // namespace engine
