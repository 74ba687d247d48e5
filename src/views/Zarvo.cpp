/*
 * Flies one pooled piece to its target in one of two ways. The distorted flight is a routine that
 * steers anew each frame while a second routine fades the sideways push; the two-step flight is a
 * chain of tweens. Both end in Reach, which reports the value, shrinks the piece and deactivates
 * it. Settings, target, value and listeners must be in place before a flight starts, and CleanUp
 * readies the piece for its next use.
 */
#include "views/Zarvo.h"

#include <algorithm>
#include <cmath>

#include "common/TimeManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/system/Random.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace ZarvoGames::ZarvoFlow {

namespace {
constexpr float kFrameStep = 1.0f / 60.0f;  // the homing flight moves a fixed step per frame
constexpr float kSlowDownDistance = 100;    // closer than this the piece slows down
constexpr engine::Vec3 kZero{0, 0, 0};
}  // namespace

engine::Template Zarvo::MakeTemplate(const char* name) {
  // The lambda keeps only the pointer, so the name must outlive the template, as a string literal
  // does.
  return [name] {
    engine::RectTransform* rt = engine::RectTransform::Create(engine::World::Current(), name);
    rt->SetSizeDelta({90, 90});
    auto* image = rt->gameObject()->AddComponent<engine::Image>();
    image->SetRaycastTarget(false);  // pieces fly over buttons without blocking them
    rt->gameObject()->AddComponent<Zarvo>();
    return rt->gameObject();
  };
}

void Zarvo::SetSprite(const engine::Sprite* sprite, bool nativeSize) {
  engine::Image* img = image();
  if (!img) return;
  img->SetSprite(sprite);
  if (nativeSize && sprite) img->SetNativeSize();
}

void Zarvo::StartDistortedMovement() { StartRoutine(DistortedMovement()); }

engine::Routine Zarvo::DistortedMovement() {
  engine::Transform* t = transform();
  t->SetLocalScale(kZero);
  co_await engine::WaitForSeconds(distortedMovementSettings.Delay);
  t->SetLocalScale(kZero);
  engine::Tweener::Current().DOScale(t, 1.0f, kAppearTime).SetEase(engine::Ease::InSine);
  // Runs alongside the loop below and shares distortedMovementSettings with it, so each frame
  // steers with the magnitude faded so far.
  StartRoutine(FadeDistortion());
  for (;;) {
    const engine::Vec3 at = t->GetLocalPosition();
    const engine::Vec2 d = moveTarget - at.xy();
    const float squared = d.x * d.x + d.y * d.y;
    // Leaving here within 3 units also keeps length above zero for the division below.
    if (squared <= kArriveDistance * kArriveDistance) break;
    const DistortedMovementSettings& s = distortedMovementSettings;
    const float length = std::sqrt(squared);
    // A unit vector to the target plus a constant sideways push, so the path bends and straightens
    // as the magnitude fades. At 50 units the slow-down factor is 0.5: with Speed 600 and no
    // distortion the step is 600 x 0.5 / 60 = 5 units.
    const engine::Vec2 heading = d / length + s.DistortionDirection.Normalized() * s.DistortionMagnitude;
    const engine::Vec2 step = heading * (s.Speed * std::min(length / kSlowDownDistance, 1.0f) * kFrameStep);
    t->SetLocalPosition({at.x + step.x, at.y + step.y, at.z});
    co_await engine::NextFrame{};
  }
  Reach();
}

engine::Routine Zarvo::FadeDistortion() {
  DistortedMovementSettings& s = distortedMovementSettings;
  // A fade time of 0.1 s or less means no fade, and the magnitude stays as set.
  if (s.DistortionFadeTime <= 0.1f) co_return;
  // The fade overwrites the setting itself and leaves it at 0, so the magnitude must be set again
  // before each flight.
  const float start = s.DistortionMagnitude;
  for (float timer = 0; timer < s.DistortionFadeTime; timer += TimeManager::DeltaTime()) {
    s.DistortionMagnitude = engine::Mathf::Lerp(start, 0, timer / s.DistortionFadeTime);
    co_await engine::NextFrame{};
  }
  s.DistortionMagnitude = 0;
}

void Zarvo::StartTwoStepMovement() {
  const TwoStepMovementSettings& s = twoStepMovementSettings;
  engine::Transform* t = transform();
  const engine::Vec3 from = t->GetLocalPosition();
  // Despite their names, the two speeds bound a distance in local units; SpreadTime alone sets how
  // long it takes.
  const float distance = engine::Random::Current().Range(s.SpreadMinSpeed, s.SpreadMaxSpeed);
  const engine::Vec2 spread = s.SpreadDirection.Normalized() * distance;
  engine::Tweener& tweens = engine::Tweener::Current();
  tweens.DOLocalMove(t, {from.x + spread.x, from.y + spread.y, from.z}, s.SpreadTime)
      .SetDelay(s.Delay)
      .SetEase(s.SpreadEaseType)
      .OnComplete([this] {
        // Runs when the spread is over and reads moveTarget only then, so a target changed during
        // the spread still counts. The piece keeps its own z.
        engine::Transform* self = transform();
        const engine::Vec3 to{moveTarget.x, moveTarget.y, self->GetLocalPosition().z};
        engine::Tweener::Current()
            .DOLocalMove(self, to, twoStepMovementSettings.MoveTime)
            .SetEase(twoStepMovementSettings.MoveEaseType)
            .OnComplete([this] { Reach(); });
      });
  // Hidden at once, so the piece does not show at the source while its delay runs; it then grows
  // in step with the spread.
  t->SetLocalScale(kZero);
  tweens.DOScale(t, 1.0f, s.SpreadTime).SetDelay(s.Delay).SetEase(s.SpreadEaseType);
}

void Zarvo::Reach() {
  // Raised on landing, before the shrink, so listeners hear the value 0.2 s before the piece is
  // given back.
  OnZarvoReach.Raise(zarvoValue);
  engine::Tweener& tweens = engine::Tweener::Current();
  tweens.KillTarget(gameObject());  // a piece that lands fast may still be growing
  tweens
      .DOScale(transform(), 0.0f, kFadeOutTime)
      .SetEase(engine::Ease::OutSine)
      .OnComplete([this] { Deactivate(); });
}

void Zarvo::CleanUp() {
  engine::Tweener::Current().KillTarget(gameObject());
  transform()->SetLocalScale(engine::Vec3::One());
  // A reused piece gets a new listener for each flight; an old one left here would report the next
  // landing as well.
  OnZarvoReach.RemoveAll();
}

}  // namespace ZarvoGames::ZarvoFlow
