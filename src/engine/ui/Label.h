// Text in a rect. The text is drawn at the pixel size it shows at on this output (font size
// in canvas units times the canvas scale), so it is crisp at every window size; unchanged text
// is not drawn again. Transform scale (tweens) stretches the drawn text instead of redrawing.
//
// Drawn as one texture that carries the text's colours; the label's alpha, canvas groups and
// mesh modifiers act through the vertex colours. While a modifier that colours each character
// is attached, the text is drawn instead as a quad per glyph from the glyph atlas (outline and
// shadow as quads of their own underneath), so the modifier sees every character.
//
// Best fit shrinks the font, down to a minimum, until the text fits the rect: as wide as the
// rect, and as many lines as fit its height (a line needs its font size of height; the
// outline and the gap between lines may overflow). It is worked out again only when the
// text, style or rect changes. Not a touch target unless asked.
#pragma once
#include <string>
#include <string_view>

#include "engine/render/GlyphText.h"
#include "engine/render/Text.h"
#include "engine/render/TextFrame.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutProvider.h"

namespace engine {

class Label : public Graphic, public LayoutProvider {
 public:
  Label() : Graphic(false) {}

  const std::string& GetText() const { return text_; }
  void SetText(std::string_view text);
  const std::string& GetFont() const { return style_.font; }
  void SetFont(std::string name);
  // Canvas units.
  float GetFontSize() const { return fontSize_; }
  void SetFontSize(float size);
  TextAlign GetAlignment() const { return style_.align; }
  TextVAlign GetVerticalAlignment() const { return style_.valign; }
  void SetAlignment(TextAlign h, TextVAlign v = TextVAlign::Middle);
  // Wraps at the rect's width.
  void SetWrap(bool on);
  void SetLineSpacing(float times);
  // Width in canvas units; 0 for none.
  void SetOutline(float width, Color color);
  // Offset in canvas units, y up; a clear colour for none.
  void SetShadow(Vec2 offset, Color color);
  // The sprite shown for <sprite=0> in the text.
  void SetIcon(const Sprite* icon);
  // Shrinks the text to fit the rect, down to minSize canvas units (0: half the font size).
  void SetBestFit(bool on, float minSize = 0);
  bool IsBestFit() const { return bestFit_; }

  // The font size the text is drawn at, in canvas units: the font size, or less to fit.
  float GetShownFontSize() const;
  // Whether the text is drawn as a quad per glyph (a modifier colours each character).
  bool IsDrawnPerGlyph() const { return perGlyph_; }
  // Size of the drawn text in output pixels, as last drawn.
  Vec2 GetDrawnPixels() const { return perGlyph_ ? glyphs_.Size() : block_.Size(); }
  // Size of the drawn text in canvas units (draws it now if needed).
  Vec2 GetTextSize() const;
  // The text at its font size, before any fitting (a rect sized to it needs no shrinking).
  float GetPreferredSize(int axis) const override;
  const Texture* GetTexture() const override { return perGlyph_ ? glyphs_.GetTexture() : block_.GetTexture(); }

 protected:
  void BuildMesh(std::vector<Vertex>& vertices, std::vector<int>& indices) override;
  bool PrepareDraw(const UiDrawContext& ctx) override;
  int FirstModifiedVertex() const override { return perGlyph_ ? 4 * glyphs_.FaceStart() : 0; }

 private:
  bool Refresh(Graphics& g, float scale) const;
  float CanvasScale() const;
  // The pixel size that fits the rect, for the style at its full size (cached).
  float FitPixels(Graphics& g, const TextStyle& full, float scale) const;
  void BuildGlyphMesh(float x, float y, std::vector<Vertex>& v, std::vector<int>& idx) const;

  std::string text_;
  float fontSize_ = 36;
  float outlineWidth_ = 0;
  Vec2 shadowOffset_;
  TextStyle style_;
  const Sprite* icon_ = nullptr;
  bool bestFit_ = false;
  float bestFitMin_ = 0;
  // Drawn lazily, also from layout queries.
  mutable TextBlock block_;
  mutable GlyphText glyphs_;
  mutable bool perGlyph_ = false;
  mutable TextStyle drawStyle_;
  mutable float blockScale_ = 1;
  mutable bool meshStale_ = true;
  // The last fit and what it was made for.
  struct Fit {
    bool valid = false;
    std::string text;
    TextStyle style;  // at full size
    TextStyle probe;  // the size being tried
    Vec2 rect;
    float minPixels = 0;
    float pixels = 0;  // the result
    Vec2 fullPixels;   // the text's size at full size
    TextFrame frame;
  };
  mutable Fit fit_;
};

}  // namespace engine
