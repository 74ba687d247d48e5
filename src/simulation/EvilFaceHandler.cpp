/*
 * Runs two separate animations on one face. The routine begun in Start repeats a pause, a new
 * random look, a fade in, a hold and a fade out, while Update derives the mouth's vertical scale
 * from game time alone. currentAlpha carries the opacity drawn in Randomise to both fades.
 */
#include "simulation/EvilFaceHandler.h"

#include <algorithm>
#include <cmath>

#include "common/EaseFunctionHelper.h"
#include "common/TimeManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/system/Random.h"

namespace ZarvoGames {

float EvilFaceHandler::MouthScaleAt(const EvilFaceSettings& s, double t) {
  const double p = s.MouthPeriod();
  // Without a period the mouth stays at rest, which also avoids a division by zero.
  if (p <= 0) return 1;
  // Ping-pong over 0..p: opens over one period, closes over the next.
  double folded = std::fmod(std::max(t, 0.0), 2 * p);
  // With the default settings p is 2/3 s: at t = 2/3 the mouth is fully open at 1.2, and t = 1
  // folds back to 1/3, half way through closing.
  if (folded > p) folded = 2 * p - folded;
  const float e = EaseFunctionHelper::EaseInOutSine(static_cast<float>(folded / p));
  return 1 + (s.MouthScaleMax - 1) * e;
}

void EvilFaceHandler::Start() {
  // The loop opens with a pause, so the face must be hidden before it.
  SetAlpha(0);
  if (!settings) {
    engine::Log::Error("EvilFaceHandler on %s: no settings; the face stays hidden", gameObject()->GetName().c_str());
    return;
  }
  // The routine and its helpers use settings unchecked, which holds because they are reached from
  // here alone.
  StartRoutine(AppearanceLoop());
}

void EvilFaceHandler::Update() {
  engine::SpriteRenderer* m = mouth.Get();
  if (!settings || !m) return;
  engine::Transform* t = m->transform();
  const engine::Vec3 scale = t->GetLocalScale();
  t->SetLocalScale({scale.x, MouthScaleAt(*settings, engine::Time::GameTime()), scale.z});
}

engine::Routine EvilFaceHandler::AppearanceLoop() {
  for (;;) {
    co_await engine::WaitForSeconds(engine::Random::Current().Range(settings->WaitTimeMin, settings->WaitTimeMax));
    Randomise();
    co_await FadeIn();
    co_await engine::WaitForSeconds(settings->WaitBetweenFades);
    co_await FadeOut();
  }
}

void EvilFaceHandler::Randomise() {
  engine::Random& random = engine::Random::Current();
  const EvilFaceSettings& s = *settings;
  if (!s.Eyes.empty()) {
    const size_t i = static_cast<size_t>(random.Range(0, static_cast<int>(s.Eyes.size())));
    if (engine::SpriteRenderer* e = eye.Get()) e->SetSprite(s.Eyes[i]);
    // The index is drawn from Eyes, so it has to be checked against Mouths separately.
    if (i < s.Mouths.size()) {
      if (engine::SpriteRenderer* m = mouth.Get()) m->SetSprite(s.Mouths[i]);
    } else {
      engine::Log::Error("EvilFaceSettings: fewer Mouths than Eyes; mouth %zu kept", i);
    }
  }
  // Tilt and size go on the face's own transform, so eyes and mouth take them together.
  transform()->SetLocalEulerAngles({0, 0, random.Range(-s.RotationRange, s.RotationRange)});
  const float g = random.Range(s.GeneralScaleMin, s.GeneralScaleMax);
  transform()->SetLocalScale({g, g, g});
  if (engine::SpriteRenderer* e = eye.Get()) e->transform()->SetLocalScale(engine::Vec3::One());
  if (engine::SpriteRenderer* m = mouth.Get()) m->transform()->SetLocalScale(engine::Vec3::One());
  currentAlpha = random.Range(s.MinAlpha, s.MaxAlpha);
}

// The eased ratio is held at 1 so the last step lands on the full opacity, not past its peak.
engine::Routine EvilFaceHandler::FadeIn() {
  const float duration = settings->FadeInTime;
  // A duration of zero skips the loop and its division; the line after it still sets the final
  // opacity.
  for (float timer = 0; timer < duration;) {
    timer += TimeManager::DeltaTime();
    SetAlpha(currentAlpha * EaseFunctionHelper::EaseInOutSine(std::min(timer / duration, 1.0f)));
    co_await engine::NextFrame();
  }
  SetAlpha(currentAlpha);
}

engine::Routine EvilFaceHandler::FadeOut() {
  const float duration = settings->FadeOutTime;
  // Starts from the opacity FadeIn ended on, so there is no jump: half way through, half of
  // currentAlpha is left.
  for (float timer = 0; timer < duration;) {
    timer += TimeManager::DeltaTime();
    SetAlpha(currentAlpha * (1 - EaseFunctionHelper::EaseInOutSine(std::min(timer / duration, 1.0f))));
    co_await engine::NextFrame();
  }
  SetAlpha(0);
}

void EvilFaceHandler::SetAlpha(float alpha) {
  for (engine::SpriteRenderer* r : {eye.Get(), mouth.Get()}) {
    if (!r) continue;
    engine::Color c = r->GetColor();
    // Changes the opacity alone and keeps the sprite's tint.
    c.a = alpha;
    r->SetColor(c);
  }
}

}  // namespace ZarvoGames
