// The configuration of a product: its curves plus its evolution tiers.
#pragma once
#include <memory>

#include "model/economy/ObjectDetail.h"
#include "model/economy/UpgradeableItemSetup.h"

class ProductSetup : public ZarvoGames::Economy::UpgradeableItemSetup {
 public:
  std::shared_ptr<::ObjectDetail> ObjectDetail;
};
