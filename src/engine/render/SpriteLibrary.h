// Sprites by name: the PNGs the build made from assets/sprites (name = the path under
// sprites/ without extension, e.g. "engine/crate"), each with its sidecar's pivot, pixels per
// unit and nine-slice border, plus sprites made in code. A sprite keeps its address for the
// world's life, also when it is loaded again.
#pragma once
#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Graphics.h"

namespace engine {

class World;

class SpriteLibrary {
 public:
  static constexpr float kDefaultPixelsPerUnit = 200;
  static constexpr const char* kWhite = "engine/white";

  explicit SpriteLibrary(World& world);
  ~SpriteLibrary();
  SpriteLibrary(const SpriteLibrary&) = delete;
  SpriteLibrary& operator=(const SpriteLibrary&) = delete;

  // Loads every PNG under <assetDir>/sprites, or under <assetDir>/sprites-1x (the art at half
  // the raster, for outputs up to half the 1080 x 1920 reference) when the renderer's output is
  // that small; sizes in the world are the same either way. Decoding runs on worker threads.
  // False (each problem logged) if the folder is missing or any image or sidecar could not be
  // read; the others still load.
  bool LoadDirectory(const std::string& assetDir);
  // Whether an output of this size takes the half raster.
  static bool UseHalfRaster(int outputWidth, int outputHeight);

  // Null when there is no such sprite.
  const Sprite* Get(std::string_view name) const;
  bool Has(std::string_view name) const { return Get(name) != nullptr; }
  // False when any name is unknown; error lists every unknown name.
  bool Validate(const std::vector<std::string>& names, std::string& error) const;

  // A sprite made in code from a copy of the surface; replaces a sprite of the same name.
  const Sprite* CreateSprite(const std::string& name, SDL_Surface* surface, Vec2 pivot = {0.5f, 0.5f},
                             float pixelsPerUnit = kDefaultPixelsPerUnit, std::array<float, 4> border = {});
  // A 1x1 solid white sprite (flat quads tinted by colour); null before the renderer starts.
  const Sprite* White();

  int Count() const { return static_cast<int>(sprites_.size()); }
  void GetNames(std::vector<std::string>& out) const;

 private:
  bool AddLoaded(const std::string& name, SurfacePtr image, Vec2 pivot, float pixelsPerUnit,
                 std::array<float, 4> border, const std::string& error);

  Graphics& graphics_;
  Life graphicsLife_;
  std::map<std::string, std::unique_ptr<Sprite>, std::less<>> sprites_;
};

}  // namespace engine
