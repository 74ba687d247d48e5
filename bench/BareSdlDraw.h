// A frame's quads redrawn with plain SDL calls, one copy each, on the same renderer: the cost
// a frame of those sprites has without the engine. Upright quads become SDL_RenderCopyF (a
// mirrored one SDL_RenderCopyExF with a flip), turned ones SDL_RenderCopyExF with their angle.
#pragma once
#include <SDL2/SDL.h>

#include <vector>

#include "engine/render/Graphics.h"

class BareSdlDraw {
 public:
  explicit BareSdlDraw(const std::vector<engine::DrawnQuad>& quads);
  // Clears and draws the list; returns the number of copies made.
  int Draw(SDL_Renderer* renderer) const;
  size_t Size() const { return copies_.size(); }

 private:
  struct Copy {
    SDL_Texture* texture;
    SDL_Rect src;
    SDL_FRect dst;
    double angle;
    SDL_RendererFlip flip;
    SDL_Color color;
  };
  std::vector<Copy> copies_;
};
