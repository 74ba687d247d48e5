/*
 * Starts SDL_ttf and hands out fonts owned by its cache. Get tries the cache, then the disk. The
 * pointers it returns stay valid for this object's life.
 */
#include "engine/render/Fonts.h"

#include <SDL2/SDL_ttf.h>

#include <filesystem>

#include "engine/core/Log.h"

namespace engine {

void Fonts::FontCloser::operator()(TTF_Font* font) const { TTF_CloseFont(font); }

Fonts::Fonts(World&) {
  // SDL_ttf counts its starts, so every world may start and stop it.
  started_ = TTF_Init() == 0;
  if (!started_) Log::Error("cannot start SDL_ttf: %s", TTF_GetError());
}

Fonts::~Fonts() {
  // Fonts must be closed before TTF_Quit, so the map is emptied here instead of by its own
  // destructor, which runs later.
  fonts_.clear();
  if (started_) TTF_Quit();
}

TTF_Font* Fonts::Get(std::string_view name, int pixelSize, int outline) {
  if (!started_ || pixelSize <= 0) return nullptr;
  KeyView key{name, pixelSize, outline};
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second.get();

  namespace fs = std::filesystem;
  std::string path;
  std::error_code ec;
  // The empty extension comes last and lets a name carry its own.
  for (const char* ext : {".otf", ".ttf", ""}) {
    fs::path candidate = fs::path(assetDir_) / "fonts" / (std::string(name) + ext);
    if (fs::is_regular_file(candidate, ec)) {
      path = candidate.string();
      break;
    }
  }
  TTF_Font* font = nullptr;
  if (path.empty()) {
    Log::Error("font '%.*s' not found in %s/fonts", static_cast<int>(name.size()), name.data(), assetDir_.c_str());
  } else if (!(font = TTF_OpenFont(path.c_str(), pixelSize))) {
    Log::Error("cannot open the font %s: %s", path.c_str(), TTF_GetError());
  } else if (outline > 0) {
    TTF_SetFontOutline(font, outline);
  }
  // A null font is stored too, so a failed lookup is neither repeated nor logged again.
  fonts_.emplace(Key{std::string(name), pixelSize, outline}, std::unique_ptr<TTF_Font, FontCloser>(font));
  return font;
}

}  // namespace engine
