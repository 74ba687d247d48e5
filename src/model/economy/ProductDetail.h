// One evolution tier of a product: its looks, pool, crush effects and crush behaviour.
#pragma once
#include <string>
#include <vector>

#include "model/economy/ProductCrushType.h"
#include "model/economy/SpriteDetail.h"
#include "model/CrushObject.h"
#include "model/AudioTypes.h"

class ProductDetail {
 public:
  std::vector<SpriteDetail> SpriteDetails;  // every spawned product picks one at random
  std::string MarketItemImage;              // sprite name
  std::string PoolKey;
  bool HasParticles = false;
  bool HasSplashEffect = false;
  bool HasCrushedItem = false;
  bool HasExplosion = false;
  bool IsSpecialProduct = false;
  float explosionRadius = 0;
  ZarvoGames::CrushObject Particle = ZarvoGames::CrushObject::None;  // data: the number
  ProductCrushType CrushType = ProductCrushType::Regular;
  int MinusFactor = 0;
  float LimitCollision = 0;
  float HorizontalExtendMultiplier = 0;
  float CrushTime = 0;
  ZarvoGames::AudioTypes StuckSound = ZarvoGames::AudioTypes::ButtonClick;  // data: a sound's name or number
  ZarvoGames::AudioTypes CrushSound = ZarvoGames::AudioTypes::ButtonClick;

  // A uniformly chosen look, or null when the tier has none.
  const SpriteDetail* SelectRandomSprite() const;
};
