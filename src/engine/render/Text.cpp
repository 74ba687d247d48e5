/*
 * Keeps one block of text as a texture and repaints it only on change. Set compares the new input
 * with the stored one and calls Redraw, which has the TextFrame lay out the text, composes shadow,
 * outline and fill into a surface with Compose, and uploads the result. The texture is usually
 * larger than the text, so it must be drawn with Size and UvMax together.
 */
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
}  // namespace

int TextBlock::RedrawCount() { return Redraws(); }

TextBlock::~TextBlock() { ReleaseTexture(); }

void TextBlock::ReleaseTexture() {
  // The life flag is checked first because Graphics may be gone before this block is; then the
  // pointer is just dropped.
  if (texture_ && graphicsLife_ && graphicsLife_->alive) graphics_->DestroyTexture(texture_);
  texture_ = nullptr;
}

bool TextBlock::Set(Graphics& g, std::string_view text, const TextStyle& style, const Sprite* icon) {
  // The icon is compared by address alone, so new pixels behind the same Sprite do not cause a
  // redraw.
  if (drawn_ && graphics_ == &g && icon == icon_ && text == text_ && style == style_) return false;
  if (graphics_ != &g) {
    // The old texture has to go back to the Graphics that made it, so this comes before graphics_
    // changes.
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
  TextLayout& layout = frame_.Layout();
  for (size_t l = 0; l < layout.Lines().size(); ++l) {
    const TextLine& line = layout.Lines()[l];
    const int x = frame_.LineX(static_cast<int>(l)) + shiftX;
    const int y = frame_.LineY(static_cast<int>(l)) + shiftY;
    for (int r = line.firstRun; r < line.firstRun + line.runCount; ++r) {
      const TextRun& run = layout.Runs()[r];
      if (run.icon) {
        if (icon) BlendOver(*icon, out, x + run.x, y, iconTint);
        continue;
      }
      // Glyphs are rendered white so that BlendOver's tint alone sets their colour.
      SurfacePtr glyphs = ToArgb(SurfacePtr(TTF_RenderUTF8_Blended(font, layout.RunText(run), {255, 255, 255, 255})));
      if (!glyphs) continue;
      int outline = TTF_GetFontOutline(font);
      // An outlined font draws its glyphs larger by the outline on each side. Moving them left and
      // up by that amount lines them up with the plain face drawn on top.
      BlendOver(*glyphs, out, x + run.x - outline, y - outline, tint);
    }
  }
}

void TextBlock::Redraw(Graphics& g) {
  if (!frame_.Build(g.GetWorld().Service<Fonts>(), text_, style_, icon_) || !g.IsReady()) {
    ReleaseTexture();
    size_ = {};
    return;
  }
  const int width = frame_.Width(), height = frame_.Height();
  if (!frame_.HasInk()) {
    // Nothing visible (empty text): keep the height so layouts do not jump.
    ReleaseTexture();
    size_ = {0, static_cast<float>(height)};
    return;
  }

  // Room to grow: a text one glyph wider keeps its texture.
  const bool fits = texture_ && width <= textureWidth_ && height <= textureHeight_;
  // Rounds up to steps of 32 by 8 pixels: a 70 x 41 text gets a 96 x 48 texture, which still fits
  // when the text grows to 90 wide.
  const int roomWidth = fits ? textureWidth_ : (width + 31) / 32 * 32;
  const int roomHeight = fits ? textureHeight_ : (height + 7) / 8 * 8;
  SurfacePtr out = MakeSurface(roomWidth, roomHeight);
  if (!out) return;
  SurfacePtr icon;
  bool hasIcon = false;
  for (const TextRun& run : frame_.Layout().Runs()) hasIcon = hasIcon || run.icon;
  if (hasIcon) icon = g.CopySpritePixels(*icon_, frame_.IconWidth(), frame_.FontHeight());

  // The passes go from back to front, each blending over the last. The shadow uses the outlined
  // face when there is one, so that it matches the full silhouette; the outline pass gets no icon
  // and skips icon runs.
  TTF_Font* outlined = frame_.OutlinedFace();
  TTF_Font* body = outlined ? outlined : frame_.Face();
  if (frame_.HasShadow())
    Compose(*out, body, frame_.ShadowX(), frame_.ShadowY(), style_.shadowColor, icon.get(), style_.shadowColor);
  if (outlined) Compose(*out, outlined, 0, 0, style_.outlineColor, nullptr, {});
  // The icon keeps its own colours; it only shares the text's alpha.
  Compose(*out, frame_.Face(), 0, 0, style_.color, icon.get(), Color::White().WithAlpha(style_.color.a));

  Uint32 format = 0;
  int tw = 0, th = 0;
  // The in-place update copies the whole surface, so the real texture must have exactly its size
  // and format. The transparent room is copied too, which wipes what a longer text left behind.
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
  // The share of the texture that holds text: 70 of 96 pixels gives about 0.73.
  uvMax_ = {static_cast<float>(width) / roomWidth, static_cast<float>(height) / roomHeight};
}

}  // namespace engine
