// The glyphs of one font face at one pixel size, and of its outlined twin, packed into one
// texture: white on clear, so vertex colours give them their colour and one draw shows a whole
// text with its outline and shadow. A glyph is drawn the first time it is asked for; after
// that a lookup touches no heap. When full, the sheet grows (up to a limit) and counts a new
// generation, since texture coordinates made before then no longer hold.
#pragma once
#include <array>
#include <cstdint>
#include <unordered_map>

#include "engine/core/Ref.h"
#include "engine/render/Surface.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class Graphics;
struct Sprite;
struct Texture;

class GlyphSheet {
 public:
  struct Glyph {
    // The ink's pixels in the sheet with a clear pixel around; w is 0 for a glyph without ink.
    int x = 0, y = 0, w = 0, h = 0;
    int left = 0, top = 0;  // that box's top left from the pen on the line's top (y down)
  };
  static constexpr int kMaxSide = 4096;

  // outlined is null for a face without an outline.
  GlyphSheet(Graphics& g, TTF_Font* face, TTF_Font* outlined, int outline);
  ~GlyphSheet();
  GlyphSheet(const GlyphSheet&) = delete;
  GlyphSheet& operator=(const GlyphSheet&) = delete;

  // Null when the glyph cannot be drawn or no longer fits.
  const Glyph* Get(uint32_t codepoint, bool outlined);
  // An inline icon at the given size (its own colours).
  const Glyph* GetIcon(const Sprite& icon, int width, int height);

  const Texture* GetTexture() const { return texture_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  int Generation() const { return generation_; }

  // Glyphs drawn into any sheet since start (tests).
  static int DrawCount();

 private:
  enum class State : uint8_t { Unknown, Ready, Missing };
  struct Slot {
    State state = State::Unknown;
    Glyph glyph;
  };
  Slot Draw(uint32_t codepoint, bool outlined);
  // Copies the rect (sx, sy, w, h) of src into free room; false when none is left.
  bool Place(const SDL_Surface& src, int sx, int sy, int w, int h, Glyph& out);
  bool Grow();
  void Upload(int x, int y, int w, int h);

  Graphics& graphics_;
  Life graphicsLife_;
  TTF_Font* face_;
  TTF_Font* outlined_;
  int outline_;
  SurfacePtr pixels_;
  Texture* texture_ = nullptr;
  int width_ = 0, height_ = 0, generation_ = 0;
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
  bool full_ = false;
  std::array<std::array<Slot, 128>, 2> ascii_{};  // the common case without hashing
  std::unordered_map<uint64_t, Slot> others_;
  std::unordered_map<const Sprite*, Slot> icons_;
};

}  // namespace engine
