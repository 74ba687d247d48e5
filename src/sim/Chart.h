// The picture of a balance run: money and income per second on a log scale above, the level
// and the open floor below, over the player's time, with the floor unlocks as lines across
// both and the operators, evolutions and videos marked. Drawn on the CPU with the game's font
// and written with the engine's PNG encoder.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "sim/SimRun.h"

struct SDL_Surface;

namespace engine {
class World;
}

namespace pressmora::sim {

class Chart {
 public:
  static constexpr int kWidth = 1400;
  static constexpr int kHeight = 900;

  // False with the reason when the picture cannot be made or written.
  bool Write(engine::World& world, const std::string& path, const std::string& title,
             const std::vector<Sample>& samples, const std::vector<TimelineEvent>& events, std::string& error);

 private:
  struct Area {
    int left, top, right, bottom;
  };
  void Fill(int x0, int y0, int x1, int y1, uint32_t argb);
  void Line(int x0, int y0, int x1, int y1, uint32_t argb, int thickness);
  void DashedV(int x, int y0, int y1, uint32_t argb);
  void Marker(int x, int y, int radius, uint32_t argb, bool diamond);
  // Text with its top left (or its top right when alignRight) at x, y.
  void Text(engine::World& world, const std::string& text, int x, int y, int size, uint32_t argb,
            bool alignRight = false, bool centred = false);
  // A curve through the samples; no segment crosses a time away (gaps[i]: away before sample i).
  void Plot(const std::vector<double>& xs, const std::vector<double>& ys, const std::vector<bool>& gaps,
            const Area& a, double y0, double y1, bool logScale, uint32_t argb, int thickness, bool steps);
  int TextWidth(engine::World& world, const std::string& text, int size);

  SDL_Surface* surface_ = nullptr;
  double t0_ = 0, t1_ = 1;  // time span of the x axis
  Area top_{}, bottom_{};
  int X(double t, const Area& a) const;
};

}  // namespace pressmora::sim
