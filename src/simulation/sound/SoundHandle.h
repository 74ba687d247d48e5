// What a holder keeps of a sound it may cut later (a product's stuck sound). A one-shot that
// has ended goes back to the pool and may already play someone else's sound; stopping it
// through a bare pointer would cut that one. The handle remembers which hand-out it was given
// and does nothing once that hand-out is over.
#pragma once
#include <cstdint>

#include "engine/core/Ref.h"
#include "simulation/sound/SoundObject.h"

namespace ZarvoGames {

class SoundHandle {
 public:
  SoundHandle() = default;
  SoundHandle(SoundObject* sound);  // NOLINT: made from PlaySound's result

  // The sound object while it still plays this hand-out, else null.
  SoundObject* Get() const;
  explicit operator bool() const { return Get() != nullptr; }
  // Stops this hand-out's sound and forgets it; nothing when it is already over.
  void Stop();
  void Reset() { sound_.Reset(); }

 private:
  engine::Ref<SoundObject> sound_;
  uint32_t handOut_ = 0;
};

}  // namespace ZarvoGames
