// One of the game's data files over any text, the others as shipped, through the real start-up
// check of the data (the first byte picks the file): the game either takes the data or refuses
// it with a message naming that file.
#include <stdlib.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "FuzzTarget.h"
#include "engine/app/AppContext.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Graphics.h"
#include "engine/render/SpriteLibrary.h"
#include "scenes/GameScene.h"

namespace {

constexpr std::array<const char*, 8> kFiles = {"products.json", "machine_upgrades.json", "bonus_product.json",
                                               "factory_setup.json", "pools.json", "boosters.json",
                                               "ambience.json", "settings.json"};

struct Game {
  engine::World world;
  std::string dir;
  std::array<std::string, kFiles.size()> shipped;

  Game() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    engine::Log::SetLevel(engine::LogLevel::Error);
    FUZZ_CHECK(world.Service<engine::Graphics>().Init({true, 54, 96, "fuzz"}));
    FUZZ_CHECK(world.Service<engine::SpriteLibrary>().LoadDirectory(PRESSMORA_ASSET_DIR));
    dir = fuzz::ScratchDir() + "/data";
    std::filesystem::remove_all(dir);
    std::filesystem::copy(PRESSMORA_SOURCE_DIR "/data", dir);
    for (size_t i = 0; i < kFiles.size(); ++i) {
      std::ifstream in(dir + "/" + kFiles[i], std::ios::binary);
      shipped[i].assign(std::istreambuf_iterator<char>(in), {});
    }
    world.Service<engine::AppContext>().dataDir = dir;
    std::string error;
    FUZZ_CHECK(pressmora::GameScene::LoadData(world, error));
  }
};

}  // namespace

FUZZ_TARGET(game_data) {
  static Game game;
  fuzz::Input in(data, size);
  const size_t which = in.Byte() % kFiles.size();
  const std::string name = std::string("data/") + kFiles[which];
  fuzz::WriteScratch(name, in.Rest());
  std::string error;
  if (!pressmora::GameScene::LoadData(game.world, error))
    FUZZ_CHECK(!error.empty() && error.find(kFiles[which]) != std::string::npos);
  fuzz::WriteScratch(name, game.shipped[which]);
  return 0;
}
