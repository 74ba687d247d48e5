#include "engine/render/GlyphText.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>

#include "engine/core/World.h"
#include "engine/render/Fonts.h"
#include "engine/render/GlyphAtlas.h"

namespace engine {

namespace {
// The code point starting at text[i]; i moves past it. A stray byte reads as itself.
uint32_t NextCodepoint(std::string_view text, int& i) {
  const auto byte = [&](int k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
  if (i + extra >= static_cast<int>(text.size())) extra = 0;
  uint32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) cp = cp << 6 | (byte(i + k) & 0x3F);
  i += 1 + extra;
  return cp;
}
}  // namespace

const Texture* GlyphText::GetTexture() const { return sheet_ ? sheet_->GetTexture() : nullptr; }

bool GlyphText::Set(Graphics& g, std::string_view text, const TextStyle& style, const Sprite* icon) {
  if (built_ && graphics_ == &g && icon == icon_ && text == text_ && style == style_) {
    if (!sheet_ || sheet_->Generation() == generation_) return false;
    generation_ = sheet_->Generation();
    return true;
  }
  graphics_ = &g;
  text_.assign(text);
  style_ = style;
  icon_ = icon;
  built_ = true;
  Layout(g);
  return true;
}

void GlyphText::Layout(Graphics& g) {
  quads_.clear();
  pens_.clear();
  faceStart_ = 0;
  sheet_ = nullptr;
  if (!frame_.Build(g.GetWorld().Service<Fonts>(), text_, style_, icon_) || !g.IsReady()) {
    size_ = {};
    return;
  }
  // An empty text keeps its height so layouts do not jump.
  size_ = frame_.HasInk() ? frame_.Size() : Vec2{0, static_cast<float>(frame_.Height())};
  if (!frame_.HasInk()) return;
  sheet_ = g.GetWorld().Service<GlyphAtlas>().Sheet(g, frame_.Face(), frame_.OutlinedFace(), frame_.Outline());
  if (!sheet_) return;

  const TextLayout& layout = frame_.Layout();
  for (int l = 0; l < static_cast<int>(layout.Lines().size()); ++l) {
    const TextLine& line = layout.Lines()[l];
    const int x = frame_.LineX(l), y = frame_.LineY(l);
    for (int r = line.firstRun; r < line.firstRun + line.runCount; ++r) {
      const TextRun& run = layout.Runs()[r];
      if (run.icon)
        pens_.push_back({kIconPen, x + run.x, y});
      else
        PlaceRun(run.begin, run.end, x + run.x, y);
    }
  }
  const bool outlined = frame_.OutlinedFace() != nullptr;
  if (frame_.HasShadow())
    AddLayer(outlined, frame_.ShadowX(), frame_.ShadowY(), style_.shadowColor, style_.shadowColor);
  if (outlined) AddLayer(true, 0, 0, style_.outlineColor, Color::Clear());
  faceStart_ = static_cast<int>(quads_.size());
  AddLayer(false, 0, 0, style_.color, Color::White().WithAlpha(style_.color.a));
  // Drawing new glyphs may have grown the sheet: what was placed above already knows.
  generation_ = sheet_->Generation();
}

void GlyphText::PlaceRun(int begin, int end, int x, int y) {
  TTF_Font* face = frame_.Face();
  const std::string_view text = text_;
  // A run's image starts at its pen, or further left where its first glyph reaches left of it
  // (start). The width of the run up to a glyph ends with that glyph's own extent, so what
  // is left of it is the glyph's pen, as the shaping put it.
  int start = 0;
  for (int i = begin, k = 0; i < end; ++k) {
    const uint32_t cp = NextCodepoint(text, i);
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    TTF_GlyphMetrics32(face, cp, &minx, &maxx, &miny, &maxy, &advance);
    int pen = 0;
    if (k == 0) {
      start = std::min(0, minx);
    } else {
      scratch_.assign(text.substr(begin, i - begin));
      int w = 0, h = 0;
      TTF_SizeUTF8(face, scratch_.c_str(), &w, &h);
      pen = w + start - std::max(maxx, advance);
    }
    pens_.push_back({cp, x + pen - start, y});
  }
}

void GlyphText::AddLayer(bool outlined, int dx, int dy, Color color, Color iconColor) {
  for (const Pen& pen : pens_) {
    const GlyphSheet::Glyph* glyph = nullptr;
    Color c = color;
    if (pen.codepoint == kIconPen) {
      if (iconColor.a <= 0 || !icon_) continue;
      glyph = sheet_->GetIcon(*icon_, frame_.IconWidth(), frame_.FontHeight());
      c = iconColor;
    } else {
      glyph = sheet_->Get(pen.codepoint, outlined);
    }
    if (!glyph || glyph->w == 0) continue;
    const float w = static_cast<float>(glyph->w), h = static_cast<float>(glyph->h);
    quads_.push_back({{static_cast<float>(pen.x + glyph->left + dx), static_cast<float>(pen.y + glyph->top + dy), w, h},
                      {static_cast<float>(glyph->x), static_cast<float>(glyph->y), w, h},
                      c});
  }
}

}  // namespace engine
