/*
 * Chooses the sprite entry that matches a product's progress; the tier stays below the entry
 * count, so it can index SpriteDetails directly.
 */
#include "model/economy/IdleProductDetails.h"

int IdleProductDetails::GetEvolutionTier() {
  if (!Setup->ObjectDetail) return 0;
  const int count = static_cast<int>(Setup->ObjectDetail->SpriteDetails.size());
  if (count <= 1) return 0;
  // With 3 entries and index 5 this gives 2.
  return std::min(GetTargetPowerMultiplierIndex(0), count - 1);
}

const ProductDetail* IdleProductDetails::GetEvolutionDetail() {
  if (!Setup->ObjectDetail || Setup->ObjectDetail->SpriteDetails.empty()) return nullptr;
  return &Setup->ObjectDetail->SpriteDetails[GetEvolutionTier()];
}
