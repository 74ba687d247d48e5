// A text laid out in a style and framed: its font faces, lines, and the block's size in pixels
// with room for the outline and the drop shadow. Shared by everything that draws or measures
// text, so a measured size is the size that gets drawn.
#pragma once
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/TextLayout.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class Fonts;
struct Sprite;
struct TextStyle;

class TextFrame {
 public:
  // False (and an empty frame) when the font is missing.
  bool Build(Fonts& fonts, std::string_view text, const TextStyle& style, const Sprite* icon);

  TextLayout& Layout() { return layout_; }
  const TextLayout& Layout() const { return layout_; }
  TTF_Font* Face() const { return face_; }
  TTF_Font* OutlinedFace() const { return outlined_; }  // null without an outline
  int Outline() const { return outline_; }
  int ShadowX() const { return shadowX_; }
  int ShadowY() const { return shadowY_; }
  bool HasShadow() const { return shadow_; }
  int LineStep() const { return lineStep_; }
  int FontHeight() const { return fontHeight_; }
  int IconWidth() const { return iconWidth_; }
  // The top left of a line's face in the block, with the line's alignment applied.
  int LineX(int line) const;
  int LineY(int line) const { return padTop_ + line * lineStep_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  Vec2 Size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
  // Whether anything shows (an empty text keeps its height but has no width).
  bool HasInk() const { return layout_.Width() > 0; }

 private:
  TextLayout layout_;
  TTF_Font* face_ = nullptr;
  TTF_Font* outlined_ = nullptr;
  int align_ = 0;  // TextAlign
  int outline_ = 0, shadowX_ = 0, shadowY_ = 0;
  bool shadow_ = false;
  int padLeft_ = 0, padTop_ = 0, lineStep_ = 0, fontHeight_ = 0, iconWidth_ = 0;
  int width_ = 0, height_ = 0;
};

}  // namespace engine
