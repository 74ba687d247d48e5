#include "scenes/FloorBuilder.h"

#include <string>

#include "economy/FloorMarketHandler.h"
#include "economy/ShutterUnlockAnimation.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SurfaceEffector2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/CollisionTracker.h"
#include "game/Factory.h"
#include "game/GameLayers.h"
#include "game/GearRotator.h"
#include "game/ProductFactory.h"
#include "game/ProductionLineMoving.h"
#include "game/effects/Shake.h"
#include "game/machines/MachineMoving.h"
#include "scenes/FloorArt.h"

namespace pressmora {

using namespace engine;
using namespace ZarvoGames;

namespace {

constexpr float kLineY = FloorBuilder::kLineY;
constexpr float kSpawnX = -4.0f;   // off screen left; a product leaves at local x 11.5 (x 7.5)
constexpr float kBeltLeft = -5.0f;
constexpr float kBeltRight = 9.0f;
constexpr float kPressX = 0.45f;   // a little right of centre

void BuildLine(World& w, Factory* factory, Transform* container) {
  const float length = kBeltRight - kBeltLeft;
  GameObject* belt = w.CreateGameObject("Belt", container);
  belt->transform()->SetLocalPosition({(kBeltLeft + kBeltRight) * 0.5f, kLineY - 0.3f, 0});
  auto* body = belt->AddComponent<SpriteRenderer>();
  body->SetSprite("game/belt_body");
  body->SetDrawMode(SpriteDrawMode::Sliced);
  body->SetSize({length, 0.6f});
  body->SetSortingOrder(2);
  belt->AddComponent<BoxCollider2D>()->SetSize({length, 0.6f});
  auto* effector = belt->AddComponent<SurfaceEffector2D>();
  auto* line = belt->AddComponent<ProductionLineMoving>();
  line->factory = factory;
  line->surfaceEffector = effector;
  Transform* lineRef = w.CreateGameObject("LineReference", belt->transform())->transform();
  lineRef->SetLocalPosition({0, 0.3f, 0});
  line->ProductionLineTransform = lineRef;

  // The top strip: tiles one period apart, shifted by the line to look moving.
  GameObject* top = w.CreateGameObject("TopLine", container);
  top->transform()->SetLocalPosition({0, kLineY - 0.1f, 0});
  for (int i = -6; i <= 9; ++i) FloorArt::Place(w, top->transform(), "Strip", "game/belt_top", {i * 1.19f, 0, 0}, 3);
  line->topLine = top->transform();

  for (int i = 0; i < 7; ++i) {
    SpriteRenderer* gear = FloorArt::Place(w, container, "Gear", "game/gear", {-3.0f + i * 1.0f, kLineY - 0.78f, 0}, 1);
    gear->transform()->SetLocalScale({0.8f, 0.8f, 1});
    line->gears.push_back(gear->gameObject()->AddComponent<GearRotator>());
  }
  factory->productionLine = line;
}

void BuildSpawnPoint(World& w, Factory* factory, Transform* container) {
  GameObject* spawn = w.CreateGameObject("SpawnPoint", container);
  spawn->transform()->SetLocalPosition({kSpawnX, kLineY, 0});
  auto* area = spawn->AddComponent<BoxCollider2D>();
  area->SetTrigger(true);
  area->SetSize({1.3f, 1.3f});
  area->SetOffset({0, 0.65f});
  auto* queue = spawn->AddComponent<ProductFactory>();
  queue->factory = factory;
  queue->willListenTutorial = factory->FloorNumber == 0;
  factory->productionFactory = queue;
}

// The press: the head block and the crasher plates stroke down together; the crushing
// area under the lower plate catches what passes while the press goes down.
MachineMoving* BuildPress(World& w, Factory* factory, Transform* container) {
  const float rootY = kLineY + 5.85f;
  GameObject* root = w.CreateGameObject("Press", container);
  root->transform()->SetLocalPosition({kPressX, rootY, 0});
  FloorArt::Place(w, root->transform(), "Frame", "game/press_frame", {0, -2.95f, 0}, 4);
  auto* press = root->AddComponent<MachineMoving>();
  press->factory = factory;
  press->willListenTutorial = factory->FloorNumber == 0;
  press->multiplier = 3;  // the head climbs back in half a second, so quick taps keep up

  GameObject* head = FloorArt::Place(w, root->transform(), "Head", "game/press_head", {0, -0.71f, 0}, 14)->gameObject();
  SpriteRenderer* rod = FloorArt::Place(w, head->transform(), "Rod", "game/press_rod", {0, -0.55f, 0}, 13);
  rod->SetDrawMode(SpriteDrawMode::Sliced);
  rod->SetSize({0.4f, 1.75f});
  press->headPart = head;

  GameObject* body = w.CreateGameObject("Body", root->transform());
  body->transform()->SetLocalPosition({0, -3.0f, 0});
  press->bodyPart = body;
  GameObject* top = w.CreateGameObject("TopCrasher", body->transform());
  top->transform()->SetLocalPosition({0, 1, 0});
  FloorArt::Place(w, top->transform(), "Plate", "game/press_top_crasher", {0, -1.0f, 0}, 15);
  press->topCrasher = top->transform();
  GameObject* bottom = w.CreateGameObject("BottomCrasher", body->transform());
  bottom->transform()->SetLocalPosition({0, -1, 0});
  SpriteRenderer* plate = FloorArt::Place(w, bottom->transform(), "Plate", "game/press_bottom_crasher", {0, 0.45f, 0}, 16);
  press->bottomCrasher = bottom->transform();
  // The plate is solid to free products, so one that arrives while the press is low waits
  // beside it instead of walking under it; caught products (their own layer) pass through.
  plate->gameObject()->SetLayer(FloorBuilder::kMachineLayer);
  plate->gameObject()->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
  auto* solid = plate->gameObject()->AddComponent<BoxCollider2D>();
  solid->SetSize({2.2f, 0.45f});
  solid->SetOffset({0, -0.25f});

  GameObject* area = w.CreateGameObject("CrushingArea", bottom->transform());
  area->SetTag(GameLayers::CrushingAreaTag);
  area->transform()->SetLocalPosition({0, -0.05f, 0});
  area->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
  auto* box = area->AddComponent<BoxCollider2D>();
  box->SetTrigger(true);
  box->SetSize({1.9f, 0.25f});
  area->AddComponent<CollisionTracker>()->MachineMoving = press;
  press->crushingArea = area;

  GameObject* splash = w.CreateGameObject("SplashTransform", body->transform());
  splash->transform()->SetLocalPosition({0, -0.3f, 0});
  press->MachineSplashTransform = splash->transform();
  press->MachineSplashArea = splash;
  factory->machine = press;
  return press;
}

}  // namespace

void FloorBuilder::DefineLayers(World& w) {
  GameLayers::Define(w);
  Layers& layers = w.GetLayers();
  layers.Define(kMachineLayer, "Machine");
  layers.SetCollision(kMachineLayer, GameLayers::CrushingProduct, false);
}

Factory* FloorBuilder::Build(World& w, int floorNumber) {
  GameObject* root = w.CreateGameObject("Floor" + std::to_string(floorNumber));
  root->transform()->SetPosition({0, kFloorHeight * static_cast<float>(floorNumber), 0});
  auto* factory = root->AddComponent<Factory>();
  factory->FloorNumber = floorNumber;

  GameObject* container = w.CreateGameObject("FactoryContainer", root->transform());
  factory->factoryContainer = container;
  FloorArt::Build(w, container->transform(), kLineY);
  auto* shake = root->AddComponent<Shake>();
  shake->camTransform = container->transform();
  factory->shake = shake;

  GameObject* shutter = w.CreateGameObject("Shutter", root->transform());
  FloorArt::Place(w, shutter->transform(), "ShutterDoor", "game/shutter", {0, 0, 0}, 40);
  factory->shutterAnimation = shutter->AddComponent<Economy::ShutterUnlockAnimation>();
  // The ground floor is always open; the shutter's own animation comes with floor unlocking.
  if (floorNumber == 0) shutter->SetActive(false);
  factory->floorMarket = w.CreateGameObject("FloorMarket", root->transform())->AddComponent<Economy::FloorMarketHandler>();
  Transform* appear = w.CreateGameObject("BonusAppear", root->transform())->transform();
  appear->SetLocalPosition({kSpawnX + 1.2f, kLineY + 2.5f, 0});
  factory->bonusAppearPos = appear;

  BuildLine(w, factory, container->transform());
  BuildSpawnPoint(w, factory, container->transform());
  BuildPress(w, factory, container->transform());
  return factory;
}

}  // namespace pressmora
