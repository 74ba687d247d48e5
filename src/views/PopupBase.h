// Base of every modal window: opens with a scale tween of its content and a fade of its
// dimming background, closes on a background tap (unless full screen) or after a delay, and
// returns any pooled effects parented inside it before it is destroyed.
#pragma once
#include "common/ZGBehaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace ZarvoGames::Popup {

class PopupBase : public ZGBehaviour {
 public:
  static constexpr float kStartScale = 0.001f;
  static constexpr float kFullScreenStartScale = 1.2f;
  static constexpr float kFadeDuration = 0.2f;

  // Raised once when the popup closes, before its object is destroyed.
  engine::Event<PopupBase*> OnClose;
  // Raised when the opening animation has finished (at once for an instant show).
  engine::Event<PopupBase*> OnShowComplete;

  virtual void Close(float delay);
  virtual void Show(float animationDuration);
  virtual void ShowInstantly();
  // Empty: a hook for popups that set themselves up when they first run.
  virtual void OnPreInit() {}

  void OnBackgroundTap() { Close(0); }

  // Scene set-up.
  void SetBackground(engine::Image* image) { background = image; }
  void SetBackgroundButton(engine::Button* button) { backgroundButton = button; }
  void SetPopupContent(engine::GameObject* content) { popupContent = content; }
  void SetFullScreen(bool on) { isFullScreen = on; }
  bool IsFullScreen() const { return isFullScreen; }
  engine::GameObject* GetPopupContent() { return Content(); }
  bool IsClosed() const { return closed_; }

  void OnEnable() override;
  void Start() override;

 protected:
  virtual void OnFadeUpdate(float newAlpha);
  virtual void OnShowCompleted();

  engine::Ref<engine::Image> background;
  engine::Ref<engine::Button> backgroundButton;
  engine::Ref<engine::GameObject> popupContent;

 private:
  engine::GameObject* Content();
  engine::Routine CloseAfter(float delay);
  void ReturnPooledChildren();

  bool isFullScreen = false;
  bool shown_ = false;   // Show or ShowInstantly ran before the first frame
  bool closed_ = false;  // OnClose is raised once, even if Close re-enters from a listener
  float pendingCloseDelay_ = 0;  // a delayed close asked for before the popup was shown
};

}  // namespace ZarvoGames::Popup
