/*
 * Covers the game with a plain backdrop, then turns its cameras off. OnEnable hides the image and
 * starts Capture, which shows it after a short wait and disables the cameras after another.
 * OnDisable cancels a Capture still under way and enables the cameras, whichever step it had
 * reached.
 */
#include "ui/BlurOnce.h"

#include <algorithm>

namespace ZarvoGames::Popup {

void BlurOnce::OnEnable() {
  if (image) image->SetEnabled(false);
  capture_ = StartRoutine(Capture());
}

void BlurOnce::OnDisable() {
  if (capture_) StopRoutine(capture_);
  capture_ = 0;
  for (const auto& ref : cameraList)
    if (engine::Camera* c = ref.Get()) c->SetEnabled(true);
}

engine::Routine BlurOnce::Capture() {
  co_await engine::WaitForSeconds(kCaptureDelay);
  co_await engine::WaitForEndOfFrame();
  // Lowest depth first, the order the cameras would be drawn into the snapshot.
  std::stable_sort(cameraList.begin(), cameraList.end(), [](const auto& a, const auto& b) {
    const int da = a ? a->GetDepth() : 0, db = b ? b->GetDepth() : 0;
    return da < db;
  });
  if (image) {
    image->SetColor(backdropColor);
    image->SetEnabled(true);
  }
  // The cameras stay on until the image has been up for waitTime, so the game does not vanish
  // before its cover appears.
  co_await engine::WaitForSeconds(waitTime);
  for (const auto& ref : cameraList)
    if (engine::Camera* c = ref.Get()) c->SetEnabled(false);
  capture_ = 0;
}

}  // namespace ZarvoGames::Popup
