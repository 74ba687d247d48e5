/*
 * Builds the showcase in code: the camera, the sounds, a row of tweened sprites, the conveyor with
 * its belt, gears and coin burst, and last the UI. Build creates the sounds first because the
 * conveyor and the UI both receive that pointer. The idle motion comes from endlessly looping
 * tweens set up once here; the crates on the belt are driven afterwards by ShowcaseConveyor.
 */
#include "scenes/ShowcaseScene.h"

#include "common/DrawOrder.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/SurfaceEffector2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/Tweener.h"
#include "scenes/ShowcaseConveyor.h"
#include "scenes/ShowcaseSounds.h"
#include "scenes/ShowcaseUi.h"

namespace pressmora {

using namespace engine;
namespace DrawOrder = ZarvoGames::DrawOrder;

namespace {

const Color kInk{0.13f, 0.14f, 0.2f, 1};

SpriteRenderer* AddSprite(World& w, const char* name, const char* sprite, Vec3 at, int order, Transform* parent = nullptr) {
  GameObject* go = w.CreateGameObject(name, parent);
  // Sets the world position after parenting, so at is not an offset from the parent.
  go->transform()->SetPosition(at);
  auto* sr = go->AddComponent<SpriteRenderer>();
  sr->SetSprite(sprite);
  sr->SetSortingOrder(order);
  return sr;
}

TextMesh* AddText(World& w, const char* name, const char* text, Vec3 at, float size, Transform* parent = nullptr) {
  GameObject* go = w.CreateGameObject(name, parent);
  go->transform()->SetPosition(at);
  auto* tm = go->AddComponent<TextMesh>();
  TextStyle style;
  style.color = Color::White();
  style.outlineWidth = 3;
  style.outlineColor = kInk;
  tm->SetStyle(style);
  tm->SetText(text);
  tm->SetFontSize(size);
  tm->SetSortingOrder(DrawOrder::Caption);
  return tm;
}

void BuildPanelRow(World& w) {
  // A sliced panel whose width breathes: the corners keep their size.
  SpriteRenderer* panel = AddSprite(w, "SlicedPanel", "engine/panel", {0, 1.45f, 0}, DrawOrder::ShowcasePanel);
  panel->SetDrawMode(SpriteDrawMode::Sliced);
  panel->SetSize({4.2f, 2.3f});
  Tweener& tw = w.Service<Tweener>();
  // The width runs from the current 4.2 to 5.2 in 1.4 s and back, 2.8 s a round. The setter
  // repeats the height 2.3 given above, so change both together. Both lambdas hold a bare pointer,
  // so the tween must not outlive the panel.
  tw.To([panel] { return panel->GetSize().x; }, [panel](float x) { panel->SetSize({x, 2.3f}); }, 5.2f, 1.4f)
      .SetEase(Ease::InOutSine)
      .SetLoops(-1, LoopType::Yoyo)
      .SetTarget(panel->gameObject());
  AddText(w, "PanelLabel", "SLICED SPRITE", {0, 2.2f, 0}, 0.3f);

  // A tween sequence: the star hops and spins, the crate squashes, endlessly.
  SpriteRenderer* star = AddSprite(w, "Star", "engine/star", {-1.4f, 1.2f, 0}, DrawOrder::ShowcaseSprite);
  star->transform()->SetLocalScale({0.8f, 0.8f, 1});
  Sequence seq = tw.CreateSequence();
  // Join starts the spin together with the rise, and the spin is the longer: the star is up after
  // 0.35 s, the fall waits for the spin to end at 0.7 s and lands at 1.05 s. With the 0.3 s pause
  // a round takes 1.35 s.
  seq.Append(tw.DOMoveY(star->transform(), 1.7f, 0.35f).SetEase(Ease::OutQuad))
      .Join(tw.DORotate(star->transform(), {0, 0, -180}, 0.7f).SetEase(Ease::InOutCubic))
      .Append(tw.DOMoveY(star->transform(), 1.2f, 0.35f).SetEase(Ease::OutBounce))
      .AppendInterval(0.3f)
      .SetLoops(-1)
      .SetTarget(star->gameObject());

  // Sparkles bursting round the star, a few at a time.
  GameObject* sparkGo = w.CreateGameObject("Sparkles", star->transform());
  auto* sparks = sparkGo->AddComponent<ParticleSystem>(48);
  ParticleSettings& sp = sparks->Settings();
  sp.duration = 0.9f;
  // No steady stream: the burst below is the only source of sparks.
  sp.rateOverTime = 0;
  sp.bursts.push_back({0, 6, 9, 1, 0.01f});
  sp.startLifetime = MinMaxFloat::Between(0.35f, 0.6f);
  sp.startSpeed = MinMaxFloat::Between(1.5f, 2.6f);
  sp.startSize = MinMaxFloat::Between(0.16f, 0.3f);
  sp.startColor = MinMaxColor::Between({1, 0.95f, 0.5f, 1}, {1, 0.7f, 0.25f, 1});
  // The emitter rides on the star, but sparks already out stay behind instead of hopping and
  // spinning with it.
  sp.simulationSpace = SimulationSpace::World;
  sp.shape.type = EmitterShape::Circle;
  sp.shape.radius = 0.2f;
  sp.sizeOverLifetime = ParticleCurve({{0, 1}, {1, 0.2f}});
  sp.alphaOverLifetime = ParticleCurve({{0, 1}, {0.6f, 1}, {1, 0}});
  sp.sortingOrder = DrawOrder::ShowcaseSparks;

  SpriteRenderer* crate = AddSprite(w, "BouncyCrate", "engine/crate", {1.4f, 0.75f, 0}, DrawOrder::ShowcaseSprite);
  crate->transform()->SetLocalScale({0.9f, 0.9f, 1});
  // The crate's pivot is its bottom edge, so it squashes onto its base, which stays at y 0.75.
  tw.DOScale(crate->transform(), Vec3{1.1f, 0.7f, 1}, 0.45f)
      .SetEase(Ease::InOutQuad)
      .SetLoops(-1, LoopType::Yoyo)
      .SetTarget(crate->gameObject());
}

void BuildConveyor(World& w, ShowcaseSounds* sounds) {
  GameObject* line = w.CreateGameObject("Conveyor");
  line->transform()->SetPosition({0, -1.6f, 0});

  GameObject* belt = w.CreateGameObject("Belt", line->transform());
  // Half of the 0.3 collider height, so the surface the crates ride on lies at the conveyor's
  // local y 0, world y -1.6.
  belt->transform()->SetLocalPosition({0, -0.15f, 0});
  auto* beltSprite = belt->AddComponent<SpriteRenderer>();
  beltSprite->SetSprite("engine/panel");
  beltSprite->SetDrawMode(SpriteDrawMode::Sliced);
  // Drawn 0.42 high over a 0.3 collider, so the picture reaches 0.06 above the surface the crates
  // rest on.
  beltSprite->SetSize({6.4f, 0.42f});
  beltSprite->SetColor({0.55f, 0.58f, 0.66f, 1});
  beltSprite->SetSortingOrder(DrawOrder::LineBody);
  auto* beltBox = belt->AddComponent<BoxCollider2D>();
  beltBox->SetSize({6.4f, 0.3f});
  auto* effector = belt->AddComponent<SurfaceEffector2D>();

  Tweener& tw = w.Service<Tweener>();
  for (int i = 0; i < 6; ++i) {
    // Placed in world space without a parent, at x -2.5 to 2.5, so moving the conveyor would leave
    // the gears behind.
    SpriteRenderer* gear = AddSprite(w, "Gear", "engine/gear", {-2.5f + i * 1.0f, -2.05f, 0}, DrawOrder::LineGear, nullptr);
    gear->transform()->SetLocalScale({0.55f, 0.55f, 1});
    // A full turn ends at the angle it began with, so the mode must allow the long way round;
    // linear easing hides the seam between loops.
    tw.DORotate(gear->transform(), {0, 0, -360}, 1.6f, RotateMode::FastBeyond360)
        .SetEase(Ease::Linear)
        .SetLoops(-1)
        .SetTarget(gear->gameObject());
  }

  // Coins for every crate that reaches the end.
  GameObject* burstGo = w.CreateGameObject("CoinBurst");
  auto* burst = burstGo->AddComponent<ParticleSystem>(64);
  ParticleSettings& ps = burst->Settings();
  // Silent by itself: coins come only when the conveyor moves this emitter to a crate and calls
  // Emit.
  ps.looping = false;
  ps.playOnAwake = false;
  ps.rateOverTime = 0;
  ps.startLifetime = MinMaxFloat::Between(0.5f, 0.8f);
  ps.startSpeed = MinMaxFloat::Between(2.5f, 4.5f);
  ps.startSize = MinMaxFloat::Between(0.22f, 0.34f);
  ps.startRotation = MinMaxFloat::Between(0, 360);
  ps.rotationOverLifetime = MinMaxFloat::Between(-240, 240);
  ps.gravityModifier = 0.9f;
  // One emitter serves every crate, so coins in flight must not follow when it jumps to the next
  // one.
  ps.simulationSpace = SimulationSpace::World;
  ps.shape.type = EmitterShape::Cone;
  ps.shape.angle = 35;
  ps.sprite = w.Service<SpriteLibrary>().Get("engine/coin");
  ps.alphaOverLifetime = ParticleCurve({{0, 1}, {0.7f, 1}, {1, 0}});
  ps.sortingOrder = DrawOrder::ShowcaseCoins;

  auto* conveyor = line->AddComponent<ShowcaseConveyor>();
  conveyor->burst = burst;
  conveyor->sounds = sounds;
  // beltSpeed is read once, here; changing it on the conveyor later does not reach the effector.
  effector->SetSpeed(conveyor->beltSpeed);
}

}  // namespace

void ShowcaseScene::Build(World& world) {
  GameObject* cam = world.CreateGameObject("Main Camera");
  cam->SetTag(Camera::kMainTag);
  cam->transform()->SetPosition({0, 0, -10});
  auto* camera = cam->AddComponent<Camera>();
  camera->SetBackgroundColor({0.27f, 0.33f, 0.45f, 1});

  auto* sounds = world.CreateGameObject("Sounds")->AddComponent<ShowcaseSounds>();
  AddText(world, "Title", "PRESSMORA ENGINE", {0, 3.05f, 0}, 0.42f);
  BuildPanelRow(world);
  BuildConveyor(world, sounds);
  ShowcaseUi::Build(world, sounds);
}

}  // namespace pressmora
