/*
 * Supplies the parts that popups share: a full-screen backdrop, a content box, a title ribbon and
 * a turning glow. MakeFrameOf builds the tree and returns pointers to its parts in a Frame; Attach
 * then passes these to the popup, and RootObject gives the object to return from a factory.
 * Children are created from back to front, so the order of creation matters.
 */
#include "scenes/PopupKit.h"

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "scenes/UiKit.h"
#include "views/BlurOnce.h"
#include "views/PopupBase.h"

namespace pressmora::PopupKit {

using namespace engine;
using namespace UiKit;

Backdrop MakeBackdrop(World& w, RectTransform* root, float dimAlpha) {
  RectTransform* snapshot = Fill(w, "Blur", root);
  auto* blur = snapshot->gameObject()->AddComponent<ZarvoGames::Popup::BlurOnce>();
  blur->image = snapshot->gameObject()->AddComponent<Image>();
  blur->image->SetRaycastTarget(false);
  // Without a main camera the list stays empty, but the backdrop and its dim layer are still
  // built.
  if (Camera* main = Camera::Main()) blur->cameraList.push_back(main);
  Image* dim = Fill(w, "Background", root)->gameObject()->AddComponent<Image>();
  dim->SetColor({0.04f, 0.05f, 0.1f, dimAlpha});
  return {blur, dim};
}

Frame MakeFrameOf(World& w, const std::string& name, Vec2 contentSize, bool blurGame, bool closesOnTap, float dimAlpha) {
  RectTransform* root = RectTransform::Create(w, name);
  root->Stretch();
  Image* dim = nullptr;
  if (blurGame) {
    dim = MakeBackdrop(w, root, dimAlpha).dim;
  } else {
    dim = Fill(w, "Background", root)->gameObject()->AddComponent<Image>();
    dim->SetColor({0.04f, 0.05f, 0.1f, dimAlpha});
  }
  Button* tap = nullptr;
  if (closesOnTap) {
    tap = dim->gameObject()->AddComponent<Button>();
    // The button covers the whole screen, so a press scale of 1 keeps the dim layer from shrinking
    // when touched.
    tap->SetPressScale(1);
  }
  RectTransform* content = Place(w, "Content", root, {0.5f, 0.5f}, {0, 40}, contentSize);
  return {root, content, dim, tap};
}

void Attach(ZarvoGames::Popup::PopupBase* popup, const Frame& f) {
  popup->SetBackground(f.dim);
  // The tap button is null when the frame was made without closesOnTap.
  if (f.backdropTap) popup->SetBackgroundButton(f.backdropTap);
  popup->SetPopupContent(f.content->gameObject());
}

GameObject* RootObject(const Frame& f) { return f.root->gameObject(); }

RectTransform* Ribbon(World& w, RectTransform* parent, std::string_view title) {
  RectTransform* r = Place(w, "Title", parent, {0.5f, 1}, {0, 70}, {720, 150});
  AddImage(r, "ui/ribbon_title");
  AddLabel(Fill(w, "Label", r, 40, 34, 40, 10), title, 72);
  return r;
}

RectTransform* Glow(World& w, RectTransform* parent, Vec2 pos, float size) {
  RectTransform* g = Place(w, "Glow", parent, {0.5f, 1}, pos, {size, size});
  // Rotation goes around the pivot, so it must be the centre; otherwise the glow would swing
  // around its edge. One full turn takes 12 seconds, at even speed so that the loops join
  // smoothly.
  g->SetPivot({0.5f, 0.5f});
  AddImage(g, "ui/glow")->SetColor({1, 0.92f, 0.55f, 0.9f});
  w.Service<Tweener>()
      .DOLocalRotate(g->transform(), {0, 0, -360}, 12, RotateMode::FastBeyond360)
      .SetEase(Ease::Linear)
      .SetLoops(-1)
      .SetTarget(g->gameObject());
  return g;
}

}  // namespace pressmora::PopupKit
