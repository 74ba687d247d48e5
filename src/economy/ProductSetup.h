// The configuration of a product: its curves plus its evolution tiers.
#pragma once
#include <memory>

#include "economy/ObjectDetail.h"
#include "economy/UpgradeableItemSetup.h"

class ProductSetup : public ZarvoGames::Economy::UpgradeableItemSetup {
 public:
  std::shared_ptr<::ObjectDetail> ObjectDetail;
};
