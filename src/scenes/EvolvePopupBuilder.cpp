/*
 * Builds the evolution popup's object tree and hands its parts to PopupProductEvolve, which runs
 * the show. The tree is the same for every product: what differs, the two sprites, the tier and
 * the number of thresholds, comes afterwards through InitFor, so a popup must be built from the
 * template before InitFor can fill it. Glows, filled stars and sparkle pieces start inactive and
 * are reached through the popup's or the sparkle component's members, not by name.
 */
#include "scenes/EvolvePopupBuilder.h"

#include "views/economy/PopupProductEvolve.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "scenes/PopupKit.h"
#include "scenes/UiKit.h"

namespace pressmora {

using namespace engine;
using namespace UiKit;
using ZarvoGames::Economy::PopupProductEvolve;
using SparkleBurst = PopupProductEvolve::SparkleBurst;

namespace {

constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr float kStarSize = 130;

// A centred image that the popup shows, hides and scales itself.
Image* Picture(World& w, RectTransform* parent, const char* name, Vec2 size, const char* sprite, Color tint) {
  RectTransform* rt = Place(w, name, parent, kCentre, {0, 0}, size);
  // A null sprite gives an Image without a picture, for the product looks that are not known until
  // InitFor.
  Image* image = sprite ? AddImage(rt, sprite) : rt->gameObject()->AddComponent<Image>();
  image->SetColor(tint);
  // Pictures must not catch taps, which are meant for the dimming behind them.
  image->SetRaycastTarget(false);
  return image;
}

// Hidden pieces that the sparkle component flies or twinkles.
SparkleBurst* MakeSparkles(World& w, RectTransform* parent, const char* name, Vec2 pos, int count, const char* sprite,
                       float pieceSize, Color tint) {
  // The parent has no size and serves only as the point the pieces are centred on, so moving it
  // moves the whole burst.
  RectTransform* rt = Place(w, name, parent, kCentre, pos, {0, 0});
  auto* sparkles = rt->gameObject()->AddComponent<SparkleBurst>();
  for (int i = 0; i < count; ++i) {
    Image* piece = Picture(w, rt, "Piece", {pieceSize, pieceSize}, sprite, tint);
    piece->gameObject()->SetActive(false);
    sparkles->pieces.emplace_back(piece);
  }
  return sparkles;
}

GameObject* Build(World& w) {
  RectTransform* root = RectTransform::Create(w, "PopupProductEvolve");
  root->Stretch();
  auto* popup = root->gameObject()->AddComponent<PopupProductEvolve>();
  popup->canvasGroup = root->gameObject()->AddComponent<CanvasGroup>();
  // Must be in place before the product's looks are shown, since their sprites are drawn for the
  // world and not for the canvas.
  popup->spriteScale = EvolvePopupBuilder::kProductScale;

  // The game stops drawing behind the blur until the fade-out begins; the dimming swallows
  // every tap, so the show runs to its end.
  PopupKit::Backdrop backdrop = PopupKit::MakeBackdrop(w, root, 0.3f);
  popup->backdrop = backdrop.blur;
  popup->SetBackground(backdrop.dim);

  RectTransform* content = Place(w, "Content", root, kCentre, {0, 60}, {900, 1200});
  // Only this part counts as the content; the backdrop stays outside it as a sibling under the
  // root.
  popup->SetPopupContent(content->gameObject());

  // A point without size that everything on the stage is centred on. Later children draw over
  // earlier ones, so the order below matters: glows at the back, then the base, old and new looks,
  // and the shine cloud in front.
  RectTransform* stage = Place(w, "Stage", content, kCentre, {0, 60}, {0, 0});
  popup->glow1 = Picture(w, stage, "Glow1", {920, 920}, "ui/glow", {1, 0.85f, 0.35f, 1});
  popup->glow2 = Picture(w, stage, "Glow2", {700, 700}, "ui/glow", Color::White());
  popup->baseImage = Picture(w, stage, "Base", {360, 360}, nullptr, Color::White());
  popup->fromImage = Picture(w, stage, "From", {360, 360}, nullptr, Color::White());
  popup->toImage = Picture(w, stage, "To", {360, 360}, nullptr, Color::White());
  // Only the glows are switched off here; the three product images stay active.
  for (Image* glow : {popup->glow1.Get(), popup->glow2.Get()}) glow->gameObject()->SetActive(false);
  SparkleBurst* cloud = MakeSparkles(w, stage, "ShineCloud", {0, 0}, 12, "ui/glow", 120, Color::White());
  cloud->style = SparkleBurst::Style::Cloud;
  cloud->radius = 240;
  cloud->duration = 0.8f;
  popup->shineCloud = cloud;

  PopupKit::Ribbon(w, content, "EVOLUTION!")->SetAnchoredPosition({0, -20});

  RectTransform* row = Place(w, "Stars", content, {0.5f, 0}, {0, 110}, {900, kStarSize});
  auto* layout = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
  layout->SetSpacing(28);
  layout->SetChildAlignment(ChildAlignment::MiddleCenter);
  // The layout only positions the slots and leaves their size alone. Five slots take 5 * 130 + 4 *
  // 28 = 762 of the row's 900; a sixth would need 920 and stick out.
  layout->SetControlChildSize(false, false);
  layout->SetChildForceExpand(false, false);
  for (int i = 0; i < EvolvePopupBuilder::kStarSlots; ++i) {
    RectTransform* slot = Place(w, "Slot", row, kCentre, {0, 0}, {kStarSize, kStarSize});
    Image* empty = AddImage(slot, "ui/star_empty");
    empty->SetRaycastTarget(false);
    // baseStars and stars grow together, so the same index in both means the same slot. The filled
    // star is a child of the empty one and therefore covers it once active.
    popup->baseStars.emplace_back(empty);
    Image* star = Picture(w, slot, "Star", {kStarSize, kStarSize}, "ui/star_fill", Color::White());
    star->gameObject()->SetActive(false);
    popup->stars.emplace_back(star);
  }
  // Last, so the burst flies over the stars; the popup moves it onto the new one.
  popup->starParticle1 =
      MakeSparkles(w, content, "StarBurst", {0, 0}, 10, "ui/star_fill", 56, {1, 0.9f, 0.45f, 1});
  popup->starParticle1->radius = 220;
  popup->starParticle1->duration = 0.55f;
  return root->gameObject();
}

}  // namespace

ZarvoGames::Popup::PopupTemplate EvolvePopupBuilder::Template() {
  return ZarvoGames::Popup::PopupTemplate::Of<PopupProductEvolve>([] { return Build(World::Current()); });
}

void EvolvePopupBuilder::InitFor(ZarvoGames::Popup::PopupBase* popup, const std::string& from, const std::string& to,
                                 int tier, int thresholdCount) {
  // The cast gives null both for a null popup and for one of another type; either way the error is
  // logged and nothing is changed.
  auto* evolve = dynamic_cast<PopupProductEvolve*>(popup);
  if (!evolve) {
    Log::Error("EvolvePopupBuilder: the evolution template built no PopupProductEvolve");
    return;
  }
  // The sprites go in before Init, so that whatever Init sets off finds them there.
  evolve->SetSprites(from, to);
  evolve->Init(tier, thresholdCount);
}

}  // namespace pressmora
