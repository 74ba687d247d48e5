#include "engine/render/SpriteLibrary.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/system/FileReader.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

struct Sidecar {
  Vec2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = SpriteLibrary::kDefaultPixelsPerUnit;
  std::array<float, 4> border{};
  float scale = 1;
};

bool ReadNumbers(const nlohmann::json& j, const char* key, float* out, size_t count, const std::string& file) {
  if (!j.contains(key)) return true;
  const auto& v = j[key];
  if (!v.is_array() || v.size() != count) {
    Log::Error("%s: '%s' must be an array of %zu numbers", file.c_str(), key, count);
    return false;
  }
  for (size_t i = 0; i < count; ++i) {
    if (!v[i].is_number()) {
      Log::Error("%s: '%s' must be an array of %zu numbers", file.c_str(), key, count);
      return false;
    }
    out[i] = v[i].get<float>();
  }
  return true;
}

bool ReadNumber(const nlohmann::json& j, const char* key, float& out, const std::string& file) {
  if (!j.contains(key)) return true;
  if (!j[key].is_number() || j[key].get<float>() <= 0) {
    Log::Error("%s: '%s' must be a positive number", file.c_str(), key);
    return false;
  }
  out = j[key].get<float>();
  return true;
}

// A missing sidecar means the defaults; a broken one is reported and its good fields kept.
bool ReadSidecar(const std::string& path, Sidecar& out) {
  std::error_code ec;
  if (!fs::exists(path, ec)) return true;
  std::string text, error;
  if (!FileReader::Read(path, text, error)) {
    Log::Error("%s", error.c_str());
    return false;
  }
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    Log::Error("%s: %s", path.c_str(), j.is_discarded() ? "not valid JSON" : "not a JSON object");
    return false;
  }
  float pivot[2] = {out.pivot.x, out.pivot.y};
  bool ok = ReadNumbers(j, "pivot", pivot, 2, path);
  ok = ReadNumbers(j, "border", out.border.data(), 4, path) && ok;
  ok = ReadNumber(j, "pixelsPerUnit", out.pixelsPerUnit, path) && ok;
  ok = ReadNumber(j, "scale", out.scale, path) && ok;
  out.pivot = {pivot[0], pivot[1]};
  return ok;
}

}  // namespace

SpriteLibrary::SpriteLibrary(World& world)
    : graphics_(world.Service<Graphics>()), graphicsLife_(graphics_.GetLife()) {
  White();
}

SpriteLibrary::~SpriteLibrary() {
  if (!graphicsLife_->alive) return;
  for (auto& [name, sprite] : sprites_)
    if (sprite->texture) graphics_.DestroyTexture(const_cast<Texture*>(sprite->texture));
}

const Sprite* SpriteLibrary::Get(std::string_view name) const {
  auto it = sprites_.find(name);
  return it == sprites_.end() ? nullptr : it->second.get();
}

bool SpriteLibrary::Validate(const std::vector<std::string>& names, std::string& error) const {
  bool ok = true;
  for (const std::string& name : names) {
    if (Has(name)) continue;
    if (!ok) error += "\n";
    error += "unknown sprite '" + name + "'";
    ok = false;
  }
  return ok;
}

void SpriteLibrary::GetNames(std::vector<std::string>& out) const {
  for (const auto& [name, sprite] : sprites_) out.push_back(name);
}

const Sprite* SpriteLibrary::CreateSprite(const std::string& name, SDL_Surface* surface, Vec2 pivot,
                                          float pixelsPerUnit, std::array<float, 4> border) {
  if (!surface) return nullptr;
  Texture* texture = graphics_.CreateTexture(surface);
  if (!texture) return nullptr;
  auto& slot = sprites_[name];
  if (!slot) {
    slot = std::make_unique<Sprite>();
  } else if (slot->texture) {
    graphics_.DestroyTexture(const_cast<Texture*>(slot->texture));
  }
  Sprite& s = *slot;
  s.name = name;
  s.texture = texture;
  s.rect = {0, 0, static_cast<float>(surface->w), static_cast<float>(surface->h)};
  s.pivot = pivot;
  s.pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : kDefaultPixelsPerUnit;
  for (int i = 0; i < 4; ++i) s.border[i] = std::max(0.0f, border[i]);
  return &s;
}

const Sprite* SpriteLibrary::White() {
  if (const Sprite* s = Get(kWhite)) return s;
  if (!graphics_.IsReady()) return nullptr;
  SurfacePtr pixel = MakeSurface(1, 1);
  if (!pixel) return nullptr;
  SDL_FillRect(pixel.get(), nullptr, 0xFFFFFFFFu);
  return CreateSprite(kWhite, pixel.get(), {0.5f, 0.5f}, 1);
}

bool SpriteLibrary::LoadFile(const std::string& pngPath, const std::string& name) {
  SurfacePtr image(IMG_Load(pngPath.c_str()));
  if (!image) {
    Log::Error("cannot load the sprite %s: %s", pngPath.c_str(), IMG_GetError());
    return false;
  }
  Sidecar side;
  bool ok = ReadSidecar(fs::path(pngPath).replace_extension(".json").string(), side);
  // Sidecar numbers are in the SVG's own pixels; the image was rasterised at 'scale' of them.
  std::array<float, 4> border;
  for (int i = 0; i < 4; ++i) border[i] = side.border[i] * side.scale;
  if (!CreateSprite(name, image.get(), side.pivot, side.pixelsPerUnit * side.scale, border)) return false;
  return ok;
}

bool SpriteLibrary::LoadDirectory(const std::string& assetDir) {
  White();
  fs::path root = fs::path(assetDir) / "sprites";
  std::error_code ec;
  if (!fs::is_directory(root, ec)) {
    Log::Error("no sprites folder at %s", root.string().c_str());
    return false;
  }
  bool ok = true;
  int loaded = 0;
  for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (!it->is_regular_file(ec) || it->path().extension() != ".png") continue;
    std::string name = it->path().lexically_relative(root).replace_extension().generic_string();
    if (LoadFile(it->path().string(), name)) {
      ++loaded;
    } else {
      ok = false;
    }
  }
  if (ec) {
    Log::Error("cannot read %s: %s", root.string().c_str(), ec.message().c_str());
    ok = false;
  }
  Log::Debug("%d sprites loaded from %s", loaded, root.string().c_str());
  return ok;
}

}  // namespace engine
