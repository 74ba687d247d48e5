/*
 * Keeps the loop of the shown floor playing by moving a small set of voices up or down a fade.
 * Each Update asks for the floor, lets Want choose which voice rises, then advances the fades and
 * volumes. Want reuses a voice that still plays the wanted loop or has Start prepare another.
 * While silenced, the choice is still followed but the sources stay paused.
 */
#include "game/sound/FactoryAmbience.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/sound/SoundManager.h"

namespace ZarvoGames {

AudioTypes FactoryAmbience::AmbienceFor(int floor, bool open) const {
  const bool listed = floor >= 0 && floor < static_cast<int>(setup.FloorAmbience.size());
  return open && listed ? setup.FloorAmbience[static_cast<size_t>(floor)] : setup.LockedAmbience;
}

engine::AudioSource* FactoryAmbience::SourceOf(AudioTypes type) const {
  for (const Voice& v : voices_)
    if (v.used && v.type == type) return v.source.Get();
  return nullptr;
}

bool FactoryAmbience::IsSilenced() const { return background_ || SoundManager::Mute(); }

void FactoryAmbience::Awake() {
  for (Voice& v : voices_) v.source = gameObject()->AddComponent<engine::AudioSource>();
}

// Pauses at once instead of waiting for an Update. Coming back only clears the flag; the next
// Update resumes the sources.
void FactoryAmbience::OnApplicationPause(bool paused) {
  background_ = paused;
  if (paused) PauseAll();
}

void FactoryAmbience::Update() {
  const bool silenced = IsSilenced();
  if (shownFloor) {
    const int floor = shownFloor();
    // Without an isFloorOpen callback every floor counts as open.
    Want(AmbienceFor(floor, !isFloorOpen || isFloorOpen(floor)), silenced);
  }
  if (silenced) {
    PauseAll();
    return;
  }
  const float dt = world().GetTime().unscaledDeltaTime;
  // Share of the fade covered this frame: with 1.5 s and a frame of 0.03 s the step is 0.02, so a
  // full change takes 50 frames. A time of 0 gives 1, which also avoids the division.
  const float step = setup.CrossfadeTime > 0 ? dt / setup.CrossfadeTime : 1.0f;
  for (Voice& v : voices_) {
    engine::AudioSource* s = v.source.Get();
    if (!v.used || !s) continue;
    v.fade = v.rising ? std::min(1.0f, v.fade + step) : std::max(0.0f, v.fade - step);
    if (!v.rising && v.fade <= 0) {
      s->Stop();
      v.used = false;
      continue;
    }
    // Two unrelated loops: equal-power curves keep the loudness steady through the change.
    s->SetVolume(std::sin(1.5707963f * v.fade));
    // A paused loop goes on from its position; Play is for a voice that Start has only prepared.
    if (s->IsPaused())
      s->UnPause();
    else if (!s->IsPlaying())
      s->Play();
  }
}

// Called every frame, but acts only when the wanted ambience changes. If Start finds no clip, next
// stays null and every voice fades out.
void FactoryAmbience::Want(AudioTypes type, bool silenced) {
  if (wanted_ == type) return;
  wanted_ = type;
  Voice* next = nullptr;
  for (Voice& v : voices_)
    if (v.used && v.type == type) next = &v;  // fading out: turn it round where it is
  if (!next) next = Start(type);
  for (Voice& v : voices_) v.rising = &v == next;
  // Nothing is heard while silenced, so the change need not fade: sound comes back as it is.
  if (!silenced) return;
  // The wanted voice jumps to full and the others are freed, so no old loop is heard when the
  // sound returns.
  for (Voice& v : voices_) {
    if (&v == next) {
      v.fade = 1;
    } else if (v.used) {
      if (engine::AudioSource* s = v.source.Get()) s->Stop();
      v.used = false;
    }
  }
}

FactoryAmbience::Voice* FactoryAmbience::Start(AudioTypes type) {
  SoundManager* sounds = SoundManager::Instance();
  const auto i = static_cast<size_t>(type);
  if (!sounds || i >= sounds->clips.size() || !sounds->clips[i]) return nullptr;
  // A free voice, else the quietest (only when three changes come within one crossfade).
  Voice* voice = &voices_[0];
  // Once a free voice is picked, voice->used is false and no busy one can replace it.
  for (Voice& v : voices_)
    if (!v.used || (voice->used && v.fade < voice->fade)) voice = &v;
  engine::AudioSource* s = voice->source.Get();
  if (!s) return nullptr;
  s->Stop();
  s->SetClip(sounds->clips[i]);
  s->SetGroup(i < sounds->groups.size() ? sounds->groups[i] : nullptr);
  s->SetLoop(true);
  // Starts silent; the loop in Update raises the volume and begins playback.
  s->SetVolume(0);
  *voice = {voice->source, type, true, true, 0};
  return voice;
}

void FactoryAmbience::PauseAll() {
  for (Voice& v : voices_)
    if (engine::AudioSource* s = v.source.Get(); v.used && s && s->IsPlaying()) s->Pause();
}

}  // namespace ZarvoGames
