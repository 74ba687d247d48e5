// A floor's market panel, slid in when the floor is open and out when it is locked.
//
// Partial: only the slide requests, remembered as the panel's state; the panel's animation
// and its unlock button come with the floor unlocking.
#pragma once
#include "common/ZGBehaviour.h"

namespace ZarvoGames::Economy {

class FloorMarketHandler : public ZGBehaviour {
 public:
  void MoveUp() { isUp = true; ++moves; }
  void MoveDown() { isUp = false; ++moves; }
  bool IsUp() const { return isUp; }
  int Moves() const { return moves; }

 private:
  bool isUp = false;
  int moves = 0;
};

}  // namespace ZarvoGames::Economy
