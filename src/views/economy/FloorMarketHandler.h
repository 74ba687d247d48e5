// The market panel container: slid in when the camera shows an open floor and out when it
// shows a locked one. Every move tells the market tabs that the floor changed and scrolls
// both tabs back to their first row; IsPanelUp says whether the panel is on screen, so the
// tabs know whether to animate their rows. From the start of a move down to the start of the
// next move up the panel takes no touches: its cards still show the floor it left.
//
// Without a RectTransform (a floor's own handle on the panel) a move only runs its timer.
#pragma once
#include "common/ZGBehaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class CanvasGroup;
class ScrollRect;
}  // namespace engine

namespace ZarvoGames {
class Factory;
class FactoryManager;
}  // namespace ZarvoGames

namespace ZarvoGames::Economy {

class FloorMarketHandler : public ZGBehaviour {
 public:
  static constexpr float kScrollResetTime = 0.25f;

  engine::Vec2 startingPoint;
  engine::Vec2 defaultPoint;               // the panel's place on screen, taken at start
  engine::Vec2 targetPoint{0, -500};       // where it hides: the scene sets it off screen
  bool IsPanelUp = true;                   // the last move that ended was a move up
  float moveAnimTime = 1.4f;               // the slide takes half of it
  engine::Event<> OnFloorChange;           // raised at the start of every move
  engine::Ref<engine::ScrollRect> productsScroll;
  engine::Ref<engine::ScrollRect> machineScroll;
  engine::Ref<engine::CanvasGroup> panelGroup;  // the whole panel's touches

  // The rows are rebound while the panel still shows where it was, so IsPanelUp changes
  // only when the move ends.
  void MoveUp() { StartMove(true); }
  void MoveDown() { StartMove(false); }
  // Moves with the camera (up to an open floor, down from a locked one) and comes back up
  // after a floor's unlock; the scene builder wires the panel to the floors this way.
  void Follow(FactoryManager& floors);
  void Follow(Factory& floor);
  // The direction of the last request.
  bool IsUp() const { return isUp; }
  bool IsMoving() const { return isMovingUp || isMovingDown; }
  int Moves() const { return moves; }

  void Start() override;
  void Update() override;

 private:
  struct ScrollReset {
    engine::Ref<engine::ScrollRect> view;
    float from = 0;
  };
  void TakePoints();
  void StartMove(bool up);
  void Slide();
  void ResetScrolls();

  bool isMovingDown = false;
  bool isMovingUp = false;
  float timer = 0;
  bool isUp = false;
  bool hasPoints = false;
  int moves = 0;
  ScrollReset scrolls[2];
  float scrollTimer = -1;  // < 0: no reset running
};

}  // namespace ZarvoGames::Economy
