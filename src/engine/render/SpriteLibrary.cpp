/*
 * Owns the sprites of a world in a map by name and fills it from code or from a folder of PNGs.
 * LoadDirectory lists the files, lets worker threads decode images and sidecars, and turns each
 * result into a texture on the calling thread. Both ways end in CreateSprite, which reuses the
 * Sprite already stored under a name, so pointers handed out by Get stay good across a reload.
 * Textures are destroyed through Graphics, and only while its life flag says it is alive.
 */
#include "engine/render/SpriteLibrary.h"

#include <SDL2/SDL.h>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Workers.h"
#include "engine/core/World.h"
#include "engine/render/PngDecoder.h"
#include "engine/system/FileReader.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

struct Sidecar {
  Vec2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = SpriteLibrary::kDefaultPixelsPerUnit;
  // Left, bottom, right, top: the order in which SpriteRenderer reads a sprite's border.
  std::array<float, 4> border{};
  float scale = 1;
};

// An absent key counts as success and leaves out as it was, so the caller's defaults stand.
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

// Zero is refused as well as negative numbers, because drawing divides by pixels per unit.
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
  // With exceptions turned off, bad JSON comes back as a discarded value. This runs on worker
  // threads, where an uncaught exception would end the program.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    Log::Error("%s: %s", path.c_str(), j.is_discarded() ? "not valid JSON" : "not a JSON object");
    return false;
  }
  float pivot[2] = {out.pivot.x, out.pivot.y};
  bool ok = ReadNumbers(j, "pivot", pivot, 2, path);
  // The read stands left of "&& ok" so that it still happens after an earlier field failed; the
  // other way round, one bad field would hide the rest.
  ok = ReadNumbers(j, "border", out.border.data(), 4, path) && ok;
  ok = ReadNumber(j, "pixelsPerUnit", out.pixelsPerUnit, path) && ok;
  ok = ReadNumber(j, "scale", out.scale, path) && ok;
  out.pivot = {pivot[0], pivot[1]};
  return ok;
}

}  // namespace

SpriteLibrary::SpriteLibrary(World& world)
    : graphics_(world.Service<Graphics>()), graphicsLife_(graphics_.GetLife()) {
  // Yields nothing while the renderer is not ready; LoadDirectory asks again.
  White();
}

SpriteLibrary::~SpriteLibrary() {
  // Once Graphics is gone, graphics_ must not be touched, so the textures are left alone.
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

// The texture is made before the map is touched, so a failure returns null and leaves a sprite of
// that name as it was. On success the existing Sprite object is refilled in place and its old
// texture destroyed; anything that kept the old Texture pointer instead of the Sprite would then
// dangle.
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

bool SpriteLibrary::UseHalfRaster(int outputWidth, int outputHeight) {
  // The full raster is made for the 1080 x 1920 reference; up to half of it, the 1x one has
  // every pixel the output shows.
  const float scale = std::min(outputWidth / 1080.0f, outputHeight / 1920.0f);
  // The tighter side decides: 540 x 1920 gives min(0.5, 1) = 0.5 and takes the half raster, 720 x
  // 1280 gives 0.667 and does not. The small tolerance lets in sizes rounded up by a pixel, such
  // as 541 x 962 at about 0.5009.
  return outputWidth > 0 && outputHeight > 0 && scale <= 0.5f + 1e-3f;
}

bool SpriteLibrary::LoadDirectory(const std::string& assetDir) {
  White();
  const fs::path full = fs::path(assetDir) / "sprites";
  const fs::path half = fs::path(assetDir) / "sprites-1x";
  std::error_code ec;
  if (!fs::is_directory(full, ec)) {
    Log::Error("no sprites folder at %s", full.string().c_str());
    return false;
  }
  // Without a sprites-1x folder a small output falls back to the full raster.
  const bool useHalf = UseHalfRaster(graphics_.Width(), graphics_.Height()) && fs::is_directory(half, ec);
  const fs::path root = useHalf ? half : full;
  const float rasterScale = useHalf ? 0.5f : 1.0f;

  struct Job {
    std::string png, sidecar, name;
    SurfacePtr image;
    Sidecar side;
    bool sideOk = true;
    std::string error;
    bool done = false;
  };
  std::vector<Job> jobs;
  bool ok = true;
  for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (!it->is_regular_file(ec) || it->path().extension() != ".png") continue;
    const fs::path rel = it->path().lexically_relative(root);
    Job job;
    job.png = it->path().string();
    job.sidecar = (full / rel).replace_extension(".json").string();  // beside the full raster
    // Forward slashes on every platform, so "ui/button.png" is named "ui/button" everywhere.
    job.name = fs::path(rel).replace_extension().generic_string();
    jobs.push_back(std::move(job));
  }
  if (ec) {
    Log::Error("cannot read %s: %s", root.string().c_str(), ec.message().c_str());
    ok = false;
  }

  // Workers decode ahead of the main thread, which makes the textures (the renderer is not
  // thread-safe) in order and frees each decoded image at once, so only a few are ever held
  // beside the textures.
  const size_t ahead = static_cast<size_t>(Workers::Count()) * 2;
  std::mutex m;
  std::condition_variable cv;
  size_t made = 0;
  std::atomic<size_t> next{0};
  // Each worker claims the next index from the atomic counter, so no two share a job. It fills the
  // job without the lock; setting done under the lock is what hands the fields to the main thread,
  // which reads them only afterwards. Indices are claimed in rising order and the job the main
  // thread waits for is inside the window, so the two waits cannot block each other.
  auto decode = [&] {
    for (size_t i = next++; i < jobs.size(); i = next++) {
      {
        std::unique_lock lock(m);
        cv.wait(lock, [&] { return i < made + ahead; });
      }
      Job& j = jobs[i];
      j.image = PngDecoder::Decode(j.png, j.error);
      j.sideOk = ReadSidecar(j.sidecar, j.side);
      {
        std::lock_guard lock(m);
        j.done = true;
      }
      // Workers and the main thread wait on the same condition variable for different things;
      // waking just one could wake the wrong one.
      cv.notify_all();
    }
  };
  std::vector<std::thread> workers;
  for (int t = 0; t < Workers::Count() && static_cast<size_t>(t) < jobs.size(); ++t) workers.emplace_back(decode);
  int loaded = 0;
  for (size_t i = 0; i < jobs.size(); ++i) {
    Job& j = jobs[i];
    {
      std::unique_lock lock(m);
      cv.wait(lock, [&] { return j.done; });
    }
    // Sidecar numbers are in the SVG's own pixels; the image was rasterised at 'scale' of them
    // (half that for the 1x raster).
    const float zoom = j.side.scale * rasterScale;
    std::array<float, 4> border;
    for (int k = 0; k < 4; ++k) border[k] = j.side.border[k] * zoom;
    if (AddLoaded(j.name, std::move(j.image), j.side.pivot, j.side.pixelsPerUnit * zoom, border, j.error)) {
      ++loaded;
      // A sprite with a broken sidecar is still loaded and counted, but the whole load reports
      // false.
      ok = ok && j.sideOk;
    } else {
      ok = false;
    }
    {
      std::lock_guard lock(m);
      // The decoded image has been freed by now, so the window may move on. This happens after a
      // failed image too, or the workers would stall.
      made = i + 1;
    }
    cv.notify_all();
  }
  // The workers use this function's locals by reference, so they must end before it returns.
  for (std::thread& t : workers) t.join();
  Log::Debug("%d sprites loaded from %s", loaded, root.string().c_str());
  return ok;
}

bool SpriteLibrary::AddLoaded(const std::string& name, SurfacePtr image, Vec2 pivot, float pixelsPerUnit,
                              std::array<float, 4> border, const std::string& error) {
  if (!image) {
    Log::Error("cannot load the sprite %s", error.c_str());
    return false;
  }
  return CreateSprite(name, image.get(), pivot, pixelsPerUnit, border) != nullptr;
}

}  // namespace engine
