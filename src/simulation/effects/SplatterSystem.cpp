/*
 * Takes stains from the shared pool and gives each a random sprite, size, tint and angle.
 * LeaveSplatter finds the scene's system and hands over to Emit, which settles the parent and
 * calls LeaveOne once per stain. LeaveOne starts the fade routines on the system, not on the
 * stain.
 */
#include "simulation/effects/SplatterSystem.h"

#include "common/ZarvoExtensionMethods.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/system/Random.h"

namespace ZarvoGames::Splatter {

const std::vector<std::string>& SplatterSystem::GameSprites() {
  static const std::vector<std::string> sprites{"game/stain_1", "game/stain_2", "game/stain_3", "game/stain_4"};
  return sprites;
}

SplatterSystem* SplatterSystem::Create(engine::World& w) {
  auto* system = w.CreateGameObject("SplatterSystem")->AddComponent<SplatterSystem>();
  system->FadesOut = true;
  return system;
}

engine::Template SplatterSystem::MakeTemplate() {
  // The world is looked up when the template runs, so the template itself holds no world.
  return [] {
    engine::GameObject* go = engine::World::Current().CreateGameObject("Splatter");
    auto* renderer = go->AddComponent<engine::SpriteRenderer>();
    renderer->SetSortingOrder(kSortingOrder);
    go->AddComponent<Splatter>()->spriteRenderer = renderer;
    return go;
  };
}

void SplatterSystem::AddPoolRows(ObjectPooler& pool, int count) {
  pool.ItemsToPool.push_back(ObjectPoolItem::Of<Splatter>(MakeTemplate(), count, "", true));
}

void SplatterSystem::Init() {
  ObjectPooler* pool = ObjectPooler::Instance();
  if (!pool) return;
  const std::string type = FullTypeNameOf<Splatter>();
  // A row the scene already listed keeps its own count, and no second row is added for the type.
  for (const ObjectPoolItem& row : pool->ItemsToPool)
    if (row.TypeName == type) return;
  AddPoolRows(*pool, 0);
  // Indexing is enough to create the type's entry, which starts empty like the row of count 0
  // added above.
  pool->PoolDictionary[type];
}

void SplatterSystem::LeaveSplatter(engine::Vec3 position, engine::Color color, engine::Transform* parent) {
  SplatterSystem* system = Instance();
  if (!system) {
    engine::Log::Error("SplatterSystem: no system in the scene; stain skipped");
    return;
  }
  system->Emit(position, color, parent);
}

void SplatterSystem::Emit(engine::Vec3 position, engine::Color color, engine::Transform* parent) {
  if (SplatterSprites.empty()) {
    engine::Log::Error("SplatterSystem: SplatterSprites is empty; stain skipped");
    return;
  }
  if (!parent) parent = Parent ? Parent.Get() : transform();
  for (int i = 0; i < NumberOfSplattersPerEmission; ++i) LeaveOne(i, position, color, parent);
}

Splatter* SplatterSystem::GetSplatter() {
  ObjectPooler* pool = ObjectPooler::Instance();
  return pool ? pool->GetPooledObject<Splatter>("") : nullptr;
}

void SplatterSystem::LeaveOne(int index, engine::Vec3 position, engine::Color color, engine::Transform* parent) {
  Splatter* stain = GetSplatter();
  // With no stain to lend, only this one is skipped; Emit still tries the rest.
  if (!stain) return;
  engine::Random& random = engine::Random::Current();
  engine::Transform* t = stain->transform();
  // The parent is set first because the scale below is worked out against it.
  t->SetParent(parent, true);
  stain->SetSprite(*ZarvoExtensionMethods::PickRandom(SplatterSprites));
  if (engine::SpriteRenderer* r = stain->spriteRenderer.Get()) r->SetSortingOrder(SortingOrder);

  // The index becomes the world z, so three stains lie at 0, 1 and 2, and the caller's z is not
  // used.
  t->SetPosition({position.x, position.y, static_cast<float>(index)});

  // The drawn size is the world size, whatever the parent's scale.
  const float size = random.Range(MinScale, MaxScale);
  const float worldX = t->GetLossyScale().x;
  // Under a parent scaled by 2, a local x of 1 has a world x of 2, so a size of 0.8 becomes a
  // local scale of 0.4. A world x of zero cannot be divided by, so size is then used as it is.
  const float local = worldX != 0 ? size * t->GetLocalScale().x / worldX : size;
  t->SetLocalScale({local, local, local});

  const float intensity = random.Range(MinIntensity, MaxIntensity);
  engine::Color c{color.r * intensity, color.g * intensity, color.b * intensity, color.a * intensity};
  // Alpha gets its own draw, replacing the value scaled by intensity, so a dark stain is not
  // always a faint one.
  c.a = random.Range(MinAlpha, MaxAlpha);
  stain->SetColor(c);

  const engine::Vec3 euler = t->GetEulerAngles();
  t->SetEulerAngles({euler.x, euler.y, random.Range(MinAngle, MaxAngle)});

  // Read after the scale is set, because this is the size the growth must end on.
  const engine::Vec3 endScale = t->GetLocalScale();
  if (FadesIn) StartRoutine(stain->FadeIn(FadeInDuration, endScale * FadeInStartingScale, endScale));
  // Both routines can run on one stain, since FadeIn changes only the scale and FadeOut only the
  // colour. With a delay of 5 and a duration of 3, the stain goes back after about 8 s.
  if (FadesOut) StartRoutine(stain->FadeOut(SecondsUntilFadeOutStarts, FadeOutDuration));
}

}  // namespace ZarvoGames::Splatter
