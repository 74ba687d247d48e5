// The glyph sheets of a world, one per font face and pixel size (with its outlined twin), kept
// for the world's life like the fonts they come from.
#pragma once
#include <map>
#include <memory>
#include <utility>

#include "engine/render/GlyphSheet.h"

namespace engine {

class World;

class GlyphAtlas {
 public:
  explicit GlyphAtlas(World&) {}

  // The sheet of a face and its outlined twin (null for none); null without a face.
  GlyphSheet* Sheet(Graphics& g, TTF_Font* face, TTF_Font* outlined, int outline);
  int SheetCount() const { return static_cast<int>(sheets_.size()); }

 private:
  std::map<std::pair<TTF_Font*, TTF_Font*>, std::unique_ptr<GlyphSheet>> sheets_;
};

}  // namespace engine
