/*
 * Paints the picture of a run into an image in memory and saves it as a PNG. Write drives it: it
 * fixes the panels and the time span first, because X turns times into columns through them, then
 * paints from back to front, so that curves and marks lie over shading and grid. Lines, dashes and
 * markers end in Fill, which cuts them to the image, while text is blended on. The helpers draw
 * through surface_, which is set only while Write runs, so they have no use outside it.
 */
#include "sim/Chart.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "common/ZarvoExtensionMethods.h"
#include "engine/core/World.h"
#include "engine/render/Fonts.h"
#include "engine/render/PngEncoder.h"
#include "engine/render/Surface.h"

namespace pressmora::sim {

namespace {

constexpr uint32_t kPaper = 0xFFFBFAF6, kInk = 0xFF2B2F36, kGrid = 0xFFE3E1DA, kAxis = 0xFF8A8F98;
constexpr uint32_t kMoney = 0xFF2F7FD8, kIncome = 0xFFF08A24, kLevel = 0xFF2FA05A, kFloor = 0xFF8E5BC8;
constexpr uint32_t kOperator = 0xFFD04A4A, kEvolution = 0xFFE0B020, kVideo = 0xFF4A4A4A, kAway = 0xFFEEF1F6;
const char* const kFont = "LeagueSpartan-Bold";

engine::Color ToColor(uint32_t argb) {
  return {((argb >> 16) & 255) / 255.0f, ((argb >> 8) & 255) / 255.0f, (argb & 255) / 255.0f, ((argb >> 24) & 255) / 255.0f};
}

// A tick step of 1, 2 or 5 times a power of ten giving about `count` ticks over span.
double NiceStep(double span, int count) {
  // Span must be above zero for the logarithm. Example: 60 minutes and 10 ticks give raw 6 and p
  // 1, so the first candidate not below 6 is 10, which makes seven ticks with the one at 0.
  const double raw = span / std::max(count, 1);
  const double p = std::pow(10.0, std::floor(std::log10(raw)));
  for (double m : {1.0, 2.0, 5.0, 10.0})
    if (raw <= m * p) return m * p;
  return 10 * p;
}

std::string Number(double v) { return ZarvoGames::ZarvoExtensionMethods::AbbrivateNum(v); }

}  // namespace

int Chart::X(double t, const Area& a) const {
  // Not clamped: a time outside the span lands outside the panel. With a span of 3600 s and
  // columns 110 to 1290, 1800 s gives 110 + 590 = 700.
  return a.left + static_cast<int>(std::lround((t - t0_) / (t1_ - t0_) * (a.right - a.left)));
}

void Chart::Fill(int x0, int y0, int x1, int y1, uint32_t argb) {
  // x1 and y1 are exclusive. After the cut to the image an empty or reversed rectangle paints
  // nothing, so callers need not check their bounds.
  x0 = std::max(x0, 0), y0 = std::max(y0, 0), x1 = std::min(x1, kWidth), y1 = std::min(y1, kHeight);
  auto* px = static_cast<uint32_t*>(surface_->pixels);
  const int stride = surface_->pitch / 4;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) px[y * stride + x] = argb;
}

// Bresenham's walk in whole pixels, both ends included, stamping a square of the given thickness
// at each point.
void Chart::Line(int x0, int y0, int x1, int y1, uint32_t argb, int thickness) {
  const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  // Thickness 3 gives offsets -1 to 1; an even one leans right and down, 2 giving 0 to 1.
  const int lo = -(thickness - 1) / 2, hi = thickness / 2;
  for (;;) {
    Fill(x0 + lo, y0 + lo, x0 + hi + 1, y0 + hi + 1, argb);
    if (x0 == x1 && y0 == y1) break;
    const int e2 = 2 * err;
    if (e2 >= dy) err += dy, x0 += sx;
    if (e2 <= dx) err += dx, y0 += sy;
  }
}

void Chart::DashedV(int x, int y0, int y1, uint32_t argb) {
  for (int y = y0; y < y1; y += 10) Fill(x - 1, y, x + 1, std::min(y + 6, y1), argb);
}

void Chart::Marker(int x, int y, int r, uint32_t argb, bool diamond) {
  for (int dy = -r; dy <= r; ++dy) {
    // Half the width of this row: a diamond of radius 7 goes from 0 at its tips to 7 in the
    // middle, so it is 15 pixels wide there.
    const int w = diamond ? r - std::abs(dy) : static_cast<int>(std::sqrt(static_cast<double>(r * r - dy * dy)));
    Fill(x - w, y + dy, x + w + 1, y + dy + 1, argb);
  }
}

void Chart::Text(engine::World& world, const std::string& text, int x, int y, int size, uint32_t argb,
                 bool alignRight, bool centred) {
  TTF_Font* font = world.Service<engine::Fonts>().Get(kFont, size);
  // Without a font, or with a failed render below, the label is left out and the chart still gets
  // made.
  if (!font || text.empty()) return;
  engine::SurfacePtr glyphs = engine::ToArgb(engine::SurfacePtr(TTF_RenderUTF8_Blended(font, text.c_str(), {255, 255, 255, 255})));
  if (!glyphs) return;
  if (alignRight) x -= glyphs->w;
  if (centred) x -= glyphs->w / 2;
  engine::BlendOver(*glyphs, *surface_, x, y, ToColor(argb));
}

int Chart::TextWidth(engine::World& world, const std::string& text, int size) {
  TTF_Font* font = world.Service<engine::Fonts>().Get(kFont, size);
  int w = 0, h = 0;
  if (font) TTF_SizeUTF8(font, text.c_str(), &w, &h);
  return w;
}

// Expects xs, ys and gaps of equal length; fewer than two samples draw nothing.
void Chart::Plot(const std::vector<double>& xs, const std::vector<double>& ys, const std::vector<bool>& gaps,
                 const Area& a, double y0, double y1, bool logScale, uint32_t argb, int thickness, bool steps) {
  auto Y = [&](double v) {
    // A log scale needs y0 above 0, and values below it are raised to it, so money of 0 sits on
    // the bottom line. From 1 to 1000, a value of 10 lies a third of the way up.
    double f = logScale ? (std::log10(std::max(v, y0)) - std::log10(y0)) / (std::log10(y1) - std::log10(y0))
                        : (v - y0) / (y1 - y0);
    f = std::clamp(f, 0.0, 1.0);
    return a.bottom - static_cast<int>(std::lround(f * (a.bottom - a.top)));
  };
  for (size_t i = 1; i < xs.size(); ++i) {
    if (gaps[i]) continue;
    const int xa = X(xs[i - 1], a), xb = X(xs[i], a);
    const int ya = Y(ys[i - 1]), yb = Y(ys[i]);
    // Steps hold the old value up to the new sample and then jump, as levels and floors have no
    // values in between.
    if (steps) {
      Line(xa, ya, xb, ya, argb, thickness);
      Line(xb, ya, xb, yb, argb, thickness);
    } else {
      Line(xa, ya, xb, yb, argb, thickness);
    }
  }
}

bool Chart::Write(engine::World& world, const std::string& path, const std::string& title,
                  const std::vector<Sample>& samples, const std::vector<TimelineEvent>& events, std::string& error) {
  engine::SurfacePtr owned = engine::MakeSurface(kWidth, kHeight);
  if (!owned) return error = "cannot make the chart's image", false;
  surface_ = owned.get();
  Fill(0, 0, kWidth, kHeight, kPaper);
  top_ = {110, 90, kWidth - 110, 500};
  bottom_ = {110, 570, kWidth - 110, 800};
  Text(world, title, kWidth / 2, 22, 30, kInk, false, true);

  t0_ = 0;
  // At least a minute, so X never divides by zero, even without samples.
  t1_ = samples.empty() ? 60 : std::max(samples.back().time, 60.0);
  const bool hours = t1_ > 3 * 3600;
  const double unit = hours ? 3600 : 60;

  // Time away, shaded in both panels.
  for (size_t i = 0; i < events.size(); ++i)
    if (events[i].kind == EventKind::Away) {
      // The return is read from the next event, so it must directly follow the departure in the
      // list. The 3 pixels below keep a short absence visible in a long run.
      const double back = i + 1 < events.size() ? events[i + 1].time : events[i].time;
      for (const Area* a : {&top_, &bottom_})
        Fill(X(events[i].time, *a), a->top, std::max(X(back, *a), X(events[i].time, *a) + 3), a->bottom, kAway);
    }

  // Scales.
  std::vector<double> xs, money, income, level, floor;
  std::vector<bool> gaps;
  // Starting hi at 10 keeps the logarithm of the axis top at 1 or more, as it is a divisor below.
  double hi = 10, lo = 1;
  int topLevel = 2, topFloor = 0;
  for (const Sample& s : samples) {
    bool gap = false;
    // The sample taken on leaving has the same time as the Away event, hence the >= against the
    // last kept sample.
    for (const TimelineEvent& e : events)
      if (e.kind == EventKind::Away && !xs.empty() && e.time >= xs.back() && e.time < s.time) gap = true;
    gaps.push_back(gap);
    xs.push_back(s.time);
    money.push_back(s.money);
    income.push_back(s.income);
    level.push_back(s.level);
    floor.push_back(s.floor);
    hi = std::max({hi, s.money, s.income});
    topLevel = std::max(topLevel, s.level);
    topFloor = std::max(topFloor, s.floor);
  }
  const double decadesHi = std::pow(10.0, std::ceil(std::log10(hi)));
  // The next multiple of 5 above the highest level: 12 gives 15, and 5 gives 10, which leaves room
  // over the curve.
  const double levelTop = std::ceil((topLevel + 1) / 5.0) * 5;
  const double floorTop = 3;

  // Grid and axes.
  const double step = NiceStep((t1_ - t0_) / unit, 10) * unit;
  for (double t = 0; t <= t1_ + 1e-6; t += step)
    for (const Area* a : {&top_, &bottom_}) {
      Fill(X(t, *a), a->top, X(t, *a) + 1, a->bottom, kGrid);
      if (a == &bottom_) {
        char label[32];
        std::snprintf(label, sizeof label, "%g", t / unit);
        Text(world, label, X(t, *a), a->bottom + 10, 20, kAxis, false, true);
      }
    }
  Text(world, hours ? "hours since the first start" : "minutes since the first start", (bottom_.left + bottom_.right) / 2,
       bottom_.bottom + 40, 22, kAxis, false, true);
  for (double v = lo; v <= decadesHi * 1.0001; v *= 10) {
    const double f = std::log10(v) / std::log10(decadesHi);
    const int y = top_.bottom - static_cast<int>(std::lround(f * (top_.bottom - top_.top)));
    Fill(top_.left, y, top_.right, y + 1, kGrid);
    Text(world, Number(v), top_.left - 12, y - 11, 20, kAxis, true);
  }
  for (double v = 0; v <= levelTop + 1e-6; v += NiceStep(levelTop, 5)) {
    const int y = bottom_.bottom - static_cast<int>(std::lround(v / levelTop * (bottom_.bottom - bottom_.top)));
    Fill(bottom_.left, y, bottom_.right, y + 1, kGrid);
    char label[16];
    std::snprintf(label, sizeof label, "%g", v);
    Text(world, label, bottom_.left - 12, y - 11, 20, kLevel, true);
  }
  for (int f = 0; f <= floorTop; ++f) {
    const int y = bottom_.bottom - static_cast<int>(std::lround(f / floorTop * (bottom_.bottom - bottom_.top)));
    Text(world, std::to_string(f), bottom_.right + 12, y - 11, 20, kFloor);
  }
  for (const Area* a : {&top_, &bottom_}) {
    Fill(a->left, a->bottom, a->right + 1, a->bottom + 2, kAxis);
    Fill(a->left - 1, a->top, a->left + 1, a->bottom + 2, kAxis);
  }
  Text(world, "money", top_.left - 12, top_.top - 36, 22, kMoney, true);
  Text(world, "LEVEL", bottom_.left - 12, bottom_.top - 36, 22, kLevel, true);
  Text(world, "floor", bottom_.right + 12, bottom_.top - 36, 22, kFloor);

  // Floor unlocks across both panels, labelled in the top one; a label that would run into the
  // one before goes a line lower.
  int labelRight = -1000, labelRow = 0;
  for (const TimelineEvent& e : events)
    if (e.kind == EventKind::Floor) {
      const int x = X(e.time, top_);
      DashedV(x, top_.top, top_.bottom, kFloor);
      DashedV(x, bottom_.top, bottom_.bottom, kFloor);
      char label[48];
      std::snprintf(label, sizeof label, "floor %d at %s", e.floor, FormatTime(e.time).c_str());
      // Right of its line, or left of it where it would run past the panel.
      const int w = TextWidth(world, label, 20);
      const int left = x + 6 + w > top_.right ? x - 6 - w : x + 6;
      // Less than 8 pixels of room sends the label one row down, and enough room returns it to the
      // top; the starting -1000 puts the first one there.
      labelRow = left < labelRight + 8 ? labelRow + 1 : 0;
      labelRight = left + w;
      Text(world, label, left, top_.top + 4 + 26 * labelRow, 20, kFloor);
    }

  // Later curves cover earlier ones where they meet, so income lies over money and the level over
  // the floor.
  Plot(xs, money, gaps, top_, lo, decadesHi, true, kMoney, 3, false);
  Plot(xs, income, gaps, top_, lo, decadesHi, true, kIncome, 3, false);
  Plot(xs, floor, gaps, bottom_, 0, floorTop, false, kFloor, 3, true);
  Plot(xs, level, gaps, bottom_, 0, levelTop, false, kLevel, 3, true);

  // Operators, evolutions and videos along the bottom panel's foot.
  for (const TimelineEvent& e : events) {
    const int x = X(e.time, bottom_);
    // The heights and radii keep the three rows apart, so marks at one moment do not hide each
    // other: 4 to 20, 25 to 39 and 45 to 55 pixels above the foot.
    if (e.kind == EventKind::Operator) Marker(x, bottom_.bottom - 12, 8, kOperator, false);
    if (e.kind == EventKind::Evolution) Marker(x, bottom_.bottom - 32, 7, kEvolution, true);
    if (e.kind == EventKind::Video) Marker(x, bottom_.bottom - 50, 5, kVideo, false);
  }

  // Legend.
  struct Key {
    const char* text;
    uint32_t colour;
    int shape;  // 0 line, 1 dot, 2 diamond, 3 dashes
  };
  const Key keys[] = {{"money", kMoney, 0},     {"income per second", kIncome, 0}, {"LEVEL", kLevel, 0},
                      {"open floor", kFloor, 0}, {"floor unlock", kFloor, 3},      {"operator hired", kOperator, 1},
                      {"evolution", kEvolution, 2}, {"video", kVideo, 1}};
  int x = 110;
  const int y = kHeight - 34;
  for (const Key& k : keys) {
    if (k.shape == 0) Fill(x, y + 9, x + 30, y + 13, k.colour);
    if (k.shape == 1) Marker(x + 15, y + 11, 7, k.colour, false);
    if (k.shape == 2) Marker(x + 15, y + 11, 8, k.colour, true);
    if (k.shape == 3)
      for (int d = 0; d < 30; d += 10) Fill(x + d, y + 9, x + d + 6, y + 13, k.colour);
    Text(world, k.text, x + 38, y, 20, kInk);
    x += 38 + TextWidth(world, k.text, 20) + 28;
  }

  const bool ok = engine::PngEncoder::WriteRgb(path, surface_->pixels, kWidth, kHeight, surface_->pitch, error);
  // Cleared because owned frees the image when this returns.
  surface_ = nullptr;
  return ok;
}

}  // namespace pressmora::sim
