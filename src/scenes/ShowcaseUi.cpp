/*
 * Builds the showcase's canvas once: the header hangs from the top edge, the button and the card
 * row stand on the bottom edge. After that nothing here runs per frame; the counter component, the
 * ring's tween, the scroll view and the button's click handler carry on by themselves. The crate
 * count reaches the header only through the key-value store, so the UI holds no link to the
 * conveyor.
 */
#include "scenes/ShowcaseUi.h"

#include <string>

#include "engine/core/World.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/store/KeyValueStore.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "scenes/ShowcaseCounter.h"
#include "scenes/ShowcaseSounds.h"

namespace pressmora {

using namespace engine;

namespace {

const Color kInk{0.13f, 0.14f, 0.2f, 1};
const Color kGold{1.0f, 0.84f, 0.25f, 1};

// A rect anchored at one point of its parent, with its pivot there too.
RectTransform* Place(World& w, const char* name, RectTransform* parent, Vec2 anchor, Vec2 pos, Vec2 size) {
  RectTransform* rt = RectTransform::Create(w, name, parent);
  rt->SetAnchors(anchor, anchor);
  // With the pivot on the anchor, pos is the gap between matching points of the two rects: anchor
  // {1, 1} with pos {-40, -40} puts the ring's top right corner 40 left of and 40 below the
  // parent's.
  rt->SetPivot(anchor);
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(pos);
  return rt;
}

Label* AddLabel(RectTransform* rt, const char* text, float size, Color color = Color::White()) {
  Label* l = rt->gameObject()->AddComponent<Label>();
  l->SetText(text);
  l->SetFontSize(size);
  l->SetColor(color);
  l->SetOutline(4, kInk);
  return l;
}

Image* AddImage(RectTransform* rt, const Sprite* sprite, Image::Type type = Image::Type::Simple) {
  Image* img = rt->gameObject()->AddComponent<Image>();
  img->SetSprite(sprite);
  img->SetType(type);
  return img;
}

void BuildHeader(World& w, RectTransform* root, const SpriteLibrary& sprites) {
  RectTransform* bar = Place(w, "MoneyBar", root, {0.5f, 1}, {0, -40}, {560, 130});
  AddImage(bar, sprites.Get("engine/panel"), Image::Type::Sliced)->SetColor({0.2f, 0.22f, 0.3f, 0.92f});
  RectTransform* money = Place(w, "Money", bar, {0.5f, 0.5f}, {0, 0}, {540, 120});
  // Fixed text, not read from the store; the tag marks where the icon set below stands in the
  // line.
  Label* label = AddLabel(money, "<sprite=0> 12.3k", 82, kGold);
  label->SetIcon(sprites.Get("engine/coin"));

  RectTransform* counter = Place(w, "CrushedCounter", root, {0.5f, 1}, {0, -190}, {700, 80});
  auto* c = counter->gameObject()->AddComponent<ShowcaseCounter>();
  // Must match the key ShowcaseConveyor writes, or the counter never moves.
  c->key = "Showcase.Crushed";
  c->prefix = "CRATES CRUSHED: ";
  c->label = AddLabel(counter, "CRATES CRUSHED: 0", 48);

  // A radial progress ring filling round and round.
  RectTransform* ring = Place(w, "ProgressRing", root, {1, 1}, {-40, -40}, {150, 150});
  AddImage(ring, sprites.Get("engine/button_round"))->SetColor({0.2f, 0.22f, 0.3f, 0.8f});
  RectTransform* fill = Place(w, "Fill", ring, {0.5f, 0.5f}, {0, 0}, {150, 150});
  Image* fillImg = AddImage(fill, sprites.Get("engine/button_round"), Image::Type::Filled);
  fillImg->SetFillMethod(Image::FillMethod::Radial360);
  fillImg->SetColor(kGold);
  fillImg->SetFillAmount(0.35f);
  w.Service<Tweener>()
      .To([fillImg] { return fillImg->GetFillAmount(); }, [fillImg](float v) { fillImg->SetFillAmount(v); }, 1.0f, 2.0f)
      .From()
      .SetEase(Ease::Linear)
      .SetLoops(-1)
      .SetTarget(fillImg->gameObject());
  RectTransform* star = Place(w, "Star", ring, {0.5f, 0.5f}, {0, 0}, {80, 80});
  AddImage(star, sprites.Get("engine/star"));
}

void BuildButton(World& w, RectTransform* root, const SpriteLibrary& sprites, ShowcaseSounds* sounds) {
  RectTransform* rt = Place(w, "TapButton", root, {0.5f, 0}, {0, 400}, {420, 150});
  Image* img = AddImage(rt, sprites.Get("engine/panel"), Image::Type::Sliced);
  img->SetColor({0.36f, 0.8f, 0.35f, 1});
  Button* button = rt->gameObject()->AddComponent<Button>();
  button->SetTargetGraphic(img);
  button->SetPressScale(0.94f);
  RectTransform* text = Place(w, "Label", rt, {0.5f, 0.5f}, {0, 6}, {400, 130});
  AddLabel(text, "TAP ME!", 64);
  // The click handler holds Refs and tests them at each click, so it does nothing to a sound
  // player or button that is gone.
  Ref<ShowcaseSounds> snd = sounds;
  Ref<RectTransform> target = rt;
  button->OnClick().Add(
      [snd, target] {
        if (auto* s = snd.Get()) s->Play("ui_click");
        KeyValueStore& store = World::Current().Service<KeyValueStore>();
        store.SetInt("Showcase.Taps", store.GetInt("Showcase.Taps") + 1);
        if (auto* t = target.Get()) {
          Tweener& tw = World::Current().Service<Tweener>();
          // Finishes a punch still running, which brings the scale back to rest. Without it a
          // quick second tap would punch from a half-swollen size and could leave the button
          // there.
          tw.KillTarget(t->transform(), true);
          tw.DOPunchScale(t->transform(), {0.12f, 0.12f, 0}, 0.3f);
        }
      },
      button->GetLife());
}

void BuildCards(World& w, RectTransform* root, const SpriteLibrary& sprites) {
  RectTransform* view = Place(w, "CardScroll", root, {0.5f, 0}, {0, 40}, {1040, 320});
  AddImage(view, sprites.Get("engine/panel"), Image::Type::Sliced)->SetColor({0.16f, 0.17f, 0.24f, 0.9f});
  ScrollRect* scroll = view->gameObject()->AddComponent<ScrollRect>();
  scroll->SetHorizontal(true);
  scroll->SetVertical(false);

  RectTransform* viewport = RectTransform::Create(w, "Viewport", view);
  viewport->Stretch(16, 16, 16, 16);
  scroll->SetViewport(viewport);

  RectTransform* content = RectTransform::Create(w, "Content", viewport);
  // Pinned to the viewport's left edge and stretched over its height; the zero width is only a
  // start, as the fitter below sets it from the cards.
  content->SetAnchors({0, 0}, {0, 1});
  content->SetPivot({0, 0.5f});
  content->SetSizeDelta({0, 0});
  auto* row = content->gameObject()->AddComponent<HorizontalLayoutGroup>();
  row->SetSpacing(18);
  row->SetPadding({8, 8, 8, 8});
  // The row sets the cards' height but leaves their width alone. Twelve cards of 220, eleven gaps
  // of 18 and 16 of padding make 2854, against a viewport of 1040 - 32 = 1008, so the row has room
  // to scroll.
  row->SetControlChildSize(false, true);
  row->SetChildForceExpand(false, true);
  content->gameObject()->AddComponent<ContentSizeFitter>()->SetHorizontalFit(ContentSizeFitter::Fit::PreferredSize);
  scroll->SetContent(content);

  const Color tints[] = {{1, 0.55f, 0.3f, 1}, {0.35f, 0.7f, 1, 1}, {0.55f, 0.85f, 0.35f, 1}, {0.9f, 0.45f, 0.85f, 1}};
  for (int i = 0; i < 12; ++i) {
    std::string name = "Card" + std::to_string(i);
    RectTransform* card = RectTransform::Create(w, name, content);
    card->SetSizeDelta({220, 0});
    // The same 220 as the size above: one is the card's actual width, the other what it reports to
    // the layout. Keep them equal.
    card->gameObject()->AddComponent<LayoutElement>()->SetPreferredWidth(220);
    AddImage(card, sprites.Get("engine/panel"), Image::Type::Sliced)->SetColor(tints[i % 4]);
    RectTransform* icon = Place(w, "Icon", card, {0.5f, 1}, {0, -20}, {140, 140});
    // Even cards show the crate and odd ones the star; the captions count from 1, so ITEM 1 has a
    // crate.
    AddImage(icon, sprites.Get(i % 2 ? "engine/star" : "engine/crate"))->SetPreserveAspect(true);
    RectTransform* caption = Place(w, "Caption", card, {0.5f, 0}, {0, 24}, {200, 70});
    AddLabel(caption, ("ITEM " + std::to_string(i + 1)).c_str(), 44);
  }
}

}  // namespace

void ShowcaseUi::Build(World& world, ShowcaseSounds* sounds) {
  const SpriteLibrary& sprites = world.Service<SpriteLibrary>();
  RectTransform* root = RectTransform::Create(world, "Canvas");
  root->gameObject()->AddComponent<Canvas>();
  BuildHeader(world, root, sprites);
  BuildButton(world, root, sprites, sounds);
  // The cards reach from 40 to 360 above the bottom edge and the button starts at 400; a taller
  // row needs the button moved up.
  BuildCards(world, root, sprites);
}

}  // namespace pressmora
