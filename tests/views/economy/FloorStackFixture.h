// A stack of bare floors for the unlock button and the floor column: the player data, the
// event hub, a factory manager with one Factory per setup row (no lines or machines), the
// game manager with its notification panel, the input manager with a flick a test can
// inject, and a pool of floor indicators. Optionally on a store file, for restarts.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/ObjectPooler.h"
#include "views/economy/FloorIndicator.h"
#include "views/economy/FloorIndicatorHandler.h"
#include "model/economy/UserDataManager.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "engine/tween/Animator.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "simulation/EventManager.h"
#include "model/EventDelegateManager.h"
#include "simulation/Factory.h"
#include "simulation/FactoryManager.h"
#include "simulation/GameManager.h"
#include "simulation/input/InputManager.h"
#include "simulation/sound/SoundManager.h"
#include "support/FlickFeeder.h"
#include "model/tutorial/TutorialManager.h"
#include "views/NotificationPanelHandler.h"

namespace floor_stack {

using namespace engine;
using namespace ZarvoGames;
using namespace ZarvoGames::Economy;

inline void ResetSingletons() {
  ObjectPooler::ResetForTests();
  UserDataManager::ResetForTests();
  FactoryManager::ResetForTests();
  EventDelegateManager::ResetForTests();
  GameManager::ResetForTests();
  InputManager::ResetForTests();
  SoundManager::ResetForTests();
  Tutorial::TutorialManager::ResetForTests();
  EventManager::ResetForTests();
}

using test_support::FlickFeeder;

inline Template IndicatorTemplate() {
  return [] {
    World& w = World::Current();
    RectTransform* root = RectTransform::Create(w, "FloorIndicator");
    root->gameObject()->AddComponent<Animator>();
    auto* indicator = root->gameObject()->AddComponent<FloorIndicator>();
    indicator->floorText = RectTransform::Create(w, "Number", root)->gameObject()->AddComponent<Label>();
    return root->gameObject();
  };
}

struct FloorStack {
  static constexpr float kFrame = 1.0f / 60;

  World w;
  UserDataManager* user = nullptr;
  FactoryManager* floors = nullptr;
  std::vector<Factory*> factories;
  GameManager* game = nullptr;
  NotificationPanelHandler* panel = nullptr;
  FlickFeeder* flicks = nullptr;
  RectTransform* columnRect = nullptr;
  FloorIndicatorHandler* column = nullptr;

  // With a path the store lives in that file; a later stack on the same path is a restart.
  explicit FloorStack(const std::string& storePath = {}) {
    ResetSingletons();
    if (!storePath.empty()) {
      std::string error;
      EXPECT_TRUE(w.Service<KeyValueStore>().Open(storePath, error)) << error;
    }
    Tutorial::TutorialManager::SetCurrentTutorialStep(Tutorial::TutorialStep::Finished);
  }
  ~FloorStack() { ResetSingletons(); }

  // One floor per row; the column of indicators when asked for. Runs the first frame.
  void Build(const std::vector<FactorySettings>& rows, bool withColumn = false) {
    w.HoldActivation();
    ObjectPooler* pool = w.CreateGameObject("Pool")->AddComponent<ObjectPooler>();
    pool->ItemsToPool = {ObjectPoolItem::Of<FloorIndicator>(IndicatorTemplate(), 2, "", true)};
    user = w.CreateGameObject("User")->AddComponent<UserDataManager>();
    w.CreateGameObject("Hub")->AddComponent<EventDelegateManager>();
    w.CreateGameObject("Input")->AddComponent<InputManager>();
    flicks = w.CreateGameObject("Flicks")->AddComponent<FlickFeeder>();
    RectTransform* panelRect = RectTransform::Create(w, "NotificationPanel");
    panel = panelRect->gameObject()->AddComponent<NotificationPanelHandler>();
    panelRect->gameObject()->SetActive(false);
    game = w.CreateGameObject("Game")->AddComponent<GameManager>();
    panel->Follow(*game);
    floors = w.CreateGameObject("Floors")->AddComponent<FactoryManager>();
    floors->factorySetup.Factories = rows;
    for (size_t f = 0; f < rows.size(); ++f) {
      auto* floor = w.CreateGameObject("Floor" + std::to_string(f))->AddComponent<Factory>();
      floor->FloorNumber = static_cast<int>(f);
      factories.push_back(floor);
      floors->factories.push_back(floor);
    }
    if (withColumn) {
      columnRect = RectTransform::Create(w, "FloorColumn");
      columnRect->SetAnchoredPosition({480, 200});
      column = w.CreateGameObject("FloorIndicators")->AddComponent<FloorIndicatorHandler>();
      column->column = columnRect;
    }
    w.ReleaseActivation();
    Step();
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) w.Frame(kFrame);
  }
  FloorIndicator* Indicator(int floor) const { return column->floorIndicators[floor].Get(); }
  static int State(FloorIndicator* indicator) {
    return indicator->animator()->GetInteger(FloorIndicator::kStateParameter);
  }
};

}  // namespace floor_stack
