// A headless world with one machine whose floor and market readings come from the test,
// plus a sound manager and a haptic device that record what the machine asked for.
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "model/bonus/BoostManager.h"
#include "common/ObjectPooler.h"
#include "engine/core/World.h"
#include "framework/haptic/ZarvoHapticManager.h"
#include "simulation/MachineHammerMoving.h"
#include "simulation/MachineMoving.h"
#include "simulation/PipeMachine.h"
#include "simulation/sound/SoundManager.h"
#include "model/tutorial/TutorialManager.h"

namespace MachineTests {

using namespace ZarvoGames;

// What the floor and the market report to the machine.
struct Readings {
  float speed = 1;  // MachineSpeed power / 100
  float size = 1;   // MachineSize power / 100
  int floor = 0;    // the machine's own floor
  // Indexed by floor number, 0 to 3; a fresh set has no operators.
  std::array<bool, 4> operators{};  // which floors have an operator
  bool activeFloor = true;
};

// Overrides the points where a machine asks for its floor, speed, size and operators, and leaves
// its stroke logic as it is. The rig's builders set the pointer right after adding the component;
// it has no null check, so it must be set before the first step.
template <class Machine>
class Seamed : public Machine {
 public:
  const Readings* readings = nullptr;
  float GetSpeedOfMachine() override { return readings->speed; }
  int GetFloorNumber() const override { return readings->floor; }

 protected:
  float GetMachineSize() override { return readings->size; }
  // The at call throws for a floor outside 0 to 3, so a wrong floor number fails the test and does
  // not read past the array.
  bool HasOperator(int floor) override { return readings->operators.at(static_cast<size_t>(floor)); }
  bool IsOnActiveFloor() override { return readings->activeFloor; }
};

// Keeps a reference to the caller's counter, which therefore has to live as long as the device is
// played.
class CountingDevice : public Haptic::HapticDevice {
 public:
  explicit CountingDevice(int& count) : count_(count) {}
  bool IsSupported() override { return true; }
  void Play(const Haptic::HapticPattern&) override { ++count_; }

 private:
  int& count_;
};

enum class Kind { Press, Hammer, Pipe };

class MachineRig : public ::testing::Test {
 protected:
  // A speed in units per second times this gives the travel of one step: 30 units per second is
  // 0.6 units, and 50 steps make one second.
  static constexpr float kStep = 0.02f;  // one physics step per frame

  void SetUp() override {
    // These managers keep static state that outlives a single test, so each test begins by
    // clearing it.
    SoundManager::ResetForTests();
    ObjectPooler::ResetForTests();
    Bonus::BoostManager::ResetForTests();
    Tutorial::TutorialManager::ResetForTests();
    w.Service<Haptic::ZarvoHapticManager>().SetDevice(std::make_unique<CountingDevice>(haptics));
  }
  // Runs while the world still exists, since the fixture's members are destroyed after TearDown.
  void TearDown() override { ObjectPooler::CallAllPooledObjects(true); }

  // Sound manager with a clip for every machine sound, frenzy-capable boost manager.
  void AddServices() {
    // Activation is held until the pool, the clips and the boosters are filled in, so the services
    // do not start half configured.
    w.HoldActivation();
    engine::GameObject* poolGo = w.CreateGameObject("Pool");
    poolGo->AddComponent<ObjectPooler>()->ItemsToPool = {
        ObjectPoolItem::Of<SoundObject>(SoundObject::MakeTemplate(), 2, "", true)};
    sound = w.CreateGameObject("Sound")->AddComponent<SoundManager>();
    // Gives every audio type a slot, so the enum value can serve as index; just the six machine
    // sounds below get a clip.
    sound->clips.resize(kAudioTypeCount);
    for (AudioTypes t : {AudioTypes::MachineStart, AudioTypes::MachineStop, AudioTypes::Machine2Start,
                         AudioTypes::Machine2Stop, AudioTypes::Machine3Start, AudioTypes::Machine3Stop})
      sound->clips[static_cast<int>(t)] = std::make_shared<engine::AudioClip>("t", std::vector<int16_t>(22050, 100));
    boosts = w.CreateGameObject("Boosts")->AddComponent<Bonus::BoostManager>();
    boosts->boosters = {{Bonus::BoosterType::ManagerFrenzy, 30}};
    w.ReleaseActivation();
  }

  // The press: head and body slide under the root; the crashers ride on the body.
  MachineMoving* BuildPress() {
    // The root stands at height 5, but the tests read local heights, so that offset does not show
    // in their numbers.
    engine::GameObject* root = w.CreateGameObject("Press");
    root->transform()->SetPosition({0, 5, 0});
    auto* m = root->AddComponent<Seamed<MachineMoving>>();
    m->readings = &readings;
    engine::GameObject* head = w.CreateGameObject("Head", root->transform());
    head->transform()->SetLocalPosition({0, -0.71f, 0});
    engine::GameObject* body = w.CreateGameObject("Body", root->transform());
    body->transform()->SetLocalPosition({0, -3.0f, 0});
    m->headPart = head;
    m->bodyPart = body;
    m->topCrasher = Child("TopCrasher", body, 1);
    m->bottomCrasher = Child("BottomCrasher", body, -1);
    return m;
  }
  // The hammer swings about a pivot and gets no body or head part here, so BodyY and HeadY must
  // not be used on it.
  MachineHammerMoving* BuildHammer() {
    engine::GameObject* root = w.CreateGameObject("Hammer");
    auto* m = root->AddComponent<Seamed<MachineHammerMoving>>();
    m->readings = &readings;
    m->hammerRoot = Child("Pivot", root, 0);
    m->bottomCrasher = Child("Head", m->hammerRoot->gameObject(), -3);
    return m;
  }
  // The pipe has a body but no head part, so BodyY works on it and HeadY does not.
  PipeMachine* BuildPipe() {
    engine::GameObject* root = w.CreateGameObject("Pipe");
    auto* m = root->AddComponent<Seamed<PipeMachine>>();
    m->readings = &readings;
    engine::GameObject* body = w.CreateGameObject("Body", root->transform());
    m->bodyPart = body;
    m->bottomCrasher = Child("BottomCrasher", body, -1);
    return m;
  }
  MachineMoving* Build(Kind kind) {
    switch (kind) {
      case Kind::Press: return BuildPress();
      case Kind::Hammer: return BuildHammer();
      case Kind::Pipe: return BuildPipe();
    }
    return nullptr;
  }

  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) w.Frame(kStep);
  }
  // Steps until the machine reports the wanted direction; the number of steps, or -1.
  int StepUntilGoingDown(MachineMoving* m, bool down, int limit = 2000) {
    // Steps first and looks afterwards, so a machine that already faces the wanted way gives 1,
    // not 0. Tests can therefore take any result above 0 as success. The default limit is 40 s of
    // machine time.
    for (int i = 1; i <= limit; ++i) {
      Step();
      if (m->IsGoingDown() == down) return i;
    }
    return -1;
  }
  float BodyY(MachineMoving* m) { return m->bodyPart->transform()->GetLocalPosition().y; }
  float HeadY(MachineMoving* m) { return m->headPart->transform()->GetLocalPosition().y; }
  // Sound objects playing this sound now.
  int Playing(AudioTypes type) {
    std::vector<SoundObject*> all;
    w.FindObjectsOfType(all);
    int n = 0;
    // Pooled sound objects remain in the world after use, so one counts just while it is handed
    // out and carries this type.
    for (SoundObject* s : all) n += s->IsHandedOut() && s->AudioType == type ? 1 : 0;
    return n;
  }

  engine::World w;
  Readings readings;
  int haptics = 0;
  // This and the boost manager stay null until a test calls AddServices.
  SoundManager* sound = nullptr;
  Bonus::BoostManager* boosts = nullptr;

 private:
  engine::Transform* Child(const char* name, engine::GameObject* parent, float y) {
    engine::GameObject* go = w.CreateGameObject(name, parent->transform());
    go->transform()->SetLocalPosition({0, y, 0});
    return go->transform();
  }
};

}  // namespace MachineTests
