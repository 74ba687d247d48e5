/*
 * Wraps an audio source in an object that hands itself back to the pool. Play starts the source
 * and, unless it loops, a routine that polls it every frame and deactivates the object when the
 * sound is over; Stop does the same at once. cleanUp_ holds the id of that routine, 0 for none, so
 * a replay or a stop can cancel the pending wait.
 */
#include "simulation/sound/SoundObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace ZarvoGames {

engine::Template SoundObject::MakeTemplate(const char* name) {
  // The lambda keeps the pointer, not a copy of the text, so name must outlive the template; a
  // string literal does.
  return [name] {
    engine::GameObject* go = engine::World::Current().CreateGameObject(name);
    go->AddComponent<engine::AudioSource>();
    go->AddComponent<SoundObject>();
    return go;
  };
}

engine::AudioSource* SoundObject::Source() {
  if (!source_) source_ = gameObject()->GetComponent<engine::AudioSource>();
  return source_.Get();
}

const std::shared_ptr<const engine::AudioClip>& SoundObject::GetClip() {
  // The getter returns a reference, so the empty result needs an object that outlives the call.
  static const std::shared_ptr<const engine::AudioClip> none;
  engine::AudioSource* s = Source();
  return s ? s->GetClip() : none;
}

void SoundObject::SetClip(std::shared_ptr<const engine::AudioClip> clip) {
  if (engine::AudioSource* s = Source()) s->SetClip(std::move(clip));
}

const std::shared_ptr<engine::AudioMixerGroup>& SoundObject::GetGroup() {
  static const std::shared_ptr<engine::AudioMixerGroup> none;
  engine::AudioSource* s = Source();
  return s ? s->GetGroup() : none;
}

void SoundObject::SetGroup(std::shared_ptr<engine::AudioMixerGroup> group) {
  if (engine::AudioSource* s = Source()) s->SetGroup(std::move(group));
}

float SoundObject::GetVolume() {
  engine::AudioSource* s = Source();
  return s ? s->GetVolume() : 0.0f;
}

void SoundObject::SetVolume(float volume) {
  if (engine::AudioSource* s = Source()) s->SetVolume(volume);
}

float SoundObject::GetPitch() {
  engine::AudioSource* s = Source();
  return s ? s->GetPitch() : 1.0f;
}

void SoundObject::SetPitch(float pitch) {
  if (engine::AudioSource* s = Source()) s->SetPitch(pitch);
}

bool SoundObject::IsPlaying() {
  engine::AudioSource* s = Source();
  return s && s->IsPlaying();
}

void SoundObject::Play(std::shared_ptr<const engine::AudioClip> clip, std::shared_ptr<engine::AudioMixerGroup> group) {
  engine::AudioSource* s = Source();
  if (!s) {
    engine::Log::Error("SoundObject on %s has no audio source", gameObject()->GetName().c_str());
    return;
  }
  s->SetClip(std::move(clip));
  s->SetGroup(std::move(group));
  s->Play();
  // A replay restarts the wait instead of adding a second one.
  if (cleanUp_) StopRoutine(cleanUp_);
  cleanUp_ = 0;
  // Looping is read once, here. If Loop(true) follows Play, the routine is already running but
  // keeps waiting as long as the source plays.
  if (!s->GetLoop()) cleanUp_ = StartRoutine(ReturnWhenFinished());
}

engine::Routine SoundObject::ReturnWhenFinished() {
  // Without this first wait, a source that fails to start could send the object back while Play is
  // still storing the routine's id.
  co_await engine::NextFrame{};
  while (IsPlaying()) co_await engine::NextFrame{};
  // Cleared before the deactivation, so that nothing run by it tries to stop the routine it is
  // called from.
  cleanUp_ = 0;
  Deactivate();
}

void SoundObject::Stop() {
  if (engine::AudioSource* s = Source()) s->Stop();
  if (cleanUp_) StopRoutine(cleanUp_);
  cleanUp_ = 0;
  // An object that is already back in the pool must not be returned a second time.
  if (IsHandedOut()) Deactivate();
}

SoundObject* SoundObject::Loop(bool loop) {
  if (engine::AudioSource* s = Source()) s->SetLoop(loop);
  return this;
}

void SoundObject::CleanUp() {
  // The next user of the object expects a one-shot; a loop flag left on would keep Play from
  // starting the return routine.
  Loop(false);
  cleanUp_ = 0;  // the routine ends with the object's deactivation
}

}  // namespace ZarvoGames
