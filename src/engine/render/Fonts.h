// The fonts of the game, opened once per file, pixel size and outline and kept for the
// world's life. Outlined faces are separate fonts because changing a font's outline
// throws away its glyph cache.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

typedef struct _TTF_Font TTF_Font;

namespace engine {

class World;

class Fonts {
 public:
  explicit Fonts(World& world);
  ~Fonts();
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;

  // Fonts are read from <assetDir>/fonts; by default from "assets" in the working folder.
  void SetAssetDirectory(std::string assetDir) { assetDir_ = std::move(assetDir); }
  const std::string& AssetDirectory() const { return assetDir_; }

  // A font file name without extension (.otf or .ttf) at a pixel size; null (logged once) if
  // the file is missing or SDL_ttf could not start.
  TTF_Font* Get(std::string_view name, int pixelSize, int outline = 0);
  int OpenCount() const { return static_cast<int>(fonts_.size()); }

 private:
  struct Key {
    std::string name;
    int size;
    int outline;
  };
  struct KeyView {
    std::string_view name;
    int size;
    int outline;
  };
  struct KeyLess {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      if (a.name != b.name) return std::string_view(a.name) < std::string_view(b.name);
      if (a.size != b.size) return a.size < b.size;
      return a.outline < b.outline;
    }
  };
  struct FontCloser {
    void operator()(TTF_Font* font) const;
  };

  std::string assetDir_ = "assets";
  bool started_ = false;
  std::map<Key, std::unique_ptr<TTF_Font, FontCloser>, KeyLess> fonts_;  // null entries: known missing
};

}  // namespace engine
