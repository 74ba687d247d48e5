// The shutter over a locked floor.
//
// Partial: only its state; the rolling animation comes with the floor unlocking.
#pragma once
#include "common/ZGBehaviour.h"

namespace ZarvoGames::Economy {

class ShutterUnlockAnimation : public ZGBehaviour {
 public:
  void StartAnimation() { isAnimating = true; }
  // Jumps to the open state.
  void FinalizeAnimation() {
    isAnimating = false;
    isOpen = true;
  }
  bool IsAnimating() const { return isAnimating; }
  bool IsOpen() const { return isOpen; }

 private:
  bool isAnimating = false;
  bool isOpen = false;
};

}  // namespace ZarvoGames::Economy
