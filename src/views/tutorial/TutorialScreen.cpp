/*
 * Plays the entrance and exit of a tutorial screen in its character or panel form. Awake records
 * the laid-out positions and the background colour, which Show uses as the state to arrive at.
 * Show puts the parts at their entrance points and tweens them in; Hide starts HideRoutine, which
 * tweens them back and finally deactivates the object. The tweens share one tag as their id, so
 * either direction can cancel what the other left running.
 */
#include "views/tutorial/TutorialScreen.h"

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "simulation/sound/SoundManager.h"

namespace ZarvoGames::Tutorial {

using engine::Ease;
using engine::Ref;
using engine::RectTransform;
using engine::Vec2;

namespace {

// The start position is applied at once, not when the tween begins, so a delayed move already
// shows its starting point. The Ref in the callbacks lets the rectangle be destroyed in mid-move.
engine::Tween MoveTo(RectTransform* rt, Vec2 from, Vec2 to, float duration) {
  Ref<RectTransform> target = rt;
  rt->SetAnchoredPosition(from);
  return engine::Tweener::Current()
      .To([target] { return target ? target->GetAnchoredPosition() : Vec2{}; },
          [target](Vec2 p) {
            if (RectTransform* r = target.Get()) r->SetAnchoredPosition(p);
          },
          to, duration)
      .SetTarget(rt->gameObject());
}

}  // namespace

void TutorialScreen::Awake() {
  // The object's address makes the id differ between live screens, so killing by tag leaves
  // another screen's tweens alone.
  tag = "TutorialScreen" + std::to_string(reinterpret_cast<std::uintptr_t>(gameObject()));
  // The panel decides the form: when both popup and theGirl are set, the screen counts as panel
  // only and the character's position is not recorded.
  if (RectTransform* p = popup.Get()) {
    popupOnly = true;
    popupInitialPos = p->GetAnchoredPosition();
  } else if (RectTransform* girl = theGirl.Get()) {
    girlInitialPos = girl->GetAnchoredPosition();
  }
  if (engine::Image* bg = bgWithAlpha.Get()) initialBgColor = bg->GetColor();
}

float TutorialScreen::BackgroundAlpha() const {
  const engine::Image* bg = bgWithAlpha.Get();
  return bg ? bg->GetColor().a : 0;
}

void TutorialScreen::SetBackgroundAlpha(float alpha) {
  if (engine::Image* bg = bgWithAlpha.Get()) {
    engine::Color c = bg->GetColor();
    c.a = alpha;
    bg->SetColor(c);
  }
}

float TutorialScreen::Show(bool withBg) {
  withBackground = withBg;
  gameObject()->SetActive(true);  // the first show also wakes the screen, which notes its layout
  ShowExtras(true);
  if (engine::Image* bg = bgWithAlpha.Get()) bg->SetColor(initialBgColor);
  engine::Tweener& tweens = engine::Tweener::Current();
  // Also stops an exit in progress, whose completion would deactivate the screen that is being
  // shown.
  tweens.Kill(tag);

  if (!popupOnly) {
    RectTransform* girl = theGirl.Get();
    const RectTransform* entrance = theGirlEntrancePosition.Get();
    if (girl && entrance)
      MoveTo(girl, entrance->GetAnchoredPosition(), girlInitialPos, girlAppearTime)
          .SetEase(Ease::InSine)
          .SetUpdate(true)
          .SetId(tag);
    if (RectTransform* bubble = speechContainer.Get()) {
      // From() makes the tween run from 0 up to the scale it finds, so the scale is restored
      // first; an earlier exit leaves it at 0, and the bubble would then never grow.
      bubble->transform()->SetLocalScale({1, 1, 1});
      tweens.DOScale(bubble->transform(), 0.0f, bubbleAppearTime)
          .From()
          .SetDelay(girlAppearTime)
          .SetEase(Ease::OutBack)
          .SetUpdate(true)
          .SetId(tag);
    }
    // The pop comes with the bubble, on game time.
    tweens.To([] { return 0.0f; }, [](float) {}, 1.0f, 0.0f)
        .SetDelay(girlAppearTime)
        .SetId(tag)
        .SetTarget(gameObject())
        .OnComplete([self = Ref<TutorialScreen>(this)] {
          if (TutorialScreen* s = self.Get()) s->PlayPopSound();
        });
  } else {
    RectTransform* panel = popup.Get();
    const RectTransform* entrance = popupEntrancePosition.Get();
    if (panel && entrance)
      MoveTo(panel, entrance->GetAnchoredPosition(), popupInitialPos, popupAppearTime)
          .SetEase(Ease::OutBack)
          .SetUpdate(true)
          .SetId(tag);
    // The panel starts moving without a delay, so its sound does not wait either.
    PlayPopSound();
  }

  if (engine::Image* bg = bgWithAlpha.Get()) {
    bg->gameObject()->SetActive(true);
    // The fade starts from transparent. Without a background it runs from 0 to 0, so the image is
    // active but stays invisible.
    SetBackgroundAlpha(0);
    Ref<TutorialScreen> self = this;
    tweens.To([self] { return self ? self->BackgroundAlpha() : 0.0f; },
              [self](float a) {
                if (TutorialScreen* s = self.Get()) s->SetBackgroundAlpha(a);
              },
              withBackground ? kBackgroundAlpha : 0.0f, bgAppearTime)
        .SetEase(Ease::Linear)
        .SetUpdate(true)
        .SetId(tag)
        .SetTarget(bg->gameObject());
  }
  // With the default times this is 0.5 + 0.2 = 0.7 s, and the panel form returns the same sum.
  return girlAppearTime + bubbleAppearTime;
}

float TutorialScreen::Hide() {
  // An inactive screen starts no routine, yet the caller still gets the full duration, 0.5 + 0.2 +
  // 0.5 = 1.2 s by default.
  if (gameObject()->IsActiveInHierarchy()) StartRoutine(HideRoutine());
  return girlAppearTime + bubbleAppearTime + bgAppearTime;
}

engine::Routine TutorialScreen::HideRoutine() {
  engine::Tweener& tweens = engine::Tweener::Current();
  // Done before the wait, so an unfinished entrance freezes at once.
  tweens.Kill(tag);
  co_await engine::WaitForSeconds(0.05f);
  ShowExtras(false);
  float bgDelay = 0;
  if (!popupOnly) {
    if (RectTransform* bubble = speechContainer.Get())
      tweens.DOScale(bubble->transform(), 0.0f, bubbleAppearTime).SetEase(Ease::InBack).SetId(tag);
    // The character leaves from her current position, not from girlInitialPos, so an interrupted
    // entrance does not make her jump. Her move waits until the bubble has shrunk.
    RectTransform* girl = theGirl.Get();
    const RectTransform* entrance = theGirlEntrancePosition.Get();
    if (girl && entrance)
      MoveTo(girl, girl->GetAnchoredPosition(), entrance->GetAnchoredPosition(), girlAppearTime)
          .SetDelay(bubbleAppearTime)
          .SetEase(Ease::InSine)
          .SetId(tag);
    // The background starts to fade only when the bubble and the character are gone, after 0.7 s
    // by default. In the panel form the delay stays 0 and it fades along with the panel.
    bgDelay = girlAppearTime + bubbleAppearTime;
  } else if (RectTransform* panel = popup.Get()) {
    const RectTransform* entrance = popupEntrancePosition.Get();
    if (entrance)
      MoveTo(panel, panel->GetAnchoredPosition(), entrance->GetAnchoredPosition(), popupAppearTime)
          .SetEase(Ease::InBack)
          .SetId(tag);
  }
  // The fade-out starts from the full dimming, whatever alpha an interrupted entrance had reached.
  SetBackgroundAlpha(withBackground ? kBackgroundAlpha : 0.0f);
  Ref<TutorialScreen> self = this;
  // This tween also ends the exit, so it runs even without a background image: the alpha then
  // reads as 0, the writes do nothing, and the completion still deactivates the screen.
  tweens.To([self] { return self ? self->BackgroundAlpha() : 0.0f; },
            [self](float a) {
              if (TutorialScreen* s = self.Get()) s->SetBackgroundAlpha(a);
            },
            0.0f, bgAppearTime)
      .SetDelay(bgDelay)
      .SetEase(Ease::Linear)
      .SetId(tag)
      .SetTarget(gameObject())
      .OnComplete([self] {
        TutorialScreen* s = self.Get();
        if (!s) return;
        if (engine::Image* bg = s->bgWithAlpha.Get()) bg->gameObject()->SetActive(false);
        s->gameObject()->SetActive(false);
      });
}

void TutorialScreen::ShowExtras(bool val) {
  for (const Ref<engine::GameObject>& ref : extraObjects)
    if (engine::GameObject* go = ref.Get()) go->SetActive(val);
}

void TutorialScreen::PlayPopSound() { SoundManager::PlaySound(AudioTypes::Popup, 1.0f); }

}  // namespace ZarvoGames::Tutorial
