/*
 * Start launches a routine that drops a crate, waits and repeats, while Update looks for crates
 * that have passed endX and removes them. Crates are children of this object, and that child list
 * is the only record of the live ones. The count raised in the store is what the showcase's
 * counter label reads.
 */
#include "scenes/ShowcaseConveyor.h"

#include "common/DrawOrder.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/store/KeyValueStore.h"
#include "engine/system/Random.h"
#include "scenes/ShowcaseSounds.h"

namespace pressmora {

using namespace engine;
namespace DrawOrder = ZarvoGames::DrawOrder;

namespace {
// A crate that thuds when it lands.
struct Crate : Component {
  Ref<ShowcaseSounds> sounds;
  bool landed = false;
  void OnCollisionEnter2D(const Collision2D&) override {
    if (landed) return;
    // Stays set for the crate's life, so later bumps against the belt or other crates are silent.
    landed = true;
    if (auto* s = sounds.Get()) s->Play("thud", Random::Current().Range(0.9f, 1.1f));
  }
};
}  // namespace

void ShowcaseConveyor::Start() { StartRoutine(SpawnLoop()); }

Routine ShowcaseConveyor::SpawnLoop() {
  for (;;) {
    // Spawning before the wait drops the first crate at once; spawnEvery is read again on each
    // round.
    SpawnCrate();
    co_await WaitForSeconds(spawnEvery);
  }
}

void ShowcaseConveyor::SpawnCrate() {
  GameObject* crate = world().CreateGameObject("Crate", transform());
  crate->transform()->SetLocalPosition({-2.4f, 1.6f, 0});
  float size = Random::Current().Range(0.55f, 0.8f);
  crate->transform()->SetLocalScale({size, size, 1});
  crate->transform()->SetLocalEulerAngles({0, 0, Random::Current().Range(-20.0f, 20.0f)});
  auto* sr = crate->AddComponent<SpriteRenderer>();
  sr->SetSprite("engine/crate");
  sr->SetSortingOrder(DrawOrder::ShowcaseConveyor);
  crate->AddComponent<Rigidbody2D>();
  auto* box = crate->AddComponent<BoxCollider2D>();
  box->SetSize({1.0f, 1.0f});
  box->SetOffset({0, 0.5f});  // the crate's pivot is its bottom edge
  box->SetFriction(0.8f);
  crate->AddComponent<Crate>()->sounds = sounds;
  ++spawned_;
}

void ShowcaseConveyor::Update() {
  // Crates past the end burst and go; the count is kept in the store.
  for (int i = transform()->GetChildCount() - 1; i >= 0; --i) {
    Transform* t = transform()->GetChild(i);
    // The belt is a child too, hence the name test. A crate already being destroyed may still be
    // listed, and would otherwise be counted twice.
    if (t->gameObject()->GetName() != "Crate" || t->gameObject()->IsDestroying()) continue;
    // World x, while crates spawn at a local x; the two agree as long as the conveyor stands at x
    // 0.
    if (t->GetPosition().x < endX) continue;
    if (auto* ps = burst.Get()) {
      ps->transform()->SetPosition(t->GetPosition() + Vec3{0, 0.3f, 0});
      ps->Emit(14);
    }
    if (auto* s = sounds.Get()) s->Play("coin", Random::Current().Range(0.95f, 1.05f));
    KeyValueStore& store = world().Service<KeyValueStore>();
    store.SetInt("Showcase.Crushed", store.GetInt("Showcase.Crushed") + 1);
    world().Destroy(t->gameObject());
  }
}

}  // namespace pressmora
