// The renderer: an SDL window (GPU renderer where there is one) or, headless, a software
// renderer on a surface. Draws the world through each camera, then the overlays (UI), and
// writes a PNG of a frame on request.
//
// Drawing coordinates are output pixels with the origin at the top left.
#pragma once
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Surface.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace engine {

class World;

struct Texture {
  SDL_Texture* handle = nullptr;
  int width = 0;
  int height = 0;
};

// A region of a texture with its pivot, scale and nine-slice borders.
struct Sprite {
  std::string name;
  const Texture* texture = nullptr;
  Rect rect;                        // pixels in the texture, origin top left
  Vec2 pivot{0.5f, 0.5f};           // 0..1, origin bottom left
  float pixelsPerUnit = 100;
  float border[4] = {0, 0, 0, 0};   // left, bottom, right, top in pixels
  Vec2 SizeInUnits() const { return {rect.w / pixelsPerUnit, rect.h / pixelsPerUnit}; }
  bool HasBorder() const { return border[0] > 0 || border[1] > 0 || border[2] > 0 || border[3] > 0; }
};

struct Vertex {
  Vec2 position;  // output pixels
  Color color;
  Vec2 uv;        // 0..1 in the texture
};

// A textured quad as it was drawn: corners in order around (benchmarks redraw a frame's
// quads with bare SDL calls to see what the engine costs on top).
struct DrawnQuad {
  const Texture* texture = nullptr;
  Vertex corners[4];
};

// How one camera maps the world to the output.
struct View {
  Affine worldToPixels;   // world units -> output pixels (y down)
  Rect viewport;          // output pixels, origin top left
  float pixelsPerUnit = 1;
  uint32_t cullingMask = 0xFFFFFFFFu;
};

class Graphics;

// Anything a camera draws: sprites, world text, particles, trails.
class WorldDrawable {
 public:
  virtual ~WorldDrawable() = default;
  virtual int SortingOrder() const = 0;
  virtual float SortDepth() const = 0;  // world z; farther (larger) is drawn first
  virtual int DrawLayer() const { return 0; }  // physics/scene layer for culling masks
  virtual void Draw(Graphics& g, const View& view) = 0;
};

// A camera as the renderer sees it.
class CameraSource {
 public:
  virtual ~CameraSource() = default;
  virtual int CameraDepth() const = 0;  // lower draws first
  // Fills the view for an output of the given size; false to skip this camera.
  virtual bool BuildView(int outputWidth, int outputHeight, View& view) const = 0;
  virtual bool ClearsBackground() const { return true; }
  virtual Color Background() const { return {0.1f, 0.1f, 0.12f, 1}; }
};

// Drawn over the world in ascending order (UI canvases).
class OverlayDrawable {
 public:
  virtual ~OverlayDrawable() = default;
  virtual int OverlayOrder() const { return 0; }
  virtual void DrawOverlay(Graphics& g) = 0;
};

struct GraphicsOptions {
  bool headless = true;
  int width = 540;
  int height = 960;
  std::string title = "Pressmora";
};

class Graphics {
 public:
  explicit Graphics(World& world);
  ~Graphics();

  // Opens the window (or the headless surface). False with a logged reason on failure.
  bool Init(const GraphicsOptions& options);
  bool IsReady() const { return renderer_ != nullptr; }
  bool IsHeadless() const { return headless_; }
  World& GetWorld() const { return world_; }
  // Reads as dead once the renderer is gone; lets owners of textures outlive it safely.
  const Life& GetLife() const { return life_; }
  SDL_Window* Window() const { return window_; }
  SDL_Renderer* Sdl() const { return renderer_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  // Re-reads the output size (after a window resize).
  void RefreshSize();

  // Textures are owned by the renderer until destroyed or the renderer ends.
  Texture* CreateTexture(SDL_Surface* surface);
  void DestroyTexture(Texture* texture);
  int TextureCount() const { return static_cast<int>(textures_.size()); }
  // The sprite's pixels scaled to width x height in a new surface (icons composed into text).
  SurfacePtr CopySpritePixels(const Sprite& sprite, int width, int height);

  // Drawing (during the render phase).
  void Clear(Color c);
  void SetClip(const Rect* pixels);  // null clears the clip
  void DrawGeometry(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                    int indexCount);
  void FillRect(const Rect& pixels, Color c);

  void Add(WorldDrawable* d);
  void Remove(WorldDrawable* d);
  void Add(CameraSource* c);
  void Remove(CameraSource* c);
  void Add(OverlayDrawable* o);
  void Remove(OverlayDrawable* o);

  // Headless runs draw only the frames that are screenshotted; a window draws every frame.
  void SetDrawEveryFrame(bool on) { drawEveryFrame_ = on; }
  // Writes a PNG of this frame once it is drawn.
  void RequestScreenshot(const std::string& path);
  bool LastScreenshotFailed() const { return screenshotFailed_; }
  // Draws the frame now (the world's render phase calls it).
  void RenderFrame();
  // Draws the world through a camera into the frame being drawn, in its viewport, and leaves
  // the clip as it found it: a UI element that shows part of the world over other UI.
  void DrawThrough(const CameraSource& camera);
  int FramesDrawn() const { return framesDrawn_; }
  // The calls handed to SDL's renderer in the last drawn frame.
  int DrawCallsLastFrame() const { return drawCallsLastFrame_; }
  // While set, every textured quad drawn is also appended to the list; null stops.
  void RecordQuads(std::vector<DrawnQuad>* list) { recorded_ = list; }
  // Whether the software renderer may copy upright quads as rectangles (the default); off,
  // every textured triangle is drawn on its own, the slow reference the fast way is checked by.
  void SetQuadCopies(bool on) { quadCopies_ = on; }
  // Reads the colour of an output pixel of the last drawn frame (tests).
  Color ReadPixel(int x, int y) const;
  // Draws the world through the given cameras, in the order given and whether enabled or
  // not, into an off-screen opaque image of the output's size times scale (truncated), and
  // reads it back; no UI. Works headless too. Null, logged, on failure. Meant for the odd
  // snapshot, not for every frame: it makes a target texture and a surface each time.
  SurfacePtr CaptureWorld(std::span<const CameraSource* const> cameras, float scale);

 private:
  bool SavePng(const std::string& path);
  void Record(const Texture* texture, const Vertex* vertices, const int* indices, int indexCount);
  void Put(int at, const Vertex& v);  // into the scratch arrays
  void SortDrawables();
  void DrawCamera(const CameraSource& camera, int width, int height);

  World& world_;
  Life life_ = std::make_shared<LifeToken>();
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* target_ = nullptr;  // headless output
  bool headless_ = true;
  bool software_ = false;
  bool drawEveryFrame_ = false;
  bool quadCopies_ = true;
  bool screenshotFailed_ = false;
  int width_ = 0;
  int height_ = 0;
  int framesDrawn_ = 0;
  int drawCalls_ = 0;
  int drawCallsLastFrame_ = 0;
  std::vector<DrawnQuad>* recorded_ = nullptr;
  std::vector<std::string> screenshots_;
  std::vector<std::unique_ptr<Texture>> textures_;
  std::vector<WorldDrawable*> drawables_;
  std::vector<CameraSource*> cameras_;
  std::vector<OverlayDrawable*> overlays_;
  std::vector<float> xyScratch_;
  std::vector<float> uvScratch_;
  std::vector<uint32_t> colorScratch_;  // SDL_Color, packed
  std::vector<int> indexScratch_;
};

}  // namespace engine
