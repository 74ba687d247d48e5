/*
 * Plays the evolution show as two chained routines that share the popup's images. SetSprites must
 * run before Init, because Init copies the two looked-up sprites into the images and lays out the
 * stars. The show then starts at once, or from OnEnable if the popup is still hidden. MainRoutine
 * fades in, swaps the looks and bursts the glows, then hands its leftover time to StarRoutine,
 * which drops the star, fades the popup and closes it. The sparkle bursts run on their own clock,
 * driven by Update.
 */
#include "views/economy/PopupProductEvolve.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/EaseFunctionHelper.h"
#include "common/TimeManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/RectTransform.h"
#include "framework/ZarvoFramework.h"
#include "simulation/sound/SoundManager.h"

namespace ZarvoGames::Economy {

using engine::Image;
using engine::Mathf::Clamp01;
using engine::Mathf::Lerp;
using engine::Mathf::LerpUnclamped;

namespace {

constexpr float kTau = 6.28318530718f;

void SetShown(Image* image, bool on) {
  if (image) image->gameObject()->SetActive(on);
}

void SetScale(Image* image, float s) {
  if (image) image->transform()->SetLocalScale({s, s, 1});
}

// 0 → length → 0 as t runs over two lengths.
float PingPong(float t, float length) {
  // With length 0.4, t = 0.1 gives 0.1, t = 0.4 gives the peak 0.4, and t = 0.6 is back down at
  // 0.2.
  return length - std::fabs(engine::Mathf::Repeat(t, 2 * length) - length);
}

// Waits out what is left of duration on the phase clock t and leaves the overrun in t, so
// the next phase starts where this one really ended.
engine::Routine Hold(float& t, float duration) {
  // t is a local of the calling routine, so the caller must stay suspended here while this runs.
  // Carried time can cover the whole wait: t = 0.6 against 0.5 returns without waiting a frame and
  // leaves 0.1.
  while (t < duration) {
    co_await engine::NextFrame();
    t += TimeManager::DeltaTime();
  }
  t -= duration;
}

}  // namespace

// ---- Sparkles ----

void PopupProductEvolve::SparkleBurst::Play() {
  // Resetting the clock lets a Play during a running effect start it over.
  time_ = 0;
  playing_ = true;
  for (size_t i = 0; i < pieces.size(); ++i) {
    SetShown(pieces[i].Get(), true);
    // Posing at time 0 replaces whatever pose an earlier run left on the piece.
    Pose(i, 0);
  }
}

void PopupProductEvolve::SparkleBurst::Update() {
  if (!playing_) return;
  time_ += TimeManager::DeltaTime();
  // A cloud's last piece starts half a duration after its first.
  const float total = style == Style::Cloud ? duration * 1.5f : duration;
  if (time_ >= total) {
    playing_ = false;
    for (const auto& p : pieces) SetShown(p.Get(), false);
    return;
  }
  for (size_t i = 0; i < pieces.size(); ++i) Pose(i, time_);
}

void PopupProductEvolve::SparkleBurst::Pose(size_t i, float t) {
  Image* piece = pieces[i].Get();
  // Both styles divide by duration, so a zero duration must stop here.
  if (!piece || duration <= 0) return;
  const float n = static_cast<float>(pieces.size());
  const float k = static_cast<float>(i);
  // Fixed, uneven spreads: the same look every time, without a row of identical pieces.
  const float angle = kTau * k / n + 0.35f * static_cast<float>(i % 3);
  // (i * 5) % 7 visits 0, 5, 3, 1, 6, 4, 2, which scatters the reach between 60% and 100% of the
  // radius. With radius 200, piece 1 gets 0.6 + 0.4 * 5 / 6, about 187 units.
  const float reach = radius * (0.6f + 0.4f * static_cast<float>((i * 5) % 7) / 6);
  const float spin = (i % 2 ? 1.0f : -1.0f);
  engine::Transform* tr = piece->transform();
  if (style == Style::Burst) {
    // Halfway through, u = 0.5 gives scale 0.625, alpha 0.75 and a turn of 120 degrees, clockwise
    // or not by the piece's parity.
    const float u = Clamp01(t / duration);
    const float out = EaseFunctionHelper::EaseOutCubic(u);
    tr->SetLocalPosition({std::cos(angle) * reach * out, std::sin(angle) * reach * out, 0});
    SetScale(piece, Lerp(1.0f, 0.25f, u));
    tr->SetLocalEulerAngles({0, 0, spin * 240 * u});
    piece->SetAlpha(1 - u * u);
  } else {
    const float life = duration * 0.5f;
    // Starts are staggered over half the duration. With 8 pieces and 0.6 s, piece 4 starts at 0.15
    // s and lives 0.3 s.
    const float u = Clamp01((t - 0.5f * duration * k / n) / life);
    // Half a sine wave: near zero at both ends and 1 in the middle, so a piece is invisible before
    // its turn and after it.
    const float twinkle = std::sin(u * kTau * 0.5f);
    tr->SetLocalPosition({std::cos(angle) * reach, std::sin(angle) * reach, 0});
    SetScale(piece, twinkle);
    tr->SetLocalEulerAngles({0, 0, spin * 90 * u});
    piece->SetAlpha(twinkle);
  }
}

// ---- The popup ----

void PopupProductEvolve::SetSprites(std::string_view fromName, std::string_view toName) {
  const engine::SpriteLibrary& library = world().Service<engine::SpriteLibrary>();
  auto find = [&library](std::string_view name) -> const engine::Sprite* {
    // An empty name means that no picture was asked for, so it gives null without a warning.
    if (name.empty()) return nullptr;
    const engine::Sprite* s = library.Get(name);
    // A string_view need not end in a zero, so it is copied before going to %s.
    if (!s) engine::Log::Warning("PopupProductEvolve: no sprite '%s'", std::string(name).c_str());
    return s;
  };
  from = find(fromName);
  to = find(toName);
}

void PopupProductEvolve::SetSprite(Image* image, const engine::Sprite* sprite) {
  if (!image) return;
  image->SetSprite(sprite);
  // Without a sprite an image draws a plain quad: draw nothing instead.
  image->SetEnabled(sprite != nullptr);
  if (!sprite) return;
  if (engine::RectTransform* rt = image->GetRectTransform()) rt->SetSizeDelta(image->GetNativeSize() * spriteScale);
}

void PopupProductEvolve::Init(int newLevelParam, int totalLevels) {
  // An earlier show ends with the group faded to 0.
  if (canvasGroup) canvasGroup->SetAlpha(1);
  SetSprite(baseImage.Get(), from);
  SetSprite(fromImage.Get(), from);
  SetSprite(toImage.Get(), to);

  if (totalLevels > static_cast<int>(baseStars.size()))
    engine::Log::Warning("PopupProductEvolve: %d thresholds but %zu star slots", totalLevels, baseStars.size());
  for (size_t i = 0; i < baseStars.size(); ++i) SetShown(baseStars[i].Get(), static_cast<int>(i) < totalLevels);
  if (newLevelParam < 1 || newLevelParam > static_cast<int>(stars.size()))
    engine::Log::Warning("PopupProductEvolve: no star for tier %d", newLevelParam);
  // The stars of earlier tiers are already won; the new one drops in later.
  for (size_t k = 0; k < stars.size(); ++k) {
    Image* star = stars[k].Get();
    // Tiers count from 1, so tier n owns stars[n - 1]. For tier 3, stars 0 and 1 show as earned
    // and star 2 stays hidden until StarRoutine.
    const bool earned = static_cast<int>(k) < newLevelParam - 1;
    SetShown(star, earned);
    if (!earned || !star) continue;
    // A show stopped during the drop can leave its star enlarged and half transparent.
    SetScale(star, 1);
    star->SetAlpha(1);
  }

  // Set before the show starts, since StarRoutine picks its star from newLevel.
  newLevel = newLevelParam;
  initialised_ = true;
  StartShow();
}

void PopupProductEvolve::StartShow() {
  if (!gameObject()->IsActiveInHierarchy()) {
    showPending_ = true;  // shown with a delay: the show starts with it
    return;
  }
  showPending_ = false;
  // A second Init starts the show again rather than running two at once.
  if (mainRoutine_) StopRoutine(mainRoutine_);
  if (starRoutine_) StopRoutine(starRoutine_);
  // The next star routine starts only late in MainRoutine; until then a further Init must not stop
  // a stale id.
  starRoutine_ = 0;
  mainRoutine_ = StartRoutine(MainRoutine());
}

void PopupProductEvolve::OnEnable() {
  PopupBase::OnEnable();
  if (showPending_) StartShow();
}

void PopupProductEvolve::OnPreInit() {
  // A show nobody set up would never end, and its row would stay locked while it is open.
  if (initialised_) return;
  engine::Log::Warning("PopupProductEvolve shown without Init; closing it");
  Close(0);
}

void PopupProductEvolve::Close(float delay) {
  if (delay <= 0 && !IsClosed() && !interstitialAsked_) {
    // Set before the request, so a repeated Close(0) does not ask for a second interstitial.
    interstitialAsked_ = true;
    Framework::ZarvoFramework::ShowInterstitial({});
  }
  PopupBase::Close(delay);
}

void PopupProductEvolve::SpinGlows(float dt) {
  if (glow1) glow1->transform()->Rotate({0, 0, kGlowSpin * dt});
  if (glow2) glow2->transform()->Rotate({0, 0, -kGlowSpin * dt});
}

void PopupProductEvolve::SetGlows(float alpha, float scale) {
  for (Image* glow : {glow1.Get(), glow2.Get()}) {
    if (!glow) continue;
    glow->SetAlpha(alpha);
    SetScale(glow, scale);
  }
}

engine::Routine PopupProductEvolve::MainRoutine() {
  for (Image* image : {baseImage.Get(), fromImage.Get(), toImage.Get(), glow1.Get(), glow2.Get()})
    SetShown(image, true);
  // The old look rests at full size in baseImage while fromImage fades in; after the fade only
  // fromImage is needed for the swaps.
  SetScale(baseImage.Get(), 1);
  SetScale(fromImage.Get(), 1);
  SetScale(toImage.Get(), 0);
  SetGlows(0, 0);
  if (fromImage) fromImage->SetAlpha(0);

  float t = 0;
  while (t < kFadeInTime) {
    if (fromImage) fromImage->SetAlpha(EaseFunctionHelper::EaseInOutSine(t / kFadeInTime));
    co_await engine::NextFrame();
    t += TimeManager::DeltaTime();
  }
  t -= kFadeInTime;
  // The loops stop at the first frame past their end, so exact end values are written after each
  // of them.
  if (fromImage) fromImage->SetAlpha(1);
  SetShown(baseImage.Get(), false);

  // t is cut back after every swap, so the glows need a clock that runs on through all four.
  float glowClock = t;
  for (int i = 0; i < kSwapCount; ++i) {
    // The halves are 0.4, 0.325, 0.25 and 0.175 s. Doubled they add up to 2.3 s, which is
    // kGlowTime; changing the swap timing means changing that constant too.
    const float h = Lerp(kFirstSwapHalf, kLastSwapHalf, static_cast<float>(i) / kSwapCount);
    SoundManager::PlaySound(AudioTypes::Woosh, kWooshPitch + kWooshPitchStep * static_cast<float>(i));
    while (t < 2 * h) {
      // b goes 0, 1, 0 within a swap: the new look is at full size after h and gone again after 2
      // * h, so each swap ends on the old look.
      const float b = EaseFunctionHelper::EaseInOutSine(PingPong(t, h) / h);
      SetScale(fromImage.Get(), Lerp(1.0f, 0.0f, b));
      SetScale(toImage.Get(), Lerp(0.0f, 1.0f, b));
      const float g = Clamp01(glowClock / kGlowTime);
      SetGlows(g, EaseFunctionHelper::EaseOutSine(g));
      co_await engine::NextFrame();
      const float dt = TimeManager::DeltaTime();
      t += dt;
      glowClock += dt;
      SpinGlows(dt);
    }
    t -= 2 * h;
  }
  SetScale(fromImage.Get(), 1);
  SetScale(toImage.Get(), 0);
  SetGlows(1, 1);

  SoundManager::PlaySound(AudioTypes::Evolve, kEvolvePitch);
  while (t < kBurstTime) {
    SetGlows(1, Lerp(1.0f, kBurstScale, t / kBurstTime));
    co_await engine::NextFrame();
    const float dt = TimeManager::DeltaTime();
    t += dt;
    SpinGlows(dt);
  }
  t -= kBurstTime;
  SetGlows(1, kBurstScale);

  // baseImage takes over with the new sprite, which lets both swapping images be hidden.
  SetSprite(baseImage.Get(), to);
  SetShown(baseImage.Get(), true);
  SetShown(fromImage.Get(), false);
  SetShown(toImage.Get(), false);
  // Runs beside the glow shrink and sets the remaining length: 2.9 s so far, three waits of 0.5 s,
  // 0.375 s to settle and 0.5 s to fade make 5.275 s.
  starRoutine_ = StartRoutine(StarRoutine(t));
  while (t < kShrinkTime) {
    SetGlows(1, Lerp(kBurstScale, 0.0f, t / kShrinkTime));
    co_await engine::NextFrame();
    const float dt = TimeManager::DeltaTime();
    t += dt;
    SpinGlows(dt);
  }
  SetShown(glow1.Get(), false);
  SetShown(glow2.Get(), false);
}

engine::Routine PopupProductEvolve::StarRoutine(float carried) {
  float t = carried;
  const int index = newLevel - 1;
  // A tier without a star slot gives null. The routine still runs through every wait, because its
  // end is what closes the popup.
  Image* s = index >= 0 && index < static_cast<int>(stars.size()) ? stars[index].Get() : nullptr;
  if (s) {
    SetShown(s, true);
    SetScale(s, kStarStartScale);
    s->SetAlpha(0);  // it fades in as it drops; the sparkles mark its place meanwhile
  }
  if (SparkleBurst* burst = starParticle1.Get()) {
    // The burst plays at the star's place, or where it already stands when there is no star.
    if (s) burst->transform()->SetPosition(s->transform()->GetPosition());
    burst->Play();
  }
  co_await Hold(t, kStarWait);

  if (shineCloud) shineCloud->Play();
  co_await Hold(t, kStarWait);

  SoundManager::PlaySound(AudioTypes::Chime, kChimePitch);
  while (t < kStarSettleTime) {
    const float u = t / kStarSettleTime;
    if (s) {
      s->SetAlpha(u);
      // The back ease leaves the 0 to 1 range at both ends, so the lerp must not clamp: the star
      // swells slightly past 3, then dips below 1 before it settles.
      SetScale(s, LerpUnclamped(kStarStartScale, 1, EaseFunctionHelper::EaseInOutBack(u)));
    }
    co_await engine::NextFrame();
    t += TimeManager::DeltaTime();
  }
  t -= kStarSettleTime;
  if (s) {
    s->SetAlpha(1);
    SetScale(s, 1);
  }
  co_await Hold(t, kStarWait);

  if (backdrop) backdrop->SetEnabled(false);
  while (t < kFadeOutTime) {
    if (canvasGroup) canvasGroup->SetAlpha(1 - t / kFadeOutTime);
    co_await engine::NextFrame();
    t += TimeManager::DeltaTime();
  }
  if (canvasGroup) canvasGroup->SetAlpha(0);
  Close(0);
}

}  // namespace ZarvoGames::Economy
