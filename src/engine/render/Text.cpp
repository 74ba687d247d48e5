#include "engine/render/Text.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <cmath>

#include "engine/core/World.h"
#include "engine/render/Fonts.h"

namespace engine {

namespace {
int& Redraws() {
  static int count = 0;
  return count;
}
int Round(float v) { return static_cast<int>(std::lround(v)); }
}  // namespace

int TextBlock::RedrawCount() { return Redraws(); }

TextBlock::~TextBlock() { ReleaseTexture(); }

void TextBlock::ReleaseTexture() {
  if (texture_ && graphicsLife_ && graphicsLife_->alive) graphics_->DestroyTexture(texture_);
  texture_ = nullptr;
}

bool TextBlock::Set(Graphics& g, std::string_view text, const TextStyle& style, const Sprite* icon) {
  if (drawn_ && graphics_ == &g && icon == icon_ && text == text_ && style == style_) return false;
  if (graphics_ != &g) {
    ReleaseTexture();
    graphics_ = &g;
    graphicsLife_ = g.GetLife();
  }
  text_.assign(text);
  style_ = style;
  icon_ = icon;
  drawn_ = true;
  ++Redraws();
  Redraw(g);
  return true;
}

// Draws every run of the layout with one font and tint, shifted by (shiftX, shiftY).
void TextBlock::Compose(SDL_Surface& out, TTF_Font* font, int shiftX, int shiftY, Color tint, const SDL_Surface* icon,
                        Color iconTint) {
  const int width = layout_.Width();
  for (size_t l = 0; l < layout_.Lines().size(); ++l) {
    const TextLine& line = layout_.Lines()[l];
    int x = padLeft_ + shiftX;
    if (style_.align == TextAlign::Center) x += (width - line.width) / 2;
    if (style_.align == TextAlign::Right) x += width - line.width;
    int y = padTop_ + shiftY + static_cast<int>(l) * lineStep_;
    for (int r = line.firstRun; r < line.firstRun + line.runCount; ++r) {
      const TextRun& run = layout_.Runs()[r];
      if (run.icon) {
        if (icon) BlendOver(*icon, out, x + run.x, y, iconTint);
        continue;
      }
      SurfacePtr glyphs = ToArgb(SurfacePtr(TTF_RenderUTF8_Blended(font, layout_.RunText(run), {255, 255, 255, 255})));
      if (!glyphs) continue;
      int outline = TTF_GetFontOutline(font);
      BlendOver(*glyphs, out, x + run.x - outline, y - outline, tint);
    }
  }
}

void TextBlock::Redraw(Graphics& g) {
  Fonts& fonts = g.GetWorld().Service<Fonts>();
  const int pixels = Round(style_.size);
  const int outline = std::max(0, Round(style_.outlineWidth));
  TTF_Font* font = fonts.Get(style_.font, pixels);
  TTF_Font* outlined = outline > 0 ? fonts.Get(style_.font, pixels, outline) : nullptr;
  if (!font || !g.IsReady()) {
    ReleaseTexture();
    size_ = {};
    return;
  }

  const int fontHeight = TTF_FontHeight(font);
  iconHeight_ = fontHeight;
  int iconWidth = 0;
  if (icon_ && icon_->rect.h > 0) iconWidth = std::max(1, Round(iconHeight_ * icon_->rect.w / icon_->rect.h));
  layout_.Build(text_, font, style_.wrap, Round(style_.maxWidth), iconWidth);
  lineStep_ = Round(TTF_FontLineSkip(font) * style_.lineSpacing);

  const bool shadow = style_.shadowColor.a > 0;
  const int sx = shadow ? Round(style_.shadowOffset.x) : 0, sy = shadow ? Round(style_.shadowOffset.y) : 0;
  padLeft_ = outline + std::max(0, -sx);
  padTop_ = outline + std::max(0, -sy);
  const int width = layout_.Width() + 2 * outline + std::abs(sx);
  const int height = static_cast<int>(layout_.Lines().size() - 1) * lineStep_ + fontHeight + 2 * outline + std::abs(sy);
  if (layout_.Width() == 0) {
    // Nothing visible (empty text): keep the height so layouts do not jump.
    ReleaseTexture();
    size_ = {0, static_cast<float>(height)};
    return;
  }

  // Room to grow: a text one glyph wider keeps its texture.
  const bool fits = texture_ && width <= textureWidth_ && height <= textureHeight_;
  const int roomWidth = fits ? textureWidth_ : (width + 31) / 32 * 32;
  const int roomHeight = fits ? textureHeight_ : (height + 7) / 8 * 8;
  SurfacePtr out = MakeSurface(roomWidth, roomHeight);
  if (!out) return;
  SurfacePtr icon;
  bool hasIcon = false;
  for (const TextRun& run : layout_.Runs()) hasIcon = hasIcon || run.icon;
  if (hasIcon) icon = g.CopySpritePixels(*icon_, iconWidth, iconHeight_);

  TTF_Font* body = outlined ? outlined : font;
  if (shadow) Compose(*out, body, sx, sy, style_.shadowColor, icon.get(), style_.shadowColor);
  if (outlined) Compose(*out, outlined, 0, 0, style_.outlineColor, nullptr, {});
  // The icon keeps its own colours; it only shares the text's alpha.
  Compose(*out, font, 0, 0, style_.color, icon.get(), Color::White().WithAlpha(style_.color.a));

  Uint32 format = 0;
  int tw = 0, th = 0;
  if (fits && SDL_QueryTexture(texture_->handle, &format, nullptr, &tw, &th) == 0 && tw == roomWidth &&
      th == roomHeight && format == SDL_PIXELFORMAT_ARGB8888) {
    SDL_UpdateTexture(texture_->handle, nullptr, out->pixels, out->pitch);
  } else {
    ReleaseTexture();
    texture_ = g.CreateTexture(out.get());
    textureWidth_ = texture_ ? roomWidth : 0;
    textureHeight_ = texture_ ? roomHeight : 0;
  }
  size_ = {static_cast<float>(width), static_cast<float>(height)};
  uvMax_ = {static_cast<float>(width) / roomWidth, static_cast<float>(height) / roomHeight};
}

}  // namespace engine
