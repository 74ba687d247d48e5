/*
 * Turns the registered cameras, drawables and overlays into SDL draw calls. The world's render
 * phase calls RenderFrame, which sorts the lists, draws the drawables through each camera and the
 * overlays on top, then saves requested pictures before presenting. Textured and plain shapes
 * alike pass through DrawGeometry, which rebuilds shared scratch arrays on each call.
 * CopySpritePixels and CaptureWorld borrow the renderer's target for an off-screen image and hand
 * back the previous one. Init has to succeed before drawing: until then renderer_ is null, which
 * Clear and SetClip do not check.
 */
#include "engine/render/Graphics.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/GeometryQuads.h"
#include "engine/render/PngEncoder.h"

namespace engine {

// Only hooks the frame into the render phase; no SDL object exists until Init, and RenderFrame
// returns at once while renderer_ is null.
Graphics::Graphics(World& world) : world_(world) {
  world_.AddHook(Phase::Render, 0, [this] { RenderFrame(); });
}

// The life token goes dead first, so holders of it can tell that their textures are gone. The rest
// follows dependency order: textures belong to the renderer, and the renderer draws into the
// surface or window, so those two go last.
Graphics::~Graphics() {
  life_->alive = false;
  for (auto& t : textures_)
    if (t->handle) SDL_DestroyTexture(t->handle);
  textures_.clear();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (target_) SDL_FreeSurface(target_);
  if (window_) SDL_DestroyWindow(window_);
}

bool Graphics::Init(const GraphicsOptions& o) {
  headless_ = o.headless;
  if (headless_) {
    target_ = SDL_CreateRGBSurfaceWithFormat(0, o.width, o.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!target_) {
      Log::Error("cannot make the headless surface: %s", SDL_GetError());
      return false;
    }
    // This renderer draws straight into target_, which is why SavePng can write that surface
    // without reading pixels back.
    renderer_ = SDL_CreateSoftwareRenderer(target_);
  } else {
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      Log::Error("cannot start video: %s", SDL_GetError());
      return false;
    }
    // SDL reads this hint when a texture is created, so it has to be set before the first
    // CreateTexture. The value "1" selects linear filtering.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
      Log::Error("cannot open a window: %s", SDL_GetError());
      return false;
    }
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // Without an accelerated renderer the window still opens, drawn in software.
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    drawEveryFrame_ = true;
  }
  if (!renderer_) {
    Log::Error("cannot make a renderer: %s", SDL_GetError());
    return false;
  }
  // Applies to geometry without a texture, so a FillRect with alpha below 1 blends over what is
  // there. Textures carry their own blend mode, set in CreateTexture.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RendererInfo info;
  // Asks the renderer itself instead of relying on headless_, because a window may also have ended
  // up with a software renderer. DrawGeometry chooses its path by this flag.
  software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  RefreshSize();
  return true;
}

void Graphics::RefreshSize() {
  // Output size is in real pixels, which on a high-DPI display can be more than the window's size.
  if (renderer_) SDL_GetRendererOutputSize(renderer_, &width_, &height_);
}

// SDL copies the pixels, so the caller keeps its surface and may free it afterwards. The returned
// pointer stays valid while textures_ grows, since the vector holds unique_ptrs and only those
// move.
Texture* Graphics::CreateTexture(SDL_Surface* surface) {
  if (!renderer_ || !surface) return nullptr;
  // Textures are kept in the output's own format (ARGB8888), so the software renderer blends
  // them with its fast same-format blitter instead of converting every pixel on every draw.
  SurfacePtr converted;
  if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
    converted.reset(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0));
    // If the conversion failed, the surface is used in its own format: slower to draw, but not an
    // error.
    if (converted) surface = converted.get();
  }
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, surface);
  if (!t) {
    Log::Error("cannot make a texture: %s", SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  auto tex = std::make_unique<Texture>();
  tex->handle = t;
  tex->width = surface->w;
  tex->height = surface->h;
  textures_.push_back(std::move(tex));
  return textures_.back().get();
}

// A pointer that is not in the list, null included, is ignored. Otherwise the Texture object is
// deleted too, so no Sprite may still point to it.
void Graphics::DestroyTexture(Texture* texture) {
  auto it = std::find_if(textures_.begin(), textures_.end(), [&](auto& p) { return p.get() == texture; });
  if (it == textures_.end()) return;
  if ((*it)->handle) SDL_DestroyTexture((*it)->handle);
  textures_.erase(it);
}

// A texture's pixels cannot be read directly, so the sprite is drawn into a temporary target of
// the wanted size, which does the scaling, and read back from there. The source's blend mode and
// tints and the render target are saved first and restored on both outcomes of the read.
SurfacePtr Graphics::CopySpritePixels(const Sprite& sprite, int width, int height) {
  if (!renderer_ || !sprite.texture || !sprite.texture->handle || width <= 0 || height <= 0) return nullptr;
  SurfacePtr out = MakeSurface(width, height);
  SDL_Texture* target = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
  if (!out || !target) {
    if (target) SDL_DestroyTexture(target);
    Log::Error("cannot copy the sprite '%s': %s", sprite.name.c_str(), SDL_GetError());
    return nullptr;
  }
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  SDL_Texture* source = sprite.texture->handle;
  SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
  Uint8 r = 255, g = 255, b = 255, a = 255;
  SDL_GetTextureBlendMode(source, &mode);
  SDL_GetTextureColorMod(source, &r, &g, &b);
  SDL_GetTextureAlphaMod(source, &a);
  // A plain copy (no blending, no tint) keeps the sprite's own alpha.
  SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(source, 255, 255, 255);
  SDL_SetTextureAlphaMod(source, 255);
  SDL_SetRenderTarget(renderer_, target);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
  SDL_Rect src{static_cast<int>(sprite.rect.x), static_cast<int>(sprite.rect.y), static_cast<int>(sprite.rect.w),
               static_cast<int>(sprite.rect.h)};
  SDL_RenderCopy(renderer_, source, &src, nullptr);
  // Reads from the current target, so it must come before the previous target is put back.
  bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, out->pixels, out->pitch) == 0;
  SDL_SetRenderTarget(renderer_, previous);
  SDL_SetTextureBlendMode(source, mode);
  SDL_SetTextureColorMod(source, r, g, b);
  SDL_SetTextureAlphaMod(source, a);
  SDL_DestroyTexture(target);
  if (!ok) {
    Log::Error("cannot read the sprite '%s': %s", sprite.name.c_str(), SDL_GetError());
    return nullptr;
  }
  return out;
}

// Clamps, then rounds to nearest: 0.5 gives 127.5 + 0.5 = 128, and 1.7 is clamped to 1 and gives
// 255.
static Uint8 ToByte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

void Graphics::Clear(Color c) {
  SDL_SetRenderDrawColor(renderer_, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
  SDL_RenderClear(renderer_);
}

void Graphics::SetClip(const Rect* p) {
  if (!p) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  // The position is truncated while the size is rounded: x 10.7 becomes 10 and w 99.6 becomes 100.
  SDL_Rect r{static_cast<int>(p->x), static_cast<int>(p->y), static_cast<int>(p->w + 0.5f), static_cast<int>(p->h + 0.5f)};
  SDL_RenderSetClipRect(renderer_, &r);
}

void Graphics::DrawGeometry(const Texture* texture, const Vertex* v, int n, const int* indices, int indexCount) {
  if (!renderer_ || n <= 0) return;
  SDL_Texture* handle = texture ? texture->handle : nullptr;
  if (recorded_ && texture && indices) Record(texture, v, indices, indexCount);
  const bool pairUp = software_ && handle && indices && quadCopies_;
  // Room for the copies of the vertices of lone triangles (at most one copy per index).
  const size_t room = static_cast<size_t>(n) + (pairUp ? static_cast<size_t>(indexCount) : 0);
  // Sized once up front because Put writes by index and never grows the arrays. A call with 4
  // vertices and 6 indices gets room for 10. Shrinking keeps the capacity, so steady frames do not
  // allocate.
  xyScratch_.resize(room * 2);
  uvScratch_.resize(room * 2);
  colorScratch_.resize(room);
  for (int i = 0; i < n; ++i) Put(i, v[i]);
  const auto* colors = reinterpret_cast<const SDL_Color*>(colorScratch_.data());
  if (software_ && handle && indices && !quadCopies_) {
    // The slow way, kept to check the fast one against: one triangle per call never pairs up.
    for (int i = 0; i + 2 < indexCount; i += 3, ++drawCalls_)
      SDL_RenderGeometryRaw(renderer_, handle, xyScratch_.data(), sizeof(float) * 2, colors, sizeof(SDL_Color),
                            uvScratch_.data(), sizeof(float) * 2, n, indices + i, 3, sizeof(int));
    return;
  }
  int count = n;
  if (pairUp) {
    // SDL's software path copies two textured triangles as a rectangle (a blit, many times
    // faster than drawing triangles) when they share the top-left and bottom-right corners, but
    // it reads only those two corners, so a quarter-turned quad would come out mirrored. Upright
    // quads go in that corner order; any other triangle gets copies of its own vertices, which
    // SDL never pairs with a neighbour.
    indexScratch_.clear();
    // Greedy walk: two neighbouring triangles that form an upright quad use up six indices,
    // otherwise one triangle uses up three and the next try starts right after it.
    for (int i = 0; i + 2 < indexCount;) {
      int c[4];
      if (i + 5 < indexCount && GeometryQuads::Pair(indices + i, indices + i + 3, c) && GeometryQuads::IsUpright(v, c)) {
        // Finds the corner that is both leftmost and topmost, then goes around from it. With
        // corners (10,0), (10,10), (0,10), (0,0) tl ends at 3, so a is (0,0), b (10,0), br (10,10)
        // and d (0,10).
        int tl = 0;
        for (int k = 1; k < 4; ++k)
          if (v[c[k]].position.x <= v[c[tl]].position.x && v[c[k]].position.y <= v[c[tl]].position.y) tl = k;
        const int a = c[tl], b = c[(tl + 1) % 4], br = c[(tl + 2) % 4], d = c[(tl + 3) % 4];
        for (int k : {a, b, br, a, br, d}) indexScratch_.push_back(k);
        i += 6;
        continue;
      }
      // Copies go after the caller's vertices: with n = 4 the first lone triangle takes slots 4, 5
      // and 6. count ends as the total number of vertices to submit.
      for (int k = 0; k < 3; ++k) {
        Put(count, v[indices[i + k]]);
        indexScratch_.push_back(count++);
      }
      i += 3;
    }
    // Switched only after the loop, which still reads the caller's indices.
    indices = indexScratch_.data();
    indexCount = static_cast<int>(indexScratch_.size());
  }
  ++drawCalls_;
  // With null indices SDL takes the vertices in order, three to a triangle.
  SDL_RenderGeometryRaw(renderer_, handle, xyScratch_.data(), sizeof(float) * 2, colors, sizeof(SDL_Color),
                        uvScratch_.data(), sizeof(float) * 2, count, indices, indices ? indexCount : 0, sizeof(int));
}

// The slot must already exist; DrawGeometry sizes the arrays first. The colour is copied as bytes,
// so the packed integers keep SDL_Color's r, g, b, a order in memory.
void Graphics::Put(int at, const Vertex& v) {
  xyScratch_[at * 2] = v.position.x;
  xyScratch_[at * 2 + 1] = v.position.y;
  uvScratch_[at * 2] = v.uv.x;
  uvScratch_[at * 2 + 1] = v.uv.y;
  const SDL_Color c{ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b), ToByte(v.color.a)};
  std::memcpy(&colorScratch_[at], &c, sizeof c);
}

void Graphics::Record(const Texture* texture, const Vertex* v, const int* indices, int indexCount) {
  // Looks at fixed groups of six indices; a group whose two triangles do not pair adds nothing.
  for (int i = 0; i + 5 < indexCount; i += 6) {
    int c[4];
    if (!GeometryQuads::Pair(indices + i, indices + i + 3, c)) continue;
    DrawnQuad q;
    q.texture = texture;
    for (int k = 0; k < 4; ++k) q.corners[k] = v[c[k]];
    recorded_->push_back(q);
  }
}

void Graphics::FillRect(const Rect& p, Color c) {
  // Corners run clockwise from the top left. Without a texture the uv values have no effect, and
  // the call is neither recorded nor rearranged into pairs.
  Vertex v[4] = {{{p.x, p.y}, c, {0, 0}},
                 {{p.x + p.w, p.y}, c, {1, 0}},
                 {{p.x + p.w, p.y + p.h}, c, {1, 1}},
                 {{p.x, p.y + p.h}, c, {0, 1}}};
  static const int idx[6] = {0, 1, 2, 0, 2, 3};
  DrawGeometry(nullptr, v, 4, idx, 6);
}

// Stable and in place: the lists are short or nearly sorted from the last frame, and
// std::stable_sort would allocate a buffer every frame.
template <class T, class Less>
static void InsertionSort(std::vector<T*>& v, Less less) {
  for (size_t i = 1; i < v.size(); ++i) {
    T* x = v[i];
    size_t j = i;
    // The strict comparison stops at an equal item, which keeps ties in their order. For 1, 3, 2
    // the 2 passes the 3 and stops at the 1.
    while (j > 0 && less(x, v[j - 1])) {
      v[j] = v[j - 1];
      --j;
    }
    v[j] = x;
  }
}

template <class T>
static void AddUnique(std::vector<T*>& list, T* item) {
  // Adding an item twice keeps its first place, so it is not drawn twice.
  if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}
template <class T>
static void RemoveItem(std::vector<T*>& list, T* item) {
  auto it = std::find(list.begin(), list.end(), item);
  // Erasing closes the gap instead of swapping in the last item, so the others keep their order
  // and ties still resolve the same way.
  if (it != list.end()) list.erase(it);
}

// The lists hold bare pointers, so an object must be removed before it is destroyed. None of them
// may change from inside a Draw or DrawOverlay call, as RenderFrame is iterating over them.
void Graphics::Add(WorldDrawable* d) { AddUnique(drawables_, d); }
void Graphics::Remove(WorldDrawable* d) { RemoveItem(drawables_, d); }
void Graphics::Add(CameraSource* c) { AddUnique(cameras_, c); }
void Graphics::Remove(CameraSource* c) { RemoveItem(cameras_, c); }
void Graphics::Add(OverlayDrawable* o) { AddUnique(overlays_, o); }
void Graphics::Remove(OverlayDrawable* o) { RemoveItem(overlays_, o); }

// Only queues the path; the next RenderFrame writes it. A pending path is also what makes a
// headless run draw that frame.
void Graphics::RequestScreenshot(const std::string& path) { screenshots_.push_back(path); }

void Graphics::RenderFrame() {
  if (!renderer_) return;
  if (!drawEveryFrame_ && screenshots_.empty()) return;
  RefreshSize();
  drawCalls_ = 0;
  SDL_RenderSetClipRect(renderer_, nullptr);
  Clear(Color::Black());

  InsertionSort(cameras_, [](const CameraSource* a, const CameraSource* b) { return a->CameraDepth() < b->CameraDepth(); });
  // One sort serves all cameras of the frame, and DrawThrough calls made by overlays too.
  SortDrawables();
  for (CameraSource* cam : cameras_) DrawCamera(*cam, width_, height_);
  // The last camera leaves its viewport as the clip, which would cut off the overlays.
  SetClip(nullptr);
  InsertionSort(overlays_, [](const OverlayDrawable* a, const OverlayDrawable* b) {
    return a->OverlayOrder() < b->OverlayOrder();
  });
  for (OverlayDrawable* o : overlays_) o->DrawOverlay(*this);
  SetClip(nullptr);
  ++framesDrawn_;
  drawCallsLastFrame_ = drawCalls_;

  // Must precede the present, after which the back buffer's contents are no longer defined.
  for (const std::string& path : screenshots_)
    if (!SavePng(path)) screenshotFailed_ = true;
  screenshots_.clear();
  if (window_) SDL_RenderPresent(renderer_);
}

void Graphics::SortDrawables() {
  // Sorted in place across frames: registration order breaks ties, as in the list itself.
  InsertionSort(drawables_, [](const WorldDrawable* a, const WorldDrawable* b) {
    // Sorting order decides first, depth only within it: (order 0, z 5), (order 0, z 2), (order 1,
    // z 9) is drawn in just that sequence, although the last is farthest.
    if (a->SortingOrder() != b->SortingOrder()) return a->SortingOrder() < b->SortingOrder();
    return a->SortDepth() > b->SortDepth();
  });
}

// Takes the output size as parameters so that CaptureWorld can draw at another scale. The clip
// stays on the viewport afterwards; callers reset it.
void Graphics::DrawCamera(const CameraSource& cam, int width, int height) {
  View view;
  if (!cam.BuildView(width, height, view)) return;
  SetClip(&view.viewport);
  if (cam.ClearsBackground()) FillRect(view.viewport, cam.Background());
  // The layer picks one bit of the mask and wraps at 32: layer 5 tests bit 5, and layer 33 tests
  // bit 1.
  for (WorldDrawable* d : drawables_)
    if (view.cullingMask & (1u << (d->DrawLayer() & 31))) d->Draw(*this, view);
}

void Graphics::DrawThrough(const CameraSource& camera) {
  if (!renderer_) return;
  SDL_Rect clip{};
  // Whether clipping is on is asked separately, because the rectangle alone does not tell "no
  // clip" from an empty one.
  const bool clipped = SDL_RenderIsClipEnabled(renderer_) == SDL_TRUE;
  SDL_RenderGetClipRect(renderer_, &clip);
  DrawCamera(camera, width_, height_);
  SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
}

SurfacePtr Graphics::CaptureWorld(std::span<const CameraSource* const> cameras, float scale) {
  if (!renderer_) return nullptr;
  RefreshSize();
  const int w = static_cast<int>(static_cast<float>(width_) * scale);
  const int h = static_cast<int>(static_cast<float>(height_) * scale);
  if (w <= 0 || h <= 0) {
    Log::Error("cannot capture the world at %dx%d", w, h);
    return nullptr;
  }
  SurfacePtr out = MakeSurface(w, h);
  SDL_Texture* target = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!out || !target) {
    if (target) SDL_DestroyTexture(target);
    Log::Error("cannot make a %dx%d capture target: %s", w, h, SDL_GetError());
    return nullptr;
  }
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  if (SDL_SetRenderTarget(renderer_, target) != 0) {
    Log::Error("cannot draw into a capture target: %s", SDL_GetError());
    SDL_DestroyTexture(target);
    return nullptr;
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  Clear(Color::Black());
  // Sorts for itself, since a capture may be asked for outside RenderFrame, after drawables were
  // added or moved.
  SortDrawables();
  for (const CameraSource* cam : cameras)
    if (cam) DrawCamera(*cam, w, h);
  SetClip(nullptr);
  // The target must still be set here, as this reads whatever is being drawn into.
  const bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, out->pixels, out->pitch) == 0;
  SDL_SetRenderTarget(renderer_, previous);
  SDL_DestroyTexture(target);
  if (!ok) {
    Log::Error("cannot read the world capture: %s", SDL_GetError());
    return nullptr;
  }
  // A snapshot is a backdrop: opaque whatever the blending left in the alpha channel.
  for (int y = 0; y < h; ++y) {
    // Rows are stepped in bytes by the pitch, which may be larger than w * 4.
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
    for (int x = 0; x < w; ++x) row[x] |= 0xFF000000u;
  }
  return out;
}

bool Graphics::SavePng(const std::string& path) {
  std::string error;
  bool ok;
  if (target_) {
    // Headless: the frame is our own surface; write it as it stands.
    SDL_RenderFlush(renderer_);
    ok = PngEncoder::WriteRgb(path, target_->pixels, target_->w, target_->h, target_->pitch, error);
  } else {
    SurfacePtr shot = MakeSurface(width_, height_);
    ok = shot && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0;
    // Taken before WriteRgb runs, so a failed read reports SDL's reason and a failed write reports
    // the encoder's.
    if (!ok) error = SDL_GetError();
    ok = ok && PngEncoder::WriteRgb(path, shot->pixels, shot->w, shot->h, shot->pitch, error);
  }
  // The PNG is RGB: opaque whatever the alpha channel says, as the game's frames are.
  if (!ok) Log::Error("cannot write the screenshot '%s': %s", path.c_str(), error.c_str());
  return ok;
}

Color Graphics::ReadPixel(int x, int y) const {
  if (!renderer_ || x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
  Uint32 px = 0;
  SDL_Rect r{x, y, 1, 1};
  SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_ARGB8888, &px, 4);
  // Unpacks ARGB: 0xFF804020 gives r 128/255, g 64/255, b 32/255 and a 1. If the read wrote
  // nothing, px is still 0 and the result is transparent black.
  return {((px >> 16) & 255) / 255.0f, ((px >> 8) & 255) / 255.0f, (px & 255) / 255.0f, ((px >> 24) & 255) / 255.0f};
}

}  // namespace engine
