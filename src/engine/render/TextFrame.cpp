/*
 * Turns a styled text into the pixel measurements needed to draw it. Build picks the faces, has
 * the layout break the lines, then adds room for outline and shadow to the block's size. LineX
 * reads the alignment and padding Build stored, so Build has to run first.
 */
#include "engine/render/TextFrame.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/render/Fonts.h"
#include "engine/render/Graphics.h"
#include "engine/render/Text.h"

namespace engine {

namespace {
int Round(float v) { return static_cast<int>(std::lround(v)); }
}  // namespace

bool TextFrame::Build(Fonts& fonts, std::string_view text, const TextStyle& style, const Sprite* icon) {
  const int pixels = Round(style.size);
  outline_ = std::max(0, Round(style.outlineWidth));
  face_ = fonts.Get(style.font, pixels);
  outlined_ = outline_ > 0 && face_ ? fonts.Get(style.font, pixels, outline_) : nullptr;
  if (!face_) {
    layout_.Build({}, nullptr, false, 0, 0);
    outline_ = shadowX_ = shadowY_ = width_ = height_ = 0;
    return false;
  }
  align_ = static_cast<int>(style.align);
  fontHeight_ = TTF_FontHeight(face_);
  iconWidth_ = 0;
  // Keeps the icon's proportions at the face's height: font height 30 and a 20 by 10 rect give 60.
  // The floor of 1 matters because the layout drops icons of width 0.
  if (icon && icon->rect.h > 0) iconWidth_ = std::max(1, Round(fontHeight_ * icon->rect.w / icon->rect.h));
  layout_.Build(text, face_, style.wrap, Round(style.maxWidth), iconWidth_);
  lineStep_ = Round(TTF_FontLineSkip(face_) * style.lineSpacing);

  shadow_ = style.shadowColor.a > 0;
  shadowX_ = shadow_ ? Round(style.shadowOffset.x) : 0;
  shadowY_ = shadow_ ? Round(style.shadowOffset.y) : 0;
  // Only a shadow to the left or upwards shifts the text: outline 2 with shadowX -3 gives padLeft
  // 5, with shadowX 3 it stays 2. The block is 7 pixels wider either way.
  padLeft_ = outline_ + std::max(0, -shadowX_);
  padTop_ = outline_ + std::max(0, -shadowY_);
  width_ = layout_.Width() + 2 * outline_ + std::abs(shadowX_);
  // The layout holds at least one line even for an empty text, so size() - 1 cannot wrap around.
  height_ = static_cast<int>(layout_.Lines().size() - 1) * lineStep_ + fontHeight_ + 2 * outline_ + std::abs(shadowY_);
  return true;
}

int TextFrame::LineX(int line) const {
  const int spare = layout_.Width() - layout_.Lines()[line].width;
  if (align_ == static_cast<int>(TextAlign::Center)) return padLeft_ + spare / 2;
  if (align_ == static_cast<int>(TextAlign::Right)) return padLeft_ + spare;
  return padLeft_;
}

}  // namespace engine
