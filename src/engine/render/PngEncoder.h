// Writes an ARGB8888 image as an opaque 8-bit RGB PNG, row by row from the caller's pixels (no
// copy of the image), with the fastest settings that still compress the game's flat art well:
// each row stored as its difference to the pixel on the left, deflated as runs. A screenshot
// of the game costs a few milliseconds this way instead of tens.
#pragma once
#include <string>

namespace engine {

class PngEncoder {
 public:
  // pixels: height rows of width ARGB8888 pixels, pitch bytes apart; alpha is dropped. False
  // with the reason in error when the file cannot be written.
  static bool WriteRgb(const std::string& path, const void* pixels, int width, int height, int pitch,
                       std::string& error);
};

}  // namespace engine
