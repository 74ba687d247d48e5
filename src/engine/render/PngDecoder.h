// Reads a PNG straight into an ARGB8888 surface, the renderer's own format, so a texture made
// from it is a plain copy. Safe to call from worker threads (it touches no SDL state but the
// surface it makes). Any bit depth, palette or grey image is expanded to 8-bit ARGB.
#pragma once
#include <string>

#include "engine/render/Surface.h"

namespace engine {

class PngDecoder {
 public:
  // Null with the reason in error when the file cannot be read or is not a valid PNG.
  static SurfacePtr Decode(const std::string& path, std::string& error);
};

}  // namespace engine
