#include "scenes/FloorBuilder.h"

#include <memory>
#include <string>
#include <utility>

#include "common/DrawOrder.h"
#include "simulation/economy/ShutterUnlockAnimation.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/SurfaceEffector2D.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "simulation/CollisionTracker.h"
#include "simulation/Factory.h"
#include "simulation/GameLayers.h"
#include "simulation/GearRotator.h"
#include "simulation/bonus/FrenzyModeParticleHandler.h"
#include "simulation/ProductFactory.h"
#include "simulation/ProductionLineMoving.h"
#include "simulation/effects/Shake.h"
#include "simulation/EvilFaceHandler.h"
#include "simulation/MachineHammerMoving.h"
#include "simulation/MachineMoving.h"
#include "simulation/PipeMachine.h"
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

struct PressLook {
  const char* frame;
  const char* head;
  const char* topCrasher;
  const char* bottomCrasher;
};
constexpr PressLook kFirstPress{"game/press_frame", "game/press_head", "game/press_top_crasher",
                                "game/press_bottom_crasher"};
constexpr PressLook kHeavyPress{"machines/press_heavy_frame", "machines/press_heavy_head",
                                "machines/press_heavy_top_crasher", "machines/press_heavy_bottom_crasher"};

void BuildLine(World& w, Factory* factory, Transform* container) {
  const float length = kBeltRight - kBeltLeft;
  GameObject* belt = w.CreateGameObject("Belt", container);
  belt->transform()->SetLocalPosition({(kBeltLeft + kBeltRight) * 0.5f, kLineY - 0.3f, 0});
  auto* body = belt->AddComponent<SpriteRenderer>();
  body->SetSprite("game/belt_body");
  body->SetDrawMode(SpriteDrawMode::Sliced);
  body->SetSize({length, 0.6f});
  body->SetSortingOrder(DrawOrder::LineBody);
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
  for (int i = -6; i <= 9; ++i) FloorArt::Place(w, top->transform(), "Strip", "game/belt_top", {i * 1.19f, 0, 0}, DrawOrder::LineBelt);
  line->topLine = top->transform();

  for (int i = 0; i < 7; ++i) {
    SpriteRenderer* gear = FloorArt::Place(w, container, "Gear", "game/gear", {-3.0f + i * 1.0f, kLineY - 0.78f, 0}, DrawOrder::LineGear);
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

// The trigger under the crusher's face that catches what it meets on the way down.
void AddCrushingArea(World& w, MachineMoving* machine, Transform* crusher, float y, float width) {
  GameObject* area = w.CreateGameObject("CrushingArea", crusher);
  area->SetTag(GameLayers::CrushingAreaTag);
  area->transform()->SetLocalPosition({0, y, 0});
  area->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
  auto* box = area->AddComponent<BoxCollider2D>();
  box->SetTrigger(true);
  box->SetSize({width, 0.25f});
  area->AddComponent<CollisionTracker>()->MachineMoving = machine;
  machine->crushingArea = area;
}

// The face every machine pulls now and then; one settings record for all of them.
std::shared_ptr<const EvilFaceSettings> FaceSettings() {
  static const auto settings = [] {
    auto s = std::make_shared<EvilFaceSettings>();
    s->Eyes = {"face/eyes_open", "face/eyes_angry", "face/eyes_blink"};
    s->Mouths = {"face/mouth_grin", "face/mouth_teeth", "face/mouth_open"};
    return s;
  }();
  return settings;
}

// The face on a machine part: an anchor fits it to the part, the face draws its own size
// and tilt inside it. Eyes above, the mouth hanging from just below them.
void AddFace(World& w, Transform* part, Vec3 at, float fit, int order) {
  GameObject* anchor = w.CreateGameObject("FaceAnchor", part);
  anchor->transform()->SetLocalPosition(at);
  anchor->transform()->SetLocalScale({fit, fit, 1});
  GameObject* face = w.CreateGameObject("EvilFace", anchor->transform());
  auto* handler = face->AddComponent<EvilFaceHandler>();
  handler->settings = FaceSettings();
  handler->eye = FloorArt::Place(w, face->transform(), "Eyes", "face/eyes_open", {0, 0.38f, 0}, order);
  handler->mouth = FloorArt::Place(w, face->transform(), "Mouth", "face/mouth_grin", {0, 0.02f, 0}, order);
}

void Splash(World& w, MachineMoving* machine, Transform* parent, Vec3 at) {
  GameObject* splash = w.CreateGameObject("SplashTransform", parent);
  splash->transform()->SetLocalPosition(at);
  machine->MachineSplashTransform = splash->transform();
  machine->MachineSplashArea = splash;
}

// The press: the head block and the crasher plates stroke down together; the crushing
// area under the lower plate catches what passes while the press goes down.
MachineMoving* BuildPress(World& w, Factory* factory, Transform* container, const PressLook& look) {
  const float rootY = kLineY + 5.85f;
  GameObject* root = w.CreateGameObject("Press", container);
  root->transform()->SetLocalPosition({kPressX, rootY, 0});
  FloorArt::Place(w, root->transform(), "Frame", look.frame, {0, -2.95f, 0}, DrawOrder::MachineFrame);
  auto* press = root->AddComponent<MachineMoving>();
  press->factory = factory;
  press->willListenTutorial = factory->FloorNumber == 0;

  GameObject* head = FloorArt::Place(w, root->transform(), "Head", look.head, {0, -0.71f, 0}, 14)->gameObject();
  SpriteRenderer* rod = FloorArt::Place(w, head->transform(), "Rod", "game/press_rod", {0, -0.55f, 0}, DrawOrder::MachineRod);
  rod->SetDrawMode(SpriteDrawMode::Sliced);
  rod->SetSize({0.4f, 1.75f});
  press->headPart = head;

  GameObject* body = w.CreateGameObject("Body", root->transform());
  body->transform()->SetLocalPosition({0, -3.0f, 0});
  press->bodyPart = body;
  GameObject* top = w.CreateGameObject("TopCrasher", body->transform());
  top->transform()->SetLocalPosition({0, 1, 0});
  FloorArt::Place(w, top->transform(), "Plate", look.topCrasher, {0, -1.0f, 0}, DrawOrder::MachinePlate);
  press->topCrasher = top->transform();
  // Both plates scale about the same point, so they stay stacked, and a bigger lower plate
  // reaches down about as far as the press stops higher: the face stays near the belt.
  GameObject* bottom = w.CreateGameObject("BottomCrasher", body->transform());
  bottom->transform()->SetLocalPosition({0, 1, 0});
  FloorArt::Place(w, bottom->transform(), "Plate", look.bottomCrasher, {0, -1.55f, 0}, DrawOrder::MachineBottomPlate);
  press->bottomCrasher = bottom->transform();
  AddCrushingArea(w, press, bottom->transform(), -2.05f, 1.9f);

  // Stains stick to the striking plate, scaled with it; the face spans both plates, the part
  // of the press that stays in view.
  Splash(w, press, bottom->transform(), {0, -1.8f, 0});
  AddFace(w, bottom->transform(), {0, -1.55f, 0}, 0.65f, DrawOrder::MachineBottomPlate + 1);
  return press;
}

// The hammer: an arm on an axle at the top of its stand, the head at the arm's far end.
// Struck (2 degrees) the head's face lies just above the belt; raised (-35) it clears
// the products by about half a unit.
MachineMoving* BuildHammer(World& w, Factory* factory, Transform* container) {
  const Vec3 axle{1.55f, kLineY + 2.083f, 0};  // the stand ends where the presses do, clear of the floor buttons
  GameObject* root = w.CreateGameObject("Hammer", container);
  auto* hammer = root->AddComponent<MachineHammerMoving>();
  hammer->factory = factory;
  FloorArt::Place(w, root->transform(), "Stand", "machines/hammer_stand", axle, DrawOrder::MachineFrame);

  GameObject* pivot = w.CreateGameObject("HammerRoot", root->transform());
  pivot->transform()->SetLocalPosition(axle);
  pivot->transform()->SetLocalEulerAngles({0, 0, hammer->maximumRotation});
  hammer->hammerRoot = pivot->transform();
  FloorArt::Place(w, pivot->transform(), "Arm", "machines/hammer_arm", {0, 0, 0}, DrawOrder::MachineRod);

  // The head scales with the machine size about its centre, so a bigger head reaches lower.
  SpriteRenderer* head = FloorArt::Place(w, pivot->transform(), "Head", "machines/hammer_head", {-2.4f, -1.21f, 0}, DrawOrder::MachineHead);
  hammer->bottomCrasher = head->transform();
  AddCrushingArea(w, hammer, head->transform(), -0.54f, 1.1f);
  Splash(w, hammer, head->transform(), {0, 0.1f, 0});
  AddFace(w, head->transform(), {0, -0.05f, 0}, 0.75f, DrawOrder::MachineHead + 1);
  return hammer;
}

// The pipe machine: the body slides out of a housing hung from the ceiling, its crusher
// plate at the bottom; raised, the plate sits inside the housing, well above the products.
MachineMoving* BuildPipe(World& w, Factory* factory, Transform* container) {
  GameObject* root = w.CreateGameObject("PipeMachine", container);
  root->transform()->SetLocalPosition({kPressX, kLineY + 3.9f, 0});
  auto* pipe = root->AddComponent<PipeMachine>();
  pipe->factory = factory;
  // The housing draws over the stains (17) so a raised plate takes them inside with it.
  SpriteRenderer* housing = FloorArt::Place(w, root->transform(), "Housing", "machines/pipe_housing", {0, -1.4f, 0}, DrawOrder::MachineHousing);
  FloorArt::Place(w, root->transform(), "Gauge", "machines/pipe_gauge", {0.5f, -0.3f, 0}, DrawOrder::MachineGauge);
  AddFace(w, housing->transform(), {-0.4f, 1.25f, 0}, 0.6f, DrawOrder::MachineHousing + 1);  // beside the gauge

  GameObject* body = w.CreateGameObject("Body", root->transform());
  body->transform()->SetLocalPosition({0, pipe->minPositionBody, 0});
  pipe->bodyPart = body;
  FloorArt::Place(w, body->transform(), "Piston", "machines/pipe_body", {0, 0.2f, 0}, DrawOrder::MachineRod);
  SpriteRenderer* plate = FloorArt::Place(w, body->transform(), "BottomCrasher", "machines/pipe_crusher", {0, 0, 0}, DrawOrder::MachinePlate);
  pipe->bottomCrasher = plate->transform();
  AddCrushingArea(w, pipe, plate->transform(), -0.2f, 1.5f);
  Splash(w, pipe, plate->transform(), {0, 0, 0});
  return pipe;
}

MachineMoving* BuildMachine(World& w, Factory* factory, Transform* container, MachineKind kind) {
  switch (kind) {
    case MachineKind::Hammer:
      return BuildHammer(w, factory, container);
    case MachineKind::Pipe:
      return BuildPipe(w, factory, container);
    case MachineKind::Press:
      break;
  }
  return BuildPress(w, factory, container, factory->FloorNumber == 0 ? kFirstPress : kHeavyPress);
}

// Steam puffing up on both sides of the machine and sparks flying off it while a frenzy runs.
Bonus::FrenzyModeParticleHandler* BuildFrenzyEffect(World& w, Transform* container) {
  GameObject* root = w.CreateGameObject("FrenzyEffect", container);
  root->transform()->SetLocalPosition({kPressX, kLineY, 0});
  auto add = [&](const char* name, Vec2 at, int count) {
    GameObject* go = w.CreateGameObject(name, root->transform());
    go->transform()->SetLocalPosition({at.x, at.y, 0});
    auto* ps = go->AddComponent<ParticleSystem>(count);
    ParticleSettings& s = ps->Settings();
    s.playOnAwake = false;
    s.sortingOrder = DrawOrder::Effect - 1;
    return ps;
  };
  for (float side : {-1.0f, 1.0f}) {
    ParticleSystem* steam = add(side < 0 ? "SteamLeft" : "SteamRight", {side * 1.7f, 0.4f}, 40);
    ParticleSettings& s = steam->Settings();
    s.rateOverTime = 9;
    s.startLifetime = MinMaxFloat::Between(0.9f, 1.5f);
    s.startSpeed = MinMaxFloat::Between(1.2f, 2.2f);
    s.startSize = MinMaxFloat::Between(0.6f, 1.1f);
    s.startRotation = MinMaxFloat::Between(0, 360);
    s.rotationOverLifetime = MinMaxFloat::Between(-60, 60);
    s.startColor = MinMaxColor::Between({1, 1, 1, 0.85f}, {0.82f, 0.86f, 0.92f, 0.7f});
    s.shape.type = EmitterShape::Cone;
    s.shape.radius = 0.25f;
    s.shape.angle = 18;
    s.sizeOverLifetime = ParticleCurve({{0, 0.4f}, {0.4f, 1}, {1, 1.5f}});
    s.alphaOverLifetime = ParticleCurve({{0, 0}, {0.15f, 1}, {1, 0}});
    s.sprite = w.Service<SpriteLibrary>().Get("fx/smoke");
  }
  ParticleSystem* sparks = add("Sparks", {0, 1.6f}, 60);
  ParticleSettings& s = sparks->Settings();
  s.rateOverTime = 22;
  s.startLifetime = MinMaxFloat::Between(0.35f, 0.7f);
  s.startSpeed = MinMaxFloat::Between(3.5f, 6.5f);
  s.startSize = MinMaxFloat::Between(0.16f, 0.32f);
  s.startRotation = MinMaxFloat::Between(0, 90);
  s.startColor = MinMaxColor::Between({1, 0.95f, 0.5f, 1}, {1, 0.55f, 0.1f, 1});
  s.gravityModifier = 0.9f;
  s.shape.type = EmitterShape::Cone;
  s.shape.radius = 0.8f;
  s.shape.angle = 70;
  s.alphaOverLifetime = ParticleCurve({{0, 1}, {0.7f, 1}, {1, 0}});
  s.sprite = w.Service<SpriteLibrary>().Get("fx/spark");
  return root->AddComponent<Bonus::FrenzyModeParticleHandler>();
}

void WireShutter(Economy::ShutterUnlockAnimation& anim, const ShutterParts& parts) {
  anim.shutter = parts.door;
  anim.leftWall = parts.leftWall;
  anim.rightWall = parts.rightWall;
  anim.chain1Root = parts.chain1Root;
  anim.chain2Root = parts.chain2Root;
  anim.initialWallWidth = FloorArt::kWallFlapWidth;
}

}  // namespace

void FloorBuilder::DefineLayers(World& w) { GameLayers::Define(w); }

std::optional<MachineKind> FloorBuilder::ParseMachineKind(std::string_view name) {
  constexpr std::pair<std::string_view, MachineKind> kNames[] = {
      {"Press", MachineKind::Press}, {"Hammer", MachineKind::Hammer}, {"Pipe", MachineKind::Pipe}};
  for (const auto& [text, kind] : kNames)
    if (text == name) return kind;
  return std::nullopt;
}

Factory* FloorBuilder::Build(World& w, int floorNumber, MachineKind kind) {
  GameObject* root = w.CreateGameObject("Floor" + std::to_string(floorNumber));
  root->transform()->SetPosition({0, kFloorHeight * static_cast<float>(floorNumber), 0});
  auto* factory = root->AddComponent<Factory>();
  factory->FloorNumber = floorNumber;

  // What an explosion shakes: the floor's picture and machine, and the products on its line.
  GameObject* body = w.CreateGameObject("FloorBody", root->transform());
  GameObject* container = w.CreateGameObject("FactoryContainer", body->transform());
  factory->factoryContainer = container;
  FloorArt::Build(w, container->transform(), kLineY, floorNumber);
  auto* shake = root->AddComponent<Shake>();
  shake->camTransform = body->transform();
  factory->shake = shake;

  GameObject* shutter = w.CreateGameObject("Shutter", root->transform());
  const ShutterParts parts = FloorArt::BuildShutter(w, shutter->transform());
  auto* unlock = shutter->AddComponent<Economy::ShutterUnlockAnimation>();
  WireShutter(*unlock, parts);
  factory->shutterAnimation = unlock;
  // The ground floor is always open.
  if (floorNumber == 0) shutter->SetActive(false);
  Transform* appear = w.CreateGameObject("BonusAppear", root->transform())->transform();
  appear->SetLocalPosition({kSpawnX + 1.2f, kLineY + 2.5f, 0});
  factory->bonusAppearPos = appear;

  BuildLine(w, factory, container->transform());
  // Beside the container, not in it: the queue of a locked floor runs from the start, so
  // it holds the floor's products before an unlock gives the first one.
  BuildSpawnPoint(w, factory, body->transform());
  factory->machine = BuildMachine(w, factory, container->transform(), kind);
  factory->frenzyParticles = BuildFrenzyEffect(w, container->transform());
  return factory;
}

}  // namespace pressmora
