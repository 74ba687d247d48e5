/*
 * Freezes the game into a blurred picture behind a popup, then turns its cameras off. Capture
 * waits for the end of a frame, sorts the cameras and lets ShowSnapshot draw, blur and assign the
 * picture; if that fails, a plain colour takes its place. The cameras go off only after the image
 * is up, and OnDisable enables them again even if Capture was cut short.
 */
#include "views/BlurOnce.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/render/Blur.h"
#include "engine/render/Graphics.h"
#include "engine/render/SpriteLibrary.h"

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
  // Lowest depth first, the order the cameras are drawn into the snapshot.
  std::stable_sort(cameraList.begin(), cameraList.end(), [](const auto& a, const auto& b) {
    // An empty reference counts as depth 0, so it can be sorted without being followed.
    const int da = a ? a->GetDepth() : 0, db = b ? b->GetDepth() : 0;
    return da < db;
  });
  if (image) {
    if (!ShowSnapshot()) {
      // Drops a snapshot left from an earlier opening, which would otherwise show through in the
      // backdrop's colour.
      image->SetSprite(nullptr);
      image->SetColor(backdropColor);
    }
    image->SetEnabled(true);
  }
  co_await engine::WaitForSeconds(waitTime);
  for (const auto& ref : cameraList)
    if (engine::Camera* c = ref.Get()) c->SetEnabled(false);
  capture_ = 0;
}

bool BlurOnce::ShowSnapshot() {
  engine::Graphics* graphics = world().FindService<engine::Graphics>();
  if (!graphics || !graphics->IsReady()) return false;
  std::vector<const engine::CameraSource*> cameras;
  cameras.reserve(cameraList.size());
  for (const auto& ref : cameraList)
    if (const engine::Camera* c = ref.Get()) cameras.push_back(c);
  engine::SurfacePtr shot = graphics->CaptureWorld(cameras, kCaptureScale);
  if (!shot) return false;
  // The radius follows the snapshot's height: at 0.01, 540 rows give 5.4, rounded to 5. For 40
  // rows 0.4 would round to 0, so it is raised to 1.
  const int radius = std::max(1, static_cast<int>(std::lround(blurRadius * static_cast<float>(shot->h))));
  engine::BoxBlur(*shot, radius);
  const engine::Sprite* sprite = world().Service<engine::SpriteLibrary>().CreateSprite(kSnapshotSprite, shot.get());
  if (!sprite) return false;
  image->SetSprite(sprite);
  image->SetDirty();  // the same sprite may now hold a new texture
  image->SetColor(snapshotTint);
  return true;
}

}  // namespace ZarvoGames::Popup
