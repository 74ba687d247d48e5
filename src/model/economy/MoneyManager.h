// Pays the money of a crushed product and picks where its floating money text goes: beside
// the product, alternating sides, away from the texts still on screen.
#pragma once
#include <span>
#include <vector>

#include "common/PoolableObject.h"
#include "common/SceneSingleton.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace ZarvoGames::Economy {

class MoneyManager : public SceneSingleton<MoneyManager> {
 public:
  static constexpr int kPositionTests = 5;  // after these fail, one more position is used untested
  static constexpr float kFreeDistanceX = 1.2f;
  static constexpr float kFreeDistanceY = 0.28f;

  // The floating money texts on screen (MoneyGained, an effect): added when shown, removed
  // by the text itself when it fades out; dead entries are dropped.
  std::vector<engine::Ref<PoolableObject>> GainedMoneys;
  // Raised for each payment while a manager is in the scene, with the amount paid and where
  // its text goes; the texts are a layer above, so the scene wires their pool to it
  // (MoneyGained::ShowPayments).
  engine::Event<double, engine::Vec3> OnMoneyText;
  float offsetY = 1.4f;  // how far above the product the text goes

  void Init() override;

  // The double-earnings multiplier the payments follow: the bonus side hands in where it lives
  // and whose it is. None, or a destroyed owner, reads as 1.
  static void FollowEarningsMultiplier(const engine::Object* owner, const int* multiplier);

  // Pays amount x the double-earnings multiplier, animated, and shows that amount as a
  // pooled money text beside the product (OnMoneyText). Without a manager in the scene the money is still
  // paid; without a free text in the pool nothing is shown.
  static void AddMoney(double amount, float productPosY);

  // Where the next text goes for a product at productPosY (already raised by offsetY).
  // Flips the side for every position drawn.
  engine::Vec3 FindTextPosition(float productPosY);

  // No text in texts lies within kFreeDistanceX horizontally and kFreeDistanceY vertically.
  static bool IsPositionFree(engine::Vec3 candidate, std::span<const engine::Vec3> texts);

 private:
  static inline engine::Ref<const engine::Object> multiplierOwner;
  static inline const int* earningsMultiplier = nullptr;

  engine::Vec3 DrawPosition();
  void CollectTextPositions();

  float posY = 0;  // height of the last crushed product
  bool spawnOnRight = true;
  std::vector<engine::Vec3> textPositions_;  // scratch, reserved once
};

}  // namespace ZarvoGames::Economy
