// The game's own data files load and name only sprites that the build makes.
#include <gtest/gtest.h>

#include "model/economy/EconomyConfigLoader.h"
#include "engine/core/World.h"
#include "engine/render/Graphics.h"
#include "engine/render/SpriteLibrary.h"

using namespace ZarvoGames::Economy;

TEST(ShippedDataTest, ProductsAndMachineUpgradesLoadWithKnownSprites) {
  engine::World w;
  ASSERT_TRUE(w.Service<engine::Graphics>().Init({true, 64, 64, "t"}));
  auto& sprites = w.Service<engine::SpriteLibrary>();
  // The sprite library is filled before the configs are read, because Load is handed it and looks
  // up the sprite names of both files in it.
  ASSERT_TRUE(sprites.LoadDirectory(PRESSMORA_ASSET_DIR));
  ProductABSetup products;
  MachineUpgradeABSetup machines;
  std::string error;
  ASSERT_TRUE(EconomyConfigLoader::Load(PRESSMORA_SOURCE_DIR "/data/products.json",
                                        PRESSMORA_SOURCE_DIR "/data/machine_upgrades.json", products, machines,
                                        error, &sprites))
      << error;
  // This has to be an ASSERT: it ends the test on an empty list, where the next line would index
  // an element that is not there.
  ASSERT_FALSE(products.ProductsForFactory.empty());
  EXPECT_EQ(products.ProductsForFactory[0].ProductsForFactory.size(), 5u);
  EXPECT_EQ(machines.MachineUpgradeList[0].Details.size(), 4u);
}
