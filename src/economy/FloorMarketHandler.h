// The market panel container: slid in when the camera shows an open floor and out when it
// shows a locked one. Every move tells the market tabs that the floor changed; IsPanelUp says
// whether the panel is on screen, so the tabs know whether to animate their rows.
//
// The slide itself (positions, scroll reset) comes with the floor unlocking; until then a move
// only runs its timer, and the panel counts as arrived when the timer ends.
#pragma once
#include "common/TimeManager.h"
#include "common/ZGBehaviour.h"
#include "engine/core/Event.h"

namespace ZarvoGames::Economy {

class FloorMarketHandler : public ZGBehaviour {
 public:
  engine::Event<> OnFloorChange;  // raised at the start of every move
  bool IsPanelUp = true;          // the last move that ended was a move up
  float moveAnimTime = 1.4f;      // the slide takes half of it

  // The rows are rebound while the panel still shows where it was, so the flag changes only
  // when the move ends.
  void MoveUp() {
    isUp = true;
    isMovingUp = true;
    isMovingDown = false;
    ++moves;
    OnFloorChange.Raise();
  }
  void MoveDown() {
    isUp = false;
    isMovingDown = true;
    isMovingUp = false;
    ++moves;
    OnFloorChange.Raise();
  }
  // The direction of the last request.
  bool IsUp() const { return isUp; }
  bool IsMoving() const { return isMovingUp || isMovingDown; }
  int Moves() const { return moves; }

  void Update() override {
    if (!IsMoving()) return;
    // The timer restarts only when a move ends: a move asked for during another continues
    // from the time already run.
    timer += TimeManager::DeltaTime();
    if (timer <= moveAnimTime / 2) return;
    timer = 0;
    IsPanelUp = isMovingUp;
    isMovingUp = isMovingDown = false;
  }

 private:
  bool isUp = false;
  bool isMovingUp = false;
  bool isMovingDown = false;
  float timer = 0;
  int moves = 0;
};

}  // namespace ZarvoGames::Economy
