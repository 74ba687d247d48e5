// Text as one quad per glyph from the world's glyph atlas, laid out and framed as TextBlock
// draws it (same lines, kerning, outline and shadow), so a mesh modifier can colour every
// character on its own. The quads come in three layers, drawn in this order: the shadow, the
// outline, then the face; an inline icon sits in the face layer in its own colours. Like
// TextBlock it lays out again only when its text or style changes.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Text.h"

namespace engine {

class GlyphSheet;

class GlyphText {
 public:
  struct Quad {
    Rect pixels;  // in the block, y down from its top left
    Rect source;  // pixels in the sheet
    Color color;
  };

  // Lays out again if the text, style or icon changed, and reports true then, or when the
  // sheet was remade since (its texture coordinates changed).
  bool Set(Graphics& g, std::string_view text, const TextStyle& style, const Sprite* icon = nullptr);
  const std::vector<Quad>& Quads() const { return quads_; }
  // Index of the first quad of the face layer.
  int FaceStart() const { return faceStart_; }
  Vec2 Size() const { return size_; }  // pixels of the block, as TextBlock would draw it
  const GlyphSheet* Sheet() const { return sheet_; }
  const Texture* GetTexture() const;

 private:
  void Layout(Graphics& g);
  // Places the glyphs of a run (bytes begin..end of the text) whose image starts at (x, y), as
  // the font's shaping places them (kerning included).
  void PlaceRun(int begin, int end, int x, int y);
  // Adds a layer of quads: the face's or the outlined glyphs, moved by (dx, dy); icons only
  // when iconColor is not clear.
  void AddLayer(bool outlined, int dx, int dy, Color color, Color iconColor);

  TextFrame frame_;
  std::string text_;
  TextStyle style_;
  const Sprite* icon_ = nullptr;
  Graphics* graphics_ = nullptr;
  GlyphSheet* sheet_ = nullptr;
  int generation_ = -1;
  bool built_ = false;
  Vec2 size_;
  int faceStart_ = 0;
  std::vector<Quad> quads_;
  struct Pen {
    uint32_t codepoint;  // kIconPen for the inline icon
    int x, y;            // the glyph's pen on its line's top, in the block
  };
  static constexpr uint32_t kIconPen = 0xFFFFFFFFu;
  std::vector<Pen> pens_;
  std::string scratch_;
};

}  // namespace engine
