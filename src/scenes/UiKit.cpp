/*
 * Creates UI objects under a given parent and returns the new component, so that a builder can go
 * on adjusting it. The helpers stack: Place or Fill makes the rectangle, AddImage, AddLabel and
 * AddButton put components on it, and MakeButton chains them into a finished button. Sprites are
 * looked up by name in the current world's SpriteLibrary. Nothing is kept here between calls.
 */
#include "scenes/UiKit.h"

#include <string>

#include "common/UITextGradient.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleGraphic.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace pressmora::UiKit {

using namespace engine;

// With anchor {0, 0}, pos runs from the parent's bottom-left corner to the rect's own; with {0.5,
// 0.5} it runs from centre to centre.
RectTransform* Place(World& w, std::string_view name, RectTransform* parent, Vec2 anchor, Vec2 pos, Vec2 size) {
  RectTransform* rt = RectTransform::Create(w, std::string(name), parent);
  // Both anchors at one point make the size delta the real size, whatever the parent measures.
  rt->SetAnchors(anchor, anchor);
  rt->SetPivot(anchor);
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(pos);
  return rt;
}

RectTransform* Fill(World& w, std::string_view name, RectTransform* parent, float left, float bottom, float right,
                    float top) {
  RectTransform* rt = RectTransform::Create(w, std::string(name), parent);
  rt->Stretch(left, bottom, right, top);
  return rt;
}

Label* AddLabel(RectTransform* rt, std::string_view text, float size, Color color, float outline) {
  Label* l = rt->gameObject()->AddComponent<Label>();
  l->SetFont("LeagueSpartan-ExtraBold");
  l->SetText(text);
  l->SetFontSize(size);
  l->SetColor(color);
  if (outline > 0) l->SetOutline(outline, kInk);
  // Text never spills out of its card or button: a long caption or a big number shrinks.
  l->SetBestFit(true);
  return l;
}

ZarvoGames::UITextGradient* AddTextGradient(Label* label, Color top, Color bottom) {
  // Only the alpha of the old colour survives, so a faded label stays faded.
  label->SetColor(Color::White().WithAlpha(label->GetColor().a));
  auto* g = label->gameObject()->AddComponent<ZarvoGames::UITextGradient>();
  g->m_color1 = top;
  g->m_color2 = bottom;
  return g;
}

ParticleSystem* AddSparkles(World& w, std::string_view name, RectTransform* parent, Vec2 anchor, Vec2 pos,
                            int maxParticles, Color from, Color to) {
  // The rect has no size; it only marks the point the particles come from.
  RectTransform* rt = Place(w, name, parent, anchor, pos, {0, 0});
  auto* ps = rt->gameObject()->AddComponent<ParticleSystem>(maxParticles);
  ParticleSettings& s = ps->Settings();
  s.playOnAwake = false;
  s.startSize = MinMaxFloat::Between(30, 58);
  s.startRotation = MinMaxFloat::Between(0, 90);
  s.rotationOverLifetime = MinMaxFloat::Between(-180, 180);
  s.startColor = MinMaxColor::Between(from, to);
  s.shape.type = EmitterShape::Circle;
  // A spark is born at 0.3 of its size, swells to 1.1 a quarter into its life and shrinks to
  // nothing. One of 50 units goes 15, 55, 0.
  s.sizeOverLifetime = ParticleCurve({{0, 0.3f}, {0.25f, 1.1f}, {1, 0}});
  s.alphaOverLifetime = ParticleCurve({{0, 1}, {0.7f, 1}, {1, 0}});
  s.sprite = Sprite("fx/spark");
  // Draws the particles as part of the canvas, in order with the other UI.
  rt->gameObject()->AddComponent<ParticleGraphic>();
  return ps;
}

const engine::Sprite* Sprite(std::string_view name) {
  return World::Current().Service<SpriteLibrary>().Get(std::string(name));
}

Image* AddImage(RectTransform* rt, std::string_view sprite, Image::Type type) {
  Image* img = rt->gameObject()->AddComponent<Image>();
  const engine::Sprite* s = Sprite(sprite);
  img->SetSprite(s);
  // A sprite with a border is sliced even when the caller asks for Simple, so its corners keep
  // their shape when stretched. Other types are kept, and a null sprite stays Simple.
  if (type == Image::Type::Simple && s && s->HasBorder()) type = Image::Type::Sliced;
  img->SetType(type);
  return img;
}

Button* AddButton(RectTransform* rt, Image* target) {
  Button* b = rt->gameObject()->AddComponent<Button>();
  b->SetTargetGraphic(target);
  b->SetPressScale(0.93f);
  return b;
}

Button* MakeButton(World& w, std::string_view name, RectTransform* parent, Vec2 anchor, Vec2 pos, Vec2 size,
                   std::string_view sprite, std::string_view caption, float fontSize) {
  RectTransform* rt = Place(w, name, parent, anchor, pos, size);
  Button* b = AddButton(rt, AddImage(rt, sprite));
  // The bottom inset is 10 units more than the top one, which lifts the caption's centre by 5. An
  // empty caption makes no "Label" child, so code that looks for one must expect null.
  if (!caption.empty()) AddLabel(Fill(w, "Label", rt, 10, 14, 10, 4), caption, fontSize);
  return b;
}

}  // namespace pressmora::UiKit
