// A headless world with a renderer of a chosen size and one canvas; helpers to make boxes,
// solid sprites and touches in canvas units (origin bottom left, y up).
#pragma once
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <deque>
#include <functional>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Fonts.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {
inline void PrintTo(const Color& c, std::ostream* os) {
  *os << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}
inline void PrintTo(const Vec2& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
}  // namespace engine

namespace ui_test {

using namespace engine;

constexpr Color kBlack{0, 0, 0, 1}, kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1}, kYellow{1, 1, 0, 1},
    kWhite{1, 1, 1, 1};

inline bool Near(Color a, Color b, float tolerance = 0.03f) {
  return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance && std::fabs(a.b - b.b) <= tolerance;
}

inline bool Near(Vec2 a, Vec2 b, float tolerance = 0.01f) {
  return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
}

struct UiWorld {
  World world;
  Graphics& graphics = world.Service<Graphics>();
  Canvas* canvas = nullptr;
  RectTransform* root = nullptr;
  std::deque<Sprite> sprites;

  UiWorld(int width, int height) {
    EXPECT_TRUE(graphics.Init({true, width, height, "ui"}));
    graphics.SetDrawEveryFrame(true);
    world.Service<Fonts>().SetAssetDirectory(PRESSMORA_SOURCE_DIR "/assets");
    world.Service<Input>().SetOutputHeight(height);
    root = RectTransform::Create(world, "Canvas");
    canvas = root->gameObject()->AddComponent<Canvas>();
  }

  void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) world.Frame(1 / 60.0f);
  }

  // A box of the given size whose pivot sits at `at` in its parent's lower-left corner space.
  RectTransform* Box(const char* name, RectTransform* parent, Rect r) {
    RectTransform* rt = RectTransform::Create(world, name, parent ? parent : root);
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0, 0});
    rt->SetSizeDelta({r.w, r.h});
    rt->SetAnchoredPosition({r.x, r.y});
    return rt;
  }
  Image* Fill(RectTransform* rt, Color c, const Sprite* sprite = nullptr) {
    Image* img = rt->gameObject()->AddComponent<Image>();
    img->SetColor(c);
    img->SetSprite(sprite);
    return img;
  }

  // A sprite whose pixels come from colorAt(x, y), y from the top.
  const Sprite* MakeSprite(int w, int h, const std::function<Color(int, int)>& colorAt, float ppu = 100,
                           float border = 0) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        Color c = colorAt(x, y);
        auto b = [](float v) { return static_cast<Uint32>(v * 255 + 0.5f); };
        static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] = b(c.a) << 24 | b(c.r) << 16 | b(c.g) << 8 | b(c.b);
      }
    Sprite sp;
    sp.texture = graphics.CreateTexture(s);
    SDL_FreeSurface(s);
    sp.rect = {0, 0, static_cast<float>(w), static_cast<float>(h)};
    sp.pixelsPerUnit = ppu;
    for (float& b : sp.border) b = border;
    sprites.push_back(sp);
    return &sprites.back();
  }

  // Canvas point -> output pixel (origin top left) and its colour in the last frame.
  Vec2 Pixel(Vec2 c) const { return {c.x * canvas->GetScale(), graphics.Height() - c.y * canvas->GetScale()}; }
  Color At(Vec2 c) const {
    Vec2 p = Pixel(c);
    return graphics.ReadPixel(static_cast<int>(p.x), static_cast<int>(p.y));
  }
  // Share of the output pixels inside the canvas rect that are near colour c.
  float Share(Rect r, Color c) const {
    Vec2 a = Pixel({r.x, r.y + r.h}), b = Pixel({r.x + r.w, r.y});
    int hits = 0, n = 0;
    for (int y = static_cast<int>(a.y); y < static_cast<int>(b.y); ++y)
      for (int x = static_cast<int>(a.x); x < static_cast<int>(b.x); ++x, ++n)
        hits += Near(graphics.ReadPixel(x, y), c, 0.1f);
    return n ? static_cast<float>(hits) / n : 0;
  }

  // Touches in canvas units; each step is one frame.
  Input& GetInput() { return world.Service<Input>(); }
  void Down(Vec2 c, int finger = 0) {
    GetInput().FeedPointerDown(finger, Pixel(c));
    Frame();
  }
  void Move(Vec2 c, int finger = 0) {
    GetInput().FeedPointerMove(finger, Pixel(c));
    Frame();
  }
  void Up(Vec2 c, int finger = 0) {
    GetInput().FeedPointerUp(finger, Pixel(c));
    Frame();
  }
  void Tap(Vec2 c) {
    Down(c);
    Up(c);
  }
};

}  // namespace ui_test
