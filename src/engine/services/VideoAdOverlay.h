// The full-screen overlay of the local video provider: a short looping clip (a coin bouncing
// under a spinning sunburst, gears turning, stars twinkling, on a bright gradient), a
// countdown to the reward, a progress bar and a close button. It draws over every other
// canvas and, while shown, its backdrop takes every touch, so nothing under it reacts.
// Built once, hidden, and kept across scene changes.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {

class Canvas;
class Image;
class Label;
class RectTransform;

class VideoAdOverlay : public Component {
 public:
  static constexpr int kSortOrder = 30000;
  // The close button's object name (scripts press it by name).
  static constexpr const char* kCloseButtonName = "VideoAdCloseButton";

  static VideoAdOverlay* Create(World& world);

  Event<>& OnCloseTapped() { return onClose_; }
  // A tap on the clip itself (an advertiser's link, as it were).
  Event<>& OnClipTapped() { return onClip_; }
  void Show(double lengthSeconds);
  void Hide();
  bool IsShown() const;
  // The countdown and the progress bar follow the seconds left.
  void SetRemaining(double seconds);
  int ShownSeconds() const { return shownSeconds_; }

  void Update() override;

 private:
  void Build();

  Event<> onClose_;
  Event<> onClip_;
  Ref<GameObject> content_;
  Ref<RectTransform> coin_, shadow_, rays_, gearLeft_, gearRight_;
  Ref<RectTransform> stars_[3];
  Ref<Image> progress_;
  Ref<Label> countdown_;
  double length_ = 1;
  double clock_ = 0;
  int shownSeconds_ = -1;
  char text_[32] = {};
};

}  // namespace engine
