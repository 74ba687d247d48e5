// The crush particle effects of the game: one pooled effect per crush pool key, drawn for its
// product family (and richer for the higher tiers), the shared splash, the special product's
// two effects and the glow it carries on the line. Particles are few, big and fast, in the
// product's colours.
#pragma once
#include <span>
#include <string_view>

#include "common/ObjectPooler.h"
#include "engine/core/World.h"

namespace pressmora {

class CrushEffects {
 public:
  // Every pool key some CrushObject plays, once each.
  static std::span<const std::string_view> PoolKeys();

  // One expanding pool row per key, perKey instances made at start; call it before the pool
  // is set up (while the world holds activation).
  static void AddPoolRows(ZarvoGames::ObjectPooler& pool, int perKey);
  // The ParticleManager with its splash pair and the special product's effects.
  static void BuildParticleManager(engine::World& w);

  // The special product's golden glow and sparkles on its template object, with the
  // SpecialProduct that plays them; height is the product's in world units (pivot at its foot).
  static void AddSpecialGlow(engine::GameObject* product, float height);

  // The effect of one key, as the pool makes it; null for a key no member plays.
  static engine::GameObject* MakeEffect(std::string_view key);
};

}  // namespace pressmora
