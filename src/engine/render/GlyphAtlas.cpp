/*
 * Looks up a glyph sheet by its pair of font pointers and builds it on first request; outline is
 * used only then.
 */
#include "engine/render/GlyphAtlas.h"

namespace engine {

GlyphSheet* GlyphAtlas::Sheet(Graphics& g, TTF_Font* face, TTF_Font* outlined, int outline) {
  if (!face) return nullptr;
  auto key = std::make_pair(face, outlined);
  auto it = sheets_.find(key);
  if (it == sheets_.end()) it = sheets_.emplace(key, std::make_unique<GlyphSheet>(g, face, outlined, outline)).first;
  return it->second.get();
}

}  // namespace engine
