// Pieces every popup of the game screen shares: the blurred, dimmed backdrop, the title
// ribbon and the slowly turning glow.
#pragma once
#include <string_view>
#include <typeinfo>

#include "common/TypeName.h"
#include "engine/core/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "scenes/UiKit.h"

namespace engine {
class Image;
class RectTransform;
class World;
}  // namespace engine

namespace ZarvoGames::Popup {
class BlurOnce;
}

namespace pressmora::PopupKit {

struct Backdrop {
  ZarvoGames::Popup::BlurOnce* blur;  // a blurred picture of the game; the game stops drawing meanwhile
  engine::Image* dim;                 // the dimming over it, the popup's background
};

// Under root, stretched: the blurred snapshot, then the dimming of the given alpha.
Backdrop MakeBackdrop(engine::World& w, engine::RectTransform* root, float dimAlpha);
// A blue ribbon with a title, standing on the top edge of parent.
engine::RectTransform* Ribbon(engine::World& w, engine::RectTransform* parent, std::string_view title);
// A glow turning once in 12 s, centred at pos from parent's top.
engine::RectTransform* Glow(engine::World& w, engine::RectTransform* parent, engine::Vec2 pos, float size);

struct Frame {
  engine::RectTransform* root;
  engine::RectTransform* content;
};

// A popup's root named after its class, with its backdrop (a tap on it closes) and its content
// box; popup is the class's component on the root.
template <class T>
Frame MakeFrame(engine::World& w, engine::Vec2 contentSize, T*& popup) {
  engine::RectTransform* root = engine::RectTransform::Create(w, ZarvoGames::ShortTypeName(typeid(T)));
  root->Stretch();
  Backdrop backdrop = MakeBackdrop(w, root, 0.5f);
  auto* close = backdrop.dim->gameObject()->AddComponent<engine::Button>();
  close->SetPressScale(1);
  engine::RectTransform* content = UiKit::Place(w, "Content", root, {0.5f, 0.5f}, {0, 40}, contentSize);
  popup = root->gameObject()->AddComponent<T>();
  popup->SetBackground(backdrop.dim);
  popup->SetBackgroundButton(close);
  popup->SetPopupContent(content->gameObject());
  return {root, content};
}

}  // namespace pressmora::PopupKit
