/*
 * Turns a sprite, or a plain colour, into textured triangles in the rect's own space. Setters
 * store a value and mark the mesh dirty, and those that alter the native size also mark the
 * layout; BuildMesh then picks one builder from the type, the borders and the fill settings. Sizes
 * taken from the art go through one pixel to canvas unit factor, so slice borders, native size and
 * layout size agree. The builders number their vertices from 0, so the mesh buffers must come in
 * empty.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// The sprite's region of its texture; v grows downwards in the texture.
struct UvRect {
  float u0 = 0, vBottom = 1, u1 = 1, vTop = 0;
};

// Without a usable texture the whole 0..1 range is returned, which also keeps the divisions away
// from zero. A sprite at y 64, 32 high, in a texture 128 high gets vTop 0.5 and vBottom 0.75.
UvRect SpriteUv(const Sprite* s) {
  if (!s || !s->texture || s->texture->width <= 0 || s->texture->height <= 0) return {};
  float tw = static_cast<float>(s->texture->width), th = static_cast<float>(s->texture->height);
  return {s->rect.x / tw, (s->rect.y + s->rect.h) / th, (s->rect.x + s->rect.w) / tw, s->rect.y / th};
}

// A vertex at (s, t) of the rect, 0..1 from the lower left, with the matching texture point.
Vertex At(const Rect& r, const UvRect& uv, float s, float t, Color c) {
  return {{r.x + s * r.w, r.y + t * r.h}, c, {uv.u0 + s * (uv.u1 - uv.u0), uv.vBottom + t * (uv.vTop - uv.vBottom)}};
}

// Corners go round the rect in order; both triangles share the a-c diagonal.
void Quad(std::vector<int>& idx, int a, int b, int c, int d) {
  idx.insert(idx.end(), {a, b, c, a, c, d});
}

}  // namespace

void Image::SetSprite(const Sprite* s) {
  // Compares pointers only, so a sprite edited in place needs its own SetDirty.
  if (s == sprite_) return;
  sprite_ = s;
  SetDirty();
  MarkLayout();  // its size is the sprite's
}
void Image::SetType(Type t) {
  type_ = t;
  SetDirty();
}
void Image::SetFillMethod(FillMethod m) {
  fillMethod_ = m;
  SetDirty();
}
void Image::SetFillAmount(float amount) {
  amount = Mathf::Clamp01(amount);
  if (amount == fillAmount_) return;
  fillAmount_ = amount;
  SetDirty();
}
// Kept as given: the radial fill clamps it to 0..3, and the linear fill treats anything but 1 as
// the start side.
void Image::SetFillOrigin(int origin) {
  fillOrigin_ = origin;
  SetDirty();
}
void Image::SetFillClockwise(bool on) {
  clockwise_ = on;
  SetDirty();
}
void Image::SetPreserveAspect(bool on) {
  preserveAspect_ = on;
  SetDirty();
}
void Image::SetPixelsPerUnitMultiplier(float m) {
  // The floor keeps the division in CanvasUnitsPerSpritePixel finite.
  ppuMultiplier_ = std::max(m, 0.01f);
  SetDirty();
  MarkLayout();
}

// A sprite at 50 pixels per unit with multiplier 1 gives 100 / 50 = 2 canvas units per pixel;
// doubling the multiplier halves that.
float Image::CanvasUnitsPerSpritePixel() const {
  float ppu = sprite_ && sprite_->pixelsPerUnit > 0 ? sprite_->pixelsPerUnit : kReferencePixelsPerUnit;
  return kReferencePixelsPerUnit / (ppu * ppuMultiplier_);
}

Vec2 Image::GetNativeSize() const {
  if (!sprite_) return {};
  float k = CanvasUnitsPerSpritePixel();
  return {sprite_->rect.w * k, sprite_->rect.h * k};
}

void Image::SetNativeSize() {
  RectTransform* rt = GetRectTransform();
  if (!rt || !sprite_) return;
  // With both anchors at one point the size delta is the whole size, so they are joined before it
  // is set.
  rt->SetAnchorMax(rt->GetAnchorMin());
  rt->SetSizeDelta(GetNativeSize());
}

float Image::GetPreferredSize(int axis) const {
  if (!sprite_) return 0;
  Vec2 n = GetNativeSize();
  return axis == 0 ? n.x : n.y;
}

Rect Image::DrawRect(const Rect& r) const {
  if (!preserveAspect_ || !sprite_ || sprite_->rect.h <= 0 || r.w <= 0 || r.h <= 0) return r;
  // Fit the sprite inside the rect, placed by the pivot as the rect is.
  const RectTransform* rt = GetRectTransform();
  Vec2 pivot = rt ? rt->GetPivot() : Vec2{0.5f, 0.5f};
  float spriteRatio = sprite_->rect.w / sprite_->rect.h;
  Rect out = r;
  // A 200 x 100 sprite in a 100 x 100 rect has ratio 2 against 1, so the height drops to 50 and a
  // pivot y of 0.5 lifts it by 25. Otherwise the height is kept and the width shrinks.
  if (spriteRatio > r.w / r.h) {
    out.h = r.w / spriteRatio;
    out.y += (r.h - out.h) * pivot.y;
  } else {
    out.w = r.h * spriteRatio;
    out.x += (r.w - out.w) * pivot.x;
  }
  return out;
}

void Image::BuildMesh(std::vector<Vertex>& v, std::vector<int>& idx) {
  const RectTransform* rt = GetRectTransform();
  if (!rt) return;
  Rect r = rt->GetRect();
  if (r.w <= 0 || r.h <= 0) return;
  switch (type_) {
    case Type::Simple:
      BuildSimple(DrawRect(r), v, idx);
      break;
    // Slicing stretches to the full rect, so the preserve aspect setting has no effect here, even
    // for a sprite without borders.
    case Type::Sliced:
      if (sprite_ && sprite_->HasBorder())
        BuildSliced(r, v, idx);
      else
        BuildSimple(r, v, idx);
      break;
    case Type::Filled:
      // An empty fill leaves the mesh without vertices.
      if (fillAmount_ <= 0) break;
      if (fillMethod_ == FillMethod::Radial360)
        BuildRadialFill(DrawRect(r), v, idx);
      else
        BuildLinearFill(DrawRect(r), v, idx);
      break;
  }
}

void Image::BuildSimple(const Rect& r, std::vector<Vertex>& v, std::vector<int>& idx) const {
  UvRect uv = SpriteUv(sprite_);
  Color c = GetColor();
  v.push_back(At(r, uv, 0, 0, c));
  v.push_back(At(r, uv, 1, 0, c));
  v.push_back(At(r, uv, 1, 1, c));
  v.push_back(At(r, uv, 0, 1, c));
  Quad(idx, 0, 1, 2, 3);
}

void Image::BuildSliced(const Rect& r, std::vector<Vertex>& v, std::vector<int>& idx) const {
  const Sprite& s = *sprite_;
  UvRect uv = SpriteUv(sprite_);
  float k = CanvasUnitsPerSpritePixel();
  // Borders in canvas units, shrunk evenly when the rect is smaller than both together.
  float b[4] = {s.border[0] * k, s.border[1] * k, s.border[2] * k, s.border[3] * k};
  // Borders run left, bottom, right, top, so axis and axis + 2 are opposite sides. Two borders of
  // 30 in a width of 40 are each scaled by 40 / 60 to 20, leaving no middle.
  for (int axis = 0; axis < 2; ++axis) {
    float size = axis == 0 ? r.w : r.h;
    float sum = b[axis] + b[axis + 2];
    if (sum > size && sum > 0) {
      b[axis] *= size / sum;
      b[axis + 2] *= size / sum;
    }
  }
  float tw = s.texture ? static_cast<float>(s.texture->width) : s.rect.w;
  float th = s.texture ? static_cast<float>(s.texture->height) : s.rect.h;
  float xs[4] = {r.x, r.x + b[0], r.x + r.w - b[2], r.x + r.w};
  float ys[4] = {r.y, r.y + b[1], r.y + r.h - b[3], r.y + r.h};
  // Texture cuts use the unshrunk borders in sprite pixels, so a squeezed corner still shows all
  // of its art, only smaller.
  float us[4] = {uv.u0, uv.u0 + s.border[0] / tw, uv.u1 - s.border[2] / tw, uv.u1};
  float vs[4] = {uv.vBottom, uv.vBottom - s.border[1] / th, uv.vTop + s.border[3] / th, uv.vTop};
  Color c = GetColor();
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) v.push_back({{xs[col], ys[row]}, c, {us[col], vs[row]}});
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      // Rows hold four vertices, so the one above i is i + 4. The middle cell starts at 5 and uses
      // 5, 6, 10, 9.
      int i = row * 4 + col;
      Quad(idx, i, i + 1, i + 5, i + 4);
    }
}

void Image::BuildLinearFill(const Rect& r, std::vector<Vertex>& v, std::vector<int>& idx) const {
  UvRect uv = SpriteUv(sprite_);
  Color c = GetColor();
  float s0 = 0, s1 = 1, t0 = 0, t1 = 1;
  // Position and texture point are cut together, so the sprite is uncovered rather than squeezed.
  // Amount 0.25 from the right gives s0 = 0.75 and s1 = 1.
  bool fromEnd = fillOrigin_ == 1;
  if (fillMethod_ == FillMethod::Horizontal)
    (fromEnd ? s0 : s1) = fromEnd ? 1 - fillAmount_ : fillAmount_;
  else
    (fromEnd ? t0 : t1) = fromEnd ? 1 - fillAmount_ : fillAmount_;
  v.push_back(At(r, uv, s0, t0, c));
  v.push_back(At(r, uv, s1, t0, c));
  v.push_back(At(r, uv, s1, t1, c));
  v.push_back(At(r, uv, s0, t1, c));
  Quad(idx, 0, 1, 2, 3);
}

void Image::BuildRadialFill(const Rect& r, std::vector<Vertex>& v, std::vector<int>& idx) const {
  // A fan from the centre over the part of the rect swept from the origin direction. Angles
  // are taken in the rect's unit square, so half the amount is always half the rect.
  UvRect uv = SpriteUv(sprite_);
  Color c = GetColor();
  constexpr float kTwoPi = 2 * kPi;
  static constexpr float kOrigins[4] = {-kPi / 2, 0, kPi / 2, kPi};  // bottom, right, top, left
  float a0 = kOrigins[std::clamp(fillOrigin_, 0, 3)];
  float dir = clockwise_ ? -1.0f : 1.0f;
  float sweep = fillAmount_ * kTwoPi;
  auto edge = [&](float a) {
    float x = std::cos(a), y = std::sin(a);
    // Dividing by the larger part pushes the point out from the circle to the edge of the square:
    // at 45 degrees both parts are equal, which lands on the corner.
    float m = std::max(std::fabs(x), std::fabs(y));
    return At(r, uv, 0.5f + 0.5f * x / m, 0.5f + 0.5f * y / m, c);
  };
  v.push_back(At(r, uv, 0.5f, 0.5f, c));
  v.push_back(edge(a0));
  float corners[4];
  int n = 0;
  for (int k = 0; k < 4; ++k) {
    // Distance from the origin to each corner along the sweep. fmod keeps the sign, hence the wrap
    // below. From the bottom going clockwise, the corners at 45, 135, 225 and 315 degrees come out
    // at 225, 135, 45 and 315, so they need sorting.
    float off = std::fmod(dir * (kPi / 4 + k * kPi / 2 - a0), kTwoPi);
    if (off < 0) off += kTwoPi;
    // Corners must lie strictly inside the sweep, as one at its end would repeat the closing
    // vertex.
    if (off > 1e-5f && off < sweep - 1e-5f) corners[n++] = off;
  }
  for (int i = 1; i < n; ++i)  // at most four: a plain insertion sort
    for (int j = i; j > 0 && corners[j] < corners[j - 1]; --j) std::swap(corners[j], corners[j - 1]);
  for (int i = 0; i < n; ++i) v.push_back(edge(a0 + dir * corners[i]));
  v.push_back(edge(a0 + dir * sweep));
  // Half a fill from the bottom has the centre, the start, two corners and the end: five vertices,
  // three triangles.
  for (int i = 1; i + 1 < static_cast<int>(v.size()); ++i) idx.insert(idx.end(), {0, i, i + 1});
}

}  // namespace engine
