/*
 * Builds and animates the full-screen picture that stands for a playing video. Create makes the
 * root and calls Build, which puts every visible part under content_; Show and Hide then only
 * switch content_ on and off. The owner passes the time left to SetRemaining, which drives the bar
 * and the countdown, while Update moves the decorations on its own clock_. Taps on the clip and
 * the close button are only passed on as events, so the owner decides when the video ends.
 */
#include "engine/services/VideoAdOverlay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/services/VerticalGradient.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

constexpr Color kSky{0.42f, 0.25f, 0.83f, 1};      // violet at the top
constexpr Color kSunset{1.0f, 0.48f, 0.33f, 1};    // warm coral at the bottom
constexpr Color kInk{0.29f, 0.16f, 0.42f, 1};      // dark purple text on the light panel
constexpr Color kGold{1.0f, 0.81f, 0.2f, 1};
constexpr float kCoinSize = 360;
constexpr float kBounce = 300;    // canvas units the coin rises
constexpr float kGround = -120;   // the coin's centre when it lands
constexpr float kBarWidth = 600;

// A rect of the given size whose pivot sits at pos from its anchor point in the parent.
RectTransform* Place(World& w, const char* name, RectTransform* parent, Vec2 anchor, Vec2 pos, Vec2 size) {
  RectTransform* rt = RectTransform::Create(w, name, parent);
  rt->SetAnchors(anchor, anchor);
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(pos);
  return rt;
}

Image* Picture(World& w, RectTransform* rt, const char* sprite, Color c = Color::White()) {
  Image* img = rt->gameObject()->AddComponent<Image>();
  img->SetSprite(w.Service<SpriteLibrary>().Get(sprite));
  img->SetColor(c);
  // Decorations let touches through to the backdrop, so a tap on the coin counts as a tap on the
  // clip. The close button turns this back on for its own image.
  img->SetRaycastTarget(false);
  return img;
}

Label* Text(RectTransform* rt, float size, Color c) {
  Label* l = rt->gameObject()->AddComponent<Label>();
  l->SetFontSize(size);
  l->SetColor(c);
  l->SetAlignment(TextAlign::Center, TextVAlign::Middle);
  l->SetBestFit(true);
  return l;
}

}  // namespace

VideoAdOverlay* VideoAdOverlay::Create(World& world) {
  RectTransform* root = RectTransform::Create(world, "VideoAdOverlay");
  // The root survives scene changes, so whoever created the overlay has to destroy it.
  world.Scenes().DontDestroyOnLoad(root->gameObject());
  root->gameObject()->AddComponent<Canvas>()->SetSortOrder(kSortOrder);
  VideoAdOverlay* overlay = root->gameObject()->AddComponent<VideoAdOverlay>();
  overlay->Build();
  return overlay;
}

void VideoAdOverlay::Build() {
  World& w = world();
  RectTransform* root = gameObject()->GetComponent<RectTransform>();
  RectTransform* content = RectTransform::Create(w, "VideoAdContent", root);
  content->Stretch();
  // The overlay component sits on the root, outside content_, so hiding the content does not
  // switch off the component itself.
  content_ = content->gameObject();

  // The backdrop is the touch blocker: a raycast target over the whole output.
  Image* back = content->gameObject()->AddComponent<Image>();
  back->SetRaycastTarget(true);
  // The bottom colour comes first: coral below, violet above.
  content->gameObject()->AddComponent<VerticalGradient>()->SetColors(kSunset, kSky);
  Button* clip = content->gameObject()->AddComponent<Button>();
  ColorBlock flat;
  flat.pressed = flat.disabled = Color::White();  // the clip does not darken under a finger
  clip->SetColors(flat);
  Listen(clip->OnClick(), [this] { onClip_.Raise(); });

  const Vec2 mid{0.5f, 0.5f};
  RectTransform* rays = Place(w, "Rays", content, mid, {0, 140}, {1300, 1300});
  Picture(w, rays, "engine/rays", {1, 0.93f, 0.7f, 0.45f});
  rays_ = rays;

  const Vec2 starAt[3] = {{-340, 420}, {330, 520}, {370, 40}};
  for (int i = 0; i < 3; ++i) {
    RectTransform* star = Place(w, "Star", content, mid, starAt[i], {110, 110});
    Picture(w, star, "engine/star");
    stars_[i] = star;
  }

  RectTransform* gearLeft = Place(w, "GearLeft", content, {0, 0}, {120, 330}, {300, 300});
  Picture(w, gearLeft, "engine/gear");
  gearLeft_ = gearLeft;
  RectTransform* gearRight = Place(w, "GearRight", content, {1, 0}, {-150, 430}, {220, 220});
  Picture(w, gearRight, "engine/gear");
  gearRight_ = gearRight;

  // Centred at -120 - 180 = -300, the coin's lower edge when it lands.
  RectTransform* shadow = Place(w, "Shadow", content, mid, {0, kGround - kCoinSize * 0.5f}, {300, 80});
  Picture(w, shadow, "engine/dot", {0.25f, 0.08f, 0.3f, 0.45f});
  shadow_ = shadow;
  RectTransform* coin = Place(w, "Coin", content, mid, {0, kGround}, {kCoinSize, kCoinSize});
  Picture(w, coin, "engine/coin");
  coin_ = coin;

  RectTransform* caption = Place(w, "Caption", content, {0.5f, 0}, {0, 640}, {900, 110});
  Label* captionText = Text(caption, 64, Color::White());
  captionText->SetText("Watch to the end for your reward!");
  captionText->SetOutline(5, kInk);
  captionText->SetWrap(true);

  const Vec2 top{0.5f, 1};
  RectTransform* panel = Place(w, "CountdownPanel", content, top, {0, -170}, {660, 150});
  Image* panelImage = Picture(w, panel, "engine/panel");
  panelImage->SetType(Image::Type::Sliced);
  RectTransform* count = Place(w, "Countdown", panel, mid, {0, 4}, {600, 110});
  countdown_ = Text(count, 68, kInk);

  // The back is 40 units wider than the bar, which leaves a 20 unit rim at each end.
  RectTransform* barBack = Place(w, "ProgressBack", content, top, {0, -300}, {kBarWidth + 40, 64});
  Image* barBackImage = Picture(w, barBack, "engine/panel", kInk.WithAlpha(0.8f));
  barBackImage->SetType(Image::Type::Sliced);
  barBackImage->SetPixelsPerUnitMultiplier(2.5f);
  RectTransform* bar = Place(w, "Progress", barBack, mid, {0, 2}, {kBarWidth, 26});
  Image* barImage = bar->gameObject()->AddComponent<Image>();
  barImage->SetColor(kGold);
  barImage->SetRaycastTarget(false);
  barImage->SetType(Image::Type::Filled);
  barImage->SetFillMethod(Image::FillMethod::Horizontal);
  barImage->SetFillOrigin(0);
  barImage->SetFillAmount(0);
  progress_ = barImage;

  RectTransform* close = Place(w, kCloseButtonName, content, {1, 1}, {-110, -170}, {128, 136});
  Image* closeImage = Picture(w, close, "engine/close_round");
  closeImage->SetRaycastTarget(true);
  Button* button = close->gameObject()->AddComponent<Button>();
  button->SetPressScale(0.92f);
  Listen(button->OnClick(), [this] { onClose_.Raise(); });

  // Starts hidden; Show switches it on.
  content_->SetActive(false);
}

void VideoAdOverlay::Show(double lengthSeconds) {
  // Kept above zero because SetRemaining divides by it.
  length_ = std::max(lengthSeconds, 0.001);
  clock_ = 0;
  // No countdown value is negative, so the SetRemaining call below always writes the text, even if
  // the last video ended on the same number.
  shownSeconds_ = -1;
  if (content_) content_->SetActive(true);
  SetRemaining(lengthSeconds);
}

void VideoAdOverlay::Hide() {
  if (content_) content_->SetActive(false);
}

bool VideoAdOverlay::IsShown() const { return content_ && content_->IsActiveSelf(); }

void VideoAdOverlay::SetRemaining(double seconds) {
  seconds = std::clamp(seconds, 0.0, length_);
  // With 2 s left of 5 the bar is filled to 0.6.
  if (progress_) progress_->SetFillAmount(static_cast<float>(1.0 - seconds / length_));
  // Rounds up, so 4.2 s reads as 5 and 0 appears only at the end. The small offset keeps a
  // rounding error just above 4 from reading as 5.
  const int whole = static_cast<int>(std::ceil(seconds - 1e-6));
  // The text is rewritten only when the whole second changes, not every frame.
  if (whole == shownSeconds_ || !countdown_) return;
  shownSeconds_ = whole;
  std::snprintf(text_, sizeof text_, "Reward in %d", whole);
  countdown_->SetText(text_);
}

void VideoAdOverlay::Update() {
  if (!IsShown()) return;
  // Unscaled time keeps the animation moving while the game clock is paused.
  clock_ += world().GetTime().unscaledDeltaTime;
  const float t = static_cast<float>(clock_);

  // One hop a second: a parabola, squashed wide for a moment on landing, the coin turning
  // about its upright axis as it flies.
  const float u = t - std::floor(t);
  // u runs from 0 to 1 within each second: the height is 0 at u = 0, 225 at 0.25 and 300 at 0.5,
  // then falls the same way.
  const float height = kBounce * (1 - (2 * u - 1) * (2 * u - 1));
  // 1 on the ground and 0 at the top of the hop. The fourth power below confines the squash to the
  // landing: 0.22 on the ground, but under 0.001 at height 225.
  const float near = 1 - height / kBounce;
  const float squash = 0.22f * near * near * near * near;
  // The turn is faked by narrowing the coin. The floor of 0.35 keeps it from vanishing edge on: at
  // t = 0.4 the cosine is about 0.06, so 0.35 is used.
  const float turn = std::max(0.35f, std::fabs(std::cos(t * kPi * 1.2f)));
  if (coin_) {
    coin_->SetAnchoredPosition({0, kGround + height});
    // On landing the height shrinks to 0.78 while the width grows by 1.22, times the turn.
    coin_->transform()->SetLocalScale({(1 + squash) * turn, 1 - squash, 1});
  }
  if (shadow_) {
    // Full size under a landed coin, 0.55 at the top of the hop.
    const float s = 1 - 0.45f * height / kBounce;
    shadow_->transform()->SetLocalScale({s, s, 1});
  }
  if (rays_) rays_->transform()->SetRotation(t * 18);
  if (gearLeft_) gearLeft_->transform()->SetRotation(t * 50);
  // Turns against the left gear, and faster because it is smaller: 220 * 68 is close to 300 * 50,
  // so the rims move at nearly the same speed.
  if (gearRight_) gearRight_->transform()->SetRotation(-t * 68 + 15);
  for (int i = 0; i < 3; ++i) {
    if (!stars_[i]) continue;
    // The scale swings between 0.6 and 1.1. The 2.1 radian step sets the three stars about a third
    // of a cycle apart, so they do not pulse together.
    const float s = 0.85f + 0.25f * std::sin(t * 4.0f + i * 2.1f);
    stars_[i]->transform()->SetLocalScale({s, s, 1});
    stars_[i]->transform()->SetRotation(std::sin(t * 2.0f + i) * 12);
  }
}

}  // namespace engine
