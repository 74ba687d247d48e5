/*
 * Picks a tier's look by handing its list to PickRandom.
 */
#include "model/economy/ProductDetail.h"

#include "common/ZarvoExtensionMethods.h"

const SpriteDetail* ProductDetail::SelectRandomSprite() const {
  return ZarvoGames::ZarvoExtensionMethods::PickRandom(SpriteDetails);
}
