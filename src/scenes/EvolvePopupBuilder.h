// The product evolution popup's template: a blurred, dimmed backdrop that swallows taps, two
// spinning glows behind the product's old and new looks, a ribbon, and a row of star slots.
#pragma once
#include <string>

#include "views/PopupManager.h"

namespace pressmora {

class EvolvePopupBuilder {
 public:
  // Enough for the richest product; a product with more thresholds shows the first ones.
  static constexpr int kStarSlots = 5;
  // Product sprites are world art at 200 px per unit (native 100 canvas units per world
  // unit): three times that shows the largest product (1.2 units) in a 360-unit box.
  static constexpr float kProductScale = 3;

  static ZarvoGames::Popup::PopupTemplate Template();
  // For ProductItem::initEvolvePopup: the line sprites by name, the new tier and the
  // product's threshold count.
  static void InitFor(ZarvoGames::Popup::PopupBase* popup, const std::string& from, const std::string& to, int tier,
                      int thresholdCount);
};

}  // namespace pressmora
