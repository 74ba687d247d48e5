// A player for the balance runs. It plays the real game scene the way a person does: taps the
// shown floor's machine at its tap rate, presses the level-up button and the popup's collect
// (or, with videos, collect x3), moves the camera to a floor to buy there, switches the market
// tab, presses the row's button, and presses a locked floor's unlock button. What it buys next
// follows its purchase policy; it reads the economy's numbers to choose, and acts only through
// the buttons and the floor moves a player has.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/system/Random.h"
#include "sim/SimOptions.h"

class IdleProductDetails;
class IdleMachineDetails;

namespace engine {
class World;
class Button;
}  // namespace engine

namespace pressmora::sim {

class Bot {
 public:
  // A look at the game every 10 to 30 frames, and taps 0.6 to 1.4 times the mean gap apart: a
  // player's pace is not a clock's, and the seed decides it.
  static constexpr int kThinkMin = 10, kThinkMax = 30;
  static constexpr float kTapJitter = 0.4f;
  static constexpr double kGiveUpSeconds = 8;     // a goal that did not come off by then is put aside
  static constexpr double kSetAsideSeconds = 30;  // for this long
  static constexpr double kPopupPatience = 10;    // a popup with no reward button is closed after this

  // One purchase the bot may make: a product (bought or upgraded), a machine upgrade, or a
  // floor's unlock.
  struct Choice {
    enum class Kind { None, Product, Machine, Unlock } kind = Kind::None;
    int floor = -1;
    IdleProductDetails* product = nullptr;
    IdleMachineDetails* machine = nullptr;
    double price = 0;
    double gain = 0;  // estimated income per second it adds
    bool operator==(const Choice& o) const {
      return kind == o.kind && floor == o.floor && product == o.product && machine == o.machine;
    }
  };

  Bot(const BotPolicy& policy, uint64_t seed) : policy_(policy), random_(seed ^ 0xB07B07B07B07B07Bull) {}

  // Before a frame at `now` seconds of play: the taps due, and now and then a look at the game
  // and at most one action.
  void Step(engine::World& world, int64_t frame, double now);

  // What the bot works towards now (None while it has nothing in view); for tests and logs.
  const Choice& Goal() const { return goal_; }
  // Every purchase it could make now, with price and estimated gain, by the policy's rules of
  // what counts (operators and unlocks apart).
  static void Candidates(const BotPolicy& policy, std::vector<Choice>& out);
  // The pick among candidates: null for none. money decides what is affordable.
  static const Choice* Pick(const BotPolicy& policy, const std::vector<Choice>& candidates, double money);

 private:
  void Tap(engine::World& world);
  bool HandlePopups();
  Choice ChooseGoal(double money);
  // One step towards the goal; true when its button was pressed.
  bool Pursue(engine::World& world, const Choice& goal);
  bool MoveTo(int floor);
  bool SetAside(const Choice& c, double now) const;

  BotPolicy policy_;
  engine::Random random_;
  double nextTap_ = 0;
  int64_t nextThink_ = 0;
  Choice goal_;
  double goalSince_ = 0;
  double now_ = 0;
  bool askedVideo_ = false;
  double popupSince_ = -1;
  struct Aside {
    Choice choice;
    double until;
  };
  std::vector<Aside> aside_;
  std::vector<Choice> scratch_;
  bool tutorialEnded_ = false;
};

}  // namespace pressmora::sim
