// A product of a floor's line as an upgradeable item.
#pragma once
#include "model/economy/ProductSetup.h"
#include "model/economy/UpgradeableItem.h"

class IdleProductDetails : public ZarvoGames::Economy::UpgradeableItem<ProductSetup> {
 public:
  using UpgradeableItem::UpgradeableItem;

  // The evolution tier: thresholds reached, when the product has more than one tier, lowered
  // to the last tier it has.
  int GetEvolutionTier();
  // The ProductDetail of that tier; null when the setup lists none.
  const ProductDetail* GetEvolutionDetail();
};
