// Text drawn with SDL2_ttf into a texture, redrawn only when its text or style changes,
// so unchanged text costs nothing per frame. Supports line breaks ('\n'), word wrap,
// alignment, an outline or a drop shadow, and an inline icon written as <sprite=0>.
#pragma once
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/Graphics.h"
#include "engine/render/TextFrame.h"

namespace engine {

enum class TextAlign { Left, Center, Right };
enum class TextVAlign { Top, Middle, Bottom };

struct TextStyle {
  std::string font = "LeagueSpartan-Bold";  // a font file in assets/fonts without extension
  float size = 36;                          // pixel size the text is drawn at
  Color color = Color::White();
  TextAlign align = TextAlign::Center;
  TextVAlign valign = TextVAlign::Middle;
  bool wrap = false;
  float maxWidth = 0;        // wrap width in pixels (when wrap is on)
  float lineSpacing = 1.0f;  // times the font's line height
  float outlineWidth = 0;    // pixels; 0 for none
  Color outlineColor = Color::Black();
  Vec2 shadowOffset;         // pixels, y down; used when shadowColor.a > 0
  Color shadowColor = Color::Clear();
  bool operator==(const TextStyle&) const = default;
};

class TextBlock {
 public:
  TextBlock() = default;
  ~TextBlock();
  TextBlock(const TextBlock&) = delete;
  TextBlock& operator=(const TextBlock&) = delete;

  // Redraws only if the text, style or icon changed; returns true when it redrew.
  bool Set(Graphics& g, std::string_view text, const TextStyle& style, const Sprite* icon = nullptr);
  const Texture* GetTexture() const { return texture_; }
  Vec2 Size() const { return size_; }  // pixels of the drawn block
  // The drawn block's corner in the texture's coordinates: the texture keeps some room, so a
  // text that grows a little (a counting number) is redrawn into the same texture.
  Vec2 UvMax() const { return uvMax_; }
  const std::string& GetText() const { return text_; }

  // Number of redraws by all text blocks since start (tests and benchmarks).
  static int RedrawCount();

 private:
  void Redraw(Graphics& g);
  void ReleaseTexture();
  void Compose(SDL_Surface& out, TTF_Font* font, int shiftX, int shiftY, Color tint, const SDL_Surface* icon,
               Color iconTint);

  Graphics* graphics_ = nullptr;
  Life graphicsLife_;
  TextFrame frame_;
  Texture* texture_ = nullptr;
  std::string text_;
  TextStyle style_;
  const Sprite* icon_ = nullptr;
  Vec2 size_;
  Vec2 uvMax_{1, 1};
  int textureWidth_ = 0, textureHeight_ = 0;
  bool drawn_ = false;
};

}  // namespace engine
