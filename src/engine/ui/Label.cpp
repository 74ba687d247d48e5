/*
 * Draws text at output pixel size and maps it back onto the rect in canvas units. Refresh is the
 * centre: it scales the style, fits the size if asked, and hands the text to either the single
 * block or the per glyph quads. Both drawing and the const layout queries go through it, so its
 * results live in mutable members, and a stale flag carries any change over to the next draw.
 * BuildMesh relies on the scale and mode that the last Refresh left behind.
 */
#include "engine/ui/Label.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Fonts.h"
#include "engine/render/GlyphSheet.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Whatever changes the text's size changes what the label asks of its layout.
void Label::SetText(std::string_view text) {
  // No SetDirty is needed here: the next Refresh passes the new text on and marks the mesh stale
  // if it was redrawn.
  if (text == text_) return;
  text_.assign(text);
  MarkLayout();
}

void Label::SetFont(std::string name) {
  if (name == style_.font) return;
  style_.font = std::move(name);
  MarkLayout();
}

void Label::SetFontSize(float size) {
  if (size == fontSize_) return;
  fontSize_ = size;
  MarkLayout();
}

void Label::SetWrap(bool on) {
  if (on == style_.wrap) return;
  style_.wrap = on;
  MarkLayout();
}

void Label::SetLineSpacing(float times) {
  if (times == style_.lineSpacing) return;
  style_.lineSpacing = times;
  MarkLayout();
}

void Label::SetIcon(const Sprite* icon) {
  if (icon == icon_) return;
  icon_ = icon;
  MarkLayout();
}

void Label::SetAlignment(TextAlign h, TextVAlign v) {
  style_.align = h;
  style_.valign = v;
  // BuildMesh positions the text by its alignment, so the mesh must be rebuilt even when the text
  // itself is not redrawn.
  SetDirty();
}

void Label::SetOutline(float width, Color color) {
  // Compared before the new width is stored. A colour alone cannot change the size, so it leaves
  // the layout unmarked and is picked up by the next Refresh.
  if (width != outlineWidth_) MarkLayout();
  outlineWidth_ = width;
  style_.outlineColor = color;
}

void Label::SetShadow(Vec2 offset, Color color) {
  if (offset != shadowOffset_) MarkLayout();
  shadowOffset_ = offset;
  style_.shadowColor = color;
}

void Label::SetBestFit(bool on, float minSize) {
  if (on != bestFit_ || minSize != bestFitMin_) MarkLayout();
  bestFit_ = on;
  bestFitMin_ = minSize;
}

// Layout queries have no draw context to give them a scale, so it comes from the canvas above, or
// is 1 without one.
float Label::CanvasScale() const {
  const Canvas* c = gameObject()->GetComponentInParent<Canvas>();
  return c ? c->GetScale() : 1;
}

bool Label::Refresh(Graphics& g, float scale) const {
  TextStyle& s = drawStyle_;
  s = style_;  // reuses the font name's storage: no allocation per frame
  s.size = fontSize_ * scale;
  // Keeping alpha out of the style means a fade does not count as a style change and does not
  // redraw the text.
  s.color = GetColor().WithAlpha(1);  // alpha goes through the vertices
  s.outlineWidth = outlineWidth_ * scale;
  // Offsets are y up in canvas units but y down in output pixels.
  s.shadowOffset = {shadowOffset_.x * scale, -shadowOffset_.y * scale};
  const RectTransform* rt = GetRectTransform();
  s.maxWidth = s.wrap && rt ? rt->GetRect().w * scale : 0;
  // Must follow the other style fields, since the fit measures with the style at full size and
  // compares it with the cached one.
  if (bestFit_) s.size = FitPixels(g, s, scale);
  const bool perGlyph = HasGlyphModifier();
  const bool switched = perGlyph != perGlyph_;
  perGlyph_ = perGlyph;
  bool redrawn = perGlyph ? glyphs_.Set(g, text_, s, icon_) : block_.Set(g, text_, s, icon_);
  // Only ever set here and cleared in PrepareDraw, so a redraw caused by a layout query is not
  // lost. A mode switch changes the texture, and a new scale changes the pixel to unit conversion,
  // so either makes the mesh stale too.
  if (redrawn || switched || scale != blockScale_) meshStale_ = true;
  blockScale_ = scale;
  return redrawn;
}

float Label::FitPixels(Graphics& g, const TextStyle& full, float scale) const {
  const RectTransform* rt = GetRectTransform();
  const Vec2 rect = rt ? Vec2{rt->GetRect().w, rt->GetRect().h} : Vec2{};
  // Capped at the full size, so a large minimum cannot enlarge the text. Font size 36 at scale 2
  // with no minimum set gives 72 full and 36 at least.
  const float minPixels = std::min(full.size, (bestFitMin_ > 0 ? bestFitMin_ : fontSize_ * 0.5f) * scale);
  Fit& f = fit_;
  const bool sameTarget = f.valid && full == f.style && rect == f.rect && minPixels == f.minPixels;
  if (sameTarget && text_ == f.text) return f.pixels;
  // A counting number keeps its fitted size while it still fits, instead of wobbling with the
  // width of each new digit; a longer or shorter text is fitted afresh.
  const bool keep = sameTarget && text_.size() == f.text.size() && f.pixels < full.size;
  // The key is stored before measuring, but f.pixels still holds the previous result, which the
  // keep branch below reads.
  f.valid = true;
  f.style = full;
  f.text.assign(text_);
  f.rect = rect;
  f.minPixels = minPixels;

  Fonts& fonts = g.GetWorld().Service<Fonts>();
  const float width = rect.x * scale, height = rect.y * scale;
  int lines = 1;
  // How far the text at this size overflows the rect (1 or less: it fits); negative when
  // the font is missing.
  auto overflow = [&](float pixels) {
    f.probe = full;
    f.probe.size = pixels;
    if (!f.frame.Build(fonts, text_, f.probe, icon_)) return -1.0f;
    // An empty rect counts as fitting, so the text stays at full size.
    if (width <= 0 || height <= 0) return 0.0f;
    lines = static_cast<int>(f.frame.Layout().Lines().size());
    // The first line needs only its font size: three lines at 40 pixels with a step of 48 take
    // 136, which is 1.36 times a height of 100.
    return std::max(f.frame.Width() / width, ((lines - 1) * f.frame.LineStep() + pixels) / height);
  };
  // Measured at full size even if the old fit is kept, because GetPreferredSize needs fullPixels.
  float over = overflow(full.size);
  f.fullPixels = f.frame.Size();
  float pixels = full.size;
  if (keep) {
    const float kept = overflow(f.pixels);
    if (kept <= 1) return f.pixels;
    pixels = f.pixels;
    over = kept;
  }
  for (int tries = 0; tries < 12 && over > 1 && pixels > minPixels; ++tries) {
    // Width shrinks with the size; wrapped text also takes fewer lines as it shrinks.
    const float guess = pixels / (lines > 1 ? std::sqrt(over) : over);
    // Each try drops at least one pixel unless the minimum stops it, so the loop moves on even
    // when the guess rounds badly. At the minimum the text may still overflow.
    pixels = std::max(minPixels, std::floor(std::min(guess, pixels - 1)));
    over = overflow(pixels);
  }
  f.pixels = pixels;
  return pixels;
}

Vec2 Label::GetTextSize() const {
  Graphics* g = world().FindService<Graphics>();
  if (!g || !g->IsReady()) return {};
  Refresh(*g, CanvasScale());
  return GetDrawnPixels() / blockScale_;
}

float Label::GetShownFontSize() const {
  Graphics* g = world().FindService<Graphics>();
  if (!g || !g->IsReady()) return fontSize_;
  Refresh(*g, CanvasScale());
  return drawStyle_.size / blockScale_;
}

float Label::GetPreferredSize(int axis) const {
  // Runs Refresh first, which brings fit_ up to date. Reporting the unfitted size keeps a layout
  // from sizing the rect to already shrunk text.
  Vec2 s = GetTextSize();
  if (bestFit_ && fit_.valid) s = fit_.fullPixels / blockScale_;
  return axis == 0 ? s.x : s.y;
}

bool Label::PrepareDraw(const UiDrawContext& ctx) {
  // Layout queries may have redrawn the text since the last draw.
  Refresh(*ctx.graphics, ctx.scale);
  bool stale = meshStale_;
  meshStale_ = false;
  return stale;
}

void Label::BuildMesh(std::vector<Vertex>& v, std::vector<int>& idx) {
  const RectTransform* rt = GetRectTransform();
  if (!rt || !GetTexture()) return;
  Rect r = rt->GetRect();
  Vec2 size = GetDrawnPixels() / blockScale_;
  float x = r.x, y = r.y;
  // Text larger than the rect makes these differences negative, so centred text spills over both
  // sides evenly.
  if (style_.align == TextAlign::Center) x += (r.w - size.x) * 0.5f;
  if (style_.align == TextAlign::Right) x += r.w - size.x;
  if (style_.valign == TextVAlign::Middle) y += (r.h - size.y) * 0.5f;
  if (style_.valign == TextVAlign::Top) y += r.h - size.y;
  if (perGlyph_) {
    BuildGlyphMesh(x, y + size.y, v, idx);
    return;
  }
  // The texture already carries the text's colours, so the vertices add only alpha.
  Color c = Color::White().WithAlpha(GetColor().a);
  const Vec2 uv = block_.UvMax();
  v.push_back({{x, y}, c, {0, uv.y}});
  v.push_back({{x + size.x, y}, c, {uv.x, uv.y}});
  v.push_back({{x + size.x, y + size.y}, c, {uv.x, 0}});
  v.push_back({{x, y + size.y}, c, {0, 0}});
  idx.insert(idx.end(), {0, 1, 2, 0, 2, 3});
}

// (left, top) is the block's top left corner in the rect's space (y up).
void Label::BuildGlyphMesh(float left, float top, std::vector<Vertex>& v, std::vector<int>& idx) const {
  const GlyphSheet* sheet = glyphs_.Sheet();
  if (!sheet || sheet->Width() <= 0 || sheet->Height() <= 0) return;
  const float k = 1 / blockScale_;
  const float iu = 1.0f / sheet->Width(), iv = 1.0f / sheet->Height();
  const float alpha = GetColor().a;
  for (const GlyphText::Quad& q : glyphs_.Quads()) {
    const float x0 = left + q.pixels.x * k, x1 = x0 + q.pixels.w * k;
    // Glyph quads are measured downwards from the block's top, while the rect's y runs up.
    const float y1 = top - q.pixels.y * k, y0 = y1 - q.pixels.h * k;
    const float u0 = q.source.x * iu, u1 = (q.source.x + q.source.w) * iu;
    const float v0 = q.source.y * iv, v1 = (q.source.y + q.source.h) * iv;
    const Color c = q.color.WithAlpha(q.color.a * alpha);
    // Four vertices per quad is also what FirstModifiedVertex counts on.
    const int base = static_cast<int>(v.size());
    v.push_back({{x0, y0}, c, {u0, v1}});
    v.push_back({{x1, y0}, c, {u1, v1}});
    v.push_back({{x1, y1}, c, {u1, v0}});
    v.push_back({{x0, y1}, c, {u0, v0}});
    idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
}

}  // namespace engine
