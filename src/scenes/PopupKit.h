// Pieces every popup of the game shares: its frame (root, backdrop, content box), the blurred,
// dimmed backdrop, the title ribbon and the slowly turning glow.
#pragma once
#include <string>
#include <string_view>
#include <typeinfo>

#include "common/TypeName.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class World;
}  // namespace engine

namespace ZarvoGames::Popup {
class BlurOnce;
class PopupBase;
}  // namespace ZarvoGames::Popup

namespace pressmora::PopupKit {

struct Backdrop {
  ZarvoGames::Popup::BlurOnce* blur;  // a blurred picture of the game; the game stops drawing meanwhile
  engine::Image* dim;                 // the dimming over it, the popup's background
};

// Under root, stretched: the blurred snapshot, then the dimming of the given alpha.
Backdrop MakeBackdrop(engine::World& w, engine::RectTransform* root, float dimAlpha);

// A popup's root, stretched over its parent, with its backdrop and its content box.
struct Frame {
  engine::RectTransform* root;
  engine::RectTransform* content;
  engine::Image* dim;           // the popup's background
  engine::Button* backdropTap;  // a tap on the backdrop; null when the popup keeps to taps inside
};

// The backdrop is the blurred game under a dimming (blurGame), or the dimming alone over what
// is shown (the splash has no game to blur). Without closesOnTap the backdrop only takes the
// touches, so nothing under it is touched and the popup stays.
Frame MakeFrameOf(engine::World& w, const std::string& name, engine::Vec2 contentSize, bool blurGame,
                  bool closesOnTap, float dimAlpha);
// Gives the popup its background, backdrop tap and content.
void Attach(ZarvoGames::Popup::PopupBase* popup, const Frame& f);
engine::GameObject* RootObject(const Frame& f);

// The same, with the popup of class T on the root (named after the class).
template <class T>
engine::RectTransform* MakeFrame(engine::World& w, engine::Vec2 contentSize, T*& popup, Frame* out = nullptr,
                                 bool blurGame = true, bool closesOnTap = true, float dimAlpha = 0.5f) {
  const Frame f = MakeFrameOf(w, ZarvoGames::ShortTypeName(typeid(T)), contentSize, blurGame, closesOnTap, dimAlpha);
  popup = RootObject(f)->AddComponent<T>();
  Attach(popup, f);
  if (out) *out = f;
  return f.content;
}

// A blue ribbon with a title, standing on the top edge of parent.
engine::RectTransform* Ribbon(engine::World& w, engine::RectTransform* parent, std::string_view title);
// A glow turning once in 12 s, centred at pos from parent's top.
engine::RectTransform* Glow(engine::World& w, engine::RectTransform* parent, engine::Vec2 pos, float size);

}  // namespace pressmora::PopupKit
