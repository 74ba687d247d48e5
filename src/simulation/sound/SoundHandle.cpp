/*
 * Pairs a reference to a pooled sound with its hand-out count at that moment, and yields the
 * object only while that count still matches.
 */
#include "simulation/sound/SoundHandle.h"

namespace ZarvoGames {

SoundHandle::SoundHandle(SoundObject* sound) : sound_(sound), handOut_(sound ? sound->HandOutCount() : 0) {}

SoundObject* SoundHandle::Get() const {
  SoundObject* s = sound_.Get();
  return s && s->IsHandedOut() && s->HandOutCount() == handOut_ ? s : nullptr;
}

void SoundHandle::Stop() {
  if (SoundObject* s = Get()) s->Stop();
  sound_.Reset();
}

}  // namespace ZarvoGames
