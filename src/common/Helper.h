// Numeric and screen helpers shared by the UI.
#pragma once

namespace ZarvoGames {

class Helper {
 public:
  // start + (end - start) * t with t clamped to 0..1 (counts down when end < start).
  static double Lerp(double start, double end, float t);
  // A tall screen: output height / width above 2.0. False without a renderer.
  static bool IsIPhoneX();
  static bool IsIPhoneX(int widthPixels, int heightPixels);
};

}  // namespace ZarvoGames
