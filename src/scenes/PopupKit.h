// Pieces every popup of the game screen shares: the blurred, dimmed backdrop, the title
// ribbon and the slowly turning glow.
#pragma once
#include <string_view>

#include "engine/core/Math.h"

namespace engine {
class Image;
class RectTransform;
class World;
}  // namespace engine

namespace ZarvoGames::Popup {
class BlurOnce;
class PopupBase;
}

namespace pressmora::PopupKit {

struct Backdrop {
  ZarvoGames::Popup::BlurOnce* blur;  // a blurred picture of the game; the game stops drawing meanwhile
  engine::Image* dim;                 // the dimming over it, the popup's background
};

// Under root, stretched: the blurred snapshot, then the dimming of the given alpha.
Backdrop MakeBackdrop(engine::World& w, engine::RectTransform* root, float dimAlpha);
struct Frame {
  engine::RectTransform* root;
  engine::RectTransform* content;
};
// Fills a popup's stretched root: the backdrop (a tap on it closes) and, centred a little
// above the middle, the content box the popup scales in.
Frame FramePopup(engine::World& w, engine::RectTransform* root, ZarvoGames::Popup::PopupBase* popup,
                 engine::Vec2 contentSize);

// A blue ribbon with a title, standing on the top edge of parent.
engine::RectTransform* Ribbon(engine::World& w, engine::RectTransform* parent, std::string_view title);
// A glow turning once in 12 s, centred at pos from parent's top.
engine::RectTransform* Glow(engine::World& w, engine::RectTransform* parent, engine::Vec2 pos, float size);

}  // namespace pressmora::PopupKit
