/*
 * Turns the floor's line speed into motion: the physics step scrolls the top strip, sets the
 * belt's surface effector and steps the leftovers, while the frame update turns the gears.
 * GetLineSpeed is read afresh on both paths, so a stuck line halts all of them together.
 * CrushEffect and LeaveSplashOnProductLine borrow leftovers from the pool, list them and listen
 * for their return. That return may come from inside a leftover's own FixedStep, and it takes the
 * entry off the list.
 */
#include "simulation/ProductionLineMoving.h"

#include <cmath>

#include "common/ObjectPooler.h"
#include "model/economy/MarketManager.h"
#include "model/economy/SpriteDetail.h"
#include "engine/core/Time.h"
#include "engine/physics/SurfaceEffector2D.h"
#include "engine/system/Random.h"
#include "simulation/CrushedProduct.h"
#include "simulation/Factory.h"
#include "model/GameSettings.h"
#include "simulation/GearRotator.h"
#include "simulation/SplashEffect.h"

namespace ZarvoGames {

void ProductionLineMoving::Awake() {
  CrushedProducts.reserve(16);
  SplashEffects.reserve(48);
  GameSettings::Current();  // loaded now rather than at the first crush
}

float ProductionLineMoving::GetLineSpeed() {
  // A negative count leaves the line running; only a count above 0 stops it.
  if (LineStuckCount > 0) return 0;
  Economy::MarketManager* market = Economy::MarketManager::Instance();
  return market ? market->GetLineSpeed(factory ? factory->FloorNumber : 0) : 0.0f;
}

void ProductionLineMoving::FixedUpdate() {
  const float s = GetLineSpeed();
  // Speed is already multiplied in, so timer holds distance travelled, not seconds, and stands
  // still with the line.
  timer += engine::Time::FixedDeltaTime() * s;
  if (engine::Transform* strip = topLine.Get()) {
    // Keeps the shift within one period: at the default 1.19 a timer of 2.5 gives x = 0.12. fmod
    // keeps the sign of its first argument, so a negative result is moved up by one period.
    float x = std::fmod(timer, xRepeat);
    if (x < 0) x += xRepeat;
    const engine::Vec3 p = strip->GetPosition();
    strip->SetPosition({x, p.y, p.z});
  }
  if (surfaceEffector) surfaceEffector->SetSpeed(s);
  // Backwards: an entry may leave its list during the walk.
  for (size_t i = CrushedProducts.size(); i-- > 0;)
    if (i < CrushedProducts.size())
      if (CrushedProduct* c = CrushedProducts[i].Get()) c->FixedStep(s);
  for (size_t i = SplashEffects.size(); i-- > 0;)
    if (i < SplashEffects.size())
      if (SplashEffect* e = SplashEffects[i].Get()) e->FixedStep(s);
}

void ProductionLineMoving::Update() {
  const float s = GetLineSpeed();
  for (const engine::Ref<GearRotator>& gear : gears)
    if (gear) gear->RotateGear(s);
}

void ProductionLineMoving::CrushEffect(const std::string& crushImage, engine::Vec3 position) {
  ObjectPooler* pool = ObjectPooler::Instance();
  CrushedProduct* remains = pool ? pool->GetPooledObject<CrushedProduct>() : nullptr;
  if (!remains) return;
  remains->transform()->SetParent(LeftoverParent(), true);
  remains->transform()->SetPosition(position);
  remains->SetUp(crushImage);
  CrushedProducts.emplace_back(remains);
  Listen(remains->OnDeactivate, [this](PoolableObject* p) { OnLeftoverReturned(p); });
}

void ProductionLineMoving::LeaveSplashOnProductLine(const SpriteDetail& spriteDetail, engine::Vec3 position) {
  ObjectPooler* pool = ObjectPooler::Instance();
  if (!pool) return;
  engine::Random& random = world().Service<engine::Random>();
  for (int z = 0; z < kSplashesPerCrush; ++z) {
    const float r = random.Range(-5.0f, 5.0f);
    SplashEffect* splash = pool->GetPooledObject<SplashEffect>();
    if (!splash) return;
    splash->transform()->SetParent(LeftoverParent(), true);
    // Dividing by 10 turns the -5..5 draw into -0.5..0.5 units: r = 3 puts the splash 0.3 to the
    // right. The position must be set before SetUp, which keeps x and y and replaces z with the
    // splash's index.
    splash->transform()->SetPosition(position + engine::Vec3{r / 10, 0, 0});
    splash->SetUp(spriteDetail.GetRandomColor(), z);
    SplashEffects.emplace_back(splash);
    Listen(splash->OnDeactivate, [this](PoolableObject* p) { OnLeftoverReturned(p); });
  }
}

// The pool reports only the base pointer, so both lists are searched; the one that doesn't hold
// the object is left as it was.
void ProductionLineMoving::OnLeftoverReturned(PoolableObject* pooled) {
  std::erase_if(CrushedProducts, [pooled](const engine::Ref<CrushedProduct>& c) { return c.Get() == pooled; });
  std::erase_if(SplashEffects, [pooled](const engine::Ref<SplashEffect>& s) { return s.Get() == pooled; });
}

}  // namespace ZarvoGames
