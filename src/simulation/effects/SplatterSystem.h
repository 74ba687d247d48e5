// Stains that stick to the machine that crushed a splashing product: each emission lays a few
// pooled stain sprites with a random look, grows them in and, if set, fades them out and
// returns them to the pool.
#pragma once
#include <string>
#include <vector>

#include "common/DrawOrder.h"
#include "common/ObjectPooler.h"
#include "common/SceneSingleton.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "simulation/effects/Splatter.h"

namespace engine {
class Transform;
}

namespace ZarvoGames::Splatter {

class SplatterSystem : public SceneSingleton<SplatterSystem> {
 public:
  static constexpr int kSortingOrder = DrawOrder::Stain;
  // The game's stain pictures: white blobs, tinted by the product's colour.
  static const std::vector<std::string>& GameSprites();

  std::vector<std::string> SplatterSprites = GameSprites();  // one is drawn per stain
  engine::Ref<engine::Transform> Parent;     // where stains go when the caller names none
  int NumberOfSplattersPerEmission = 3;
  float MinScale = 0.5f, MaxScale = 0.9f;  // world size
  float MinAngle = -90, MaxAngle = 90;     // degrees about z
  float MinIntensity = 0.5f, MaxIntensity = 1;
  float MinAlpha = 0.2f, MaxAlpha = 0.5f;
  bool FadesIn = true;
  float FadeInDuration = 2;
  float FadeInStartingScale = 0.5f;
  bool FadesOut = false;
  float SecondsUntilFadeOutStarts = 5;
  float FadeOutDuration = 3;
  int SortingOrder = kSortingOrder;  // stains draw over the machine parts they stick to


  // The scene's manager with the game's stains; they fade out, so the pool stays small.
  static SplatterSystem* Create(engine::World& w);
  // The pool's stain template and its row.
  static engine::Template MakeTemplate();
  static void AddPoolRows(ObjectPooler& pool, int count);

  // Emits NumberOfSplattersPerEmission stains at position in color, attached to parent (else
  // Parent, else the system itself). Skipped, with a log line, without a system or sprites.
  static void LeaveSplatter(engine::Vec3 position, engine::Color color, engine::Transform* parent = nullptr);
  void Emit(engine::Vec3 position, engine::Color color, engine::Transform* parent);
  static Splatter* GetSplatter();

  // Registered on the first read of Instance, not on creation.
  void Awake() override {}
  // Makes sure the pool can lend stains, growing on demand if the scene gave it no row.
  void Init() override;

 private:
  void LeaveOne(int index, engine::Vec3 position, engine::Color color, engine::Transform* parent);
};

}  // namespace ZarvoGames::Splatter

namespace ZarvoGames {
using Splatter::SplatterSystem;
}
