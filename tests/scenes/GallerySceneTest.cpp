// The gallery shows every tier and every remains of the products file, each whole on screen
// and none on top of another, also when the file grows a floor.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "model/economy/EconomyConfigLoader.h"
#include "engine/app/AppContext.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Fonts.h"
#include "engine/render/Graphics.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "scenes/GalleryScene.h"
#include "scenes/Scenes.h"

using namespace engine;

namespace {

// The macro is a string literal, so the compiler joins it to "/data"; the shipped data folder is
// only read here, never written.
const std::string kData = PRESSMORA_SOURCE_DIR "/data";

// Brings up a world that shows the gallery from the given data folder. The folder, fonts and
// sprites are set before the scene loads, and the scene is registered before it is loaded by name.
// A constructor cannot use ASSERT, so a failed step is reported and the rest still runs.
struct Gallery {
  World w;
  explicit Gallery(const std::string& dataDir) {
    EXPECT_TRUE(w.Service<Graphics>().Init({true, 540, 960, "t"}));
    w.Service<AppContext>().dataDir = dataDir;
    w.Service<Fonts>().SetAssetDirectory(PRESSMORA_ASSET_DIR);
    EXPECT_TRUE(w.Service<SpriteLibrary>().LoadDirectory(PRESSMORA_ASSET_DIR));
    pressmora::Scenes::RegisterAll(w);
    EXPECT_TRUE(w.Scenes().Load(pressmora::GalleryScene::kName));
    w.Frame(1 / 60.0f);
  }
};

// The shipped products plus a floor made of copies of floor 1's under new keys, the first
// of them with a fifth tier.
std::string DataWithAnExtraFloor() {
  // The folder is reused from run to run; writing products.json replaces the earlier one. No other
  // data file is put there.
  const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "gallery_data";
  std::filesystem::create_directories(dir);
  std::ifstream in(kData + "/products.json");
  nlohmann::json j = nlohmann::json::parse(in);
  // A deep copy, so the edits below leave floor 1 itself as shipped.
  nlohmann::json floor = j["ProductsForFactory"][1];
  for (auto& item : floor["ProductsForFactory"]) item["Setup"]["SaveKey"] = "Extra" + item["Setup"]["SaveKey"].get<std::string>();
  auto& tiers = floor["ProductsForFactory"][0]["Setup"]["ObjectDetail"]["SpriteDetails"];
  // Copied out before the push_back, which may move the elements of the list. The list must hold
  // at least one tier.
  nlohmann::json fifth = tiers.back();
  fifth["SpriteDetails"][0]["Image"] = "game/egg_3";
  fifth["SpriteDetails"][0]["CrushedImage"] = "game/egg_3_crushed";
  tiers.push_back(fifth);
  j["ProductsForFactory"].push_back(floor);
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // path is returned.
  std::ofstream(dir / "products.json") << j.dump();
  return dir.string();
}

// Expects a view centred on the origin that reaches half to each side. Touching the edge counts as
// inside: a box at x 2 with extent 1 fits a half-width of 3.
bool Inside(const Bounds& b, Vec2 half) {
  return b.center.x - b.extents.x >= -half.x && b.center.x + b.extents.x <= half.x &&
         b.center.y - b.extents.y >= -half.y && b.center.y + b.extents.y <= half.y;
}

// Boxes overlap when their centres are closer than the sum of their extents on both axes. The
// small slack lets neighbours touch: with extents of 1 and centres 2 apart, 2 < 1.9999 fails.
bool Overlap(const Bounds& a, const Bounds& b) {
  return std::abs(a.center.x - b.center.x) < a.extents.x + b.extents.x - 1e-4f &&
         std::abs(a.center.y - b.center.y) < a.extents.y + b.extents.y - 1e-4f;
}

TEST(GallerySceneTest, EveryTierAndItsRemainsIsWhollyOnScreenAndNoneCoversAnother) {
  for (const std::string& dir : {kData, DataWithAnExtraFloor()}) {
    SCOPED_TRACE(dir);
    ::ProductABSetup products;
    std::string error;
    // The expected list comes straight from the file, not from the scene, so a product the scene
    // drops is noticed.
    ASSERT_TRUE(ZarvoGames::Economy::EconomyConfigLoader::LoadProducts(dir + "/products.json", products, error)) << error;
    Gallery g(dir);
    Camera* cam = Camera::Main();
    ASSERT_NE(cam, nullptr);
    const Vec2 half{cam->GetOrthographicSize() * cam->Aspect(), cam->GetOrthographicSize()};

    // Sprite name -> where it is drawn, for the products' sprites (order 4 and 5).
    std::multimap<std::string, Bounds> shown;
    std::vector<SpriteRenderer*> renderers;
    g.w.FindObjectsOfType(renderers);
    std::vector<Bounds> items;
    for (SpriteRenderer* sr : renderers) {
      // Backdrop and other low-order sprites are left out, and a renderer without a sprite has no
      // name to read.
      if (sr->GetSortingOrder() < 4 || !sr->GetSprite()) continue;
      shown.emplace(sr->GetSprite()->name, sr->GetBounds());
      items.push_back(sr->GetBounds());
    }
    std::set<std::string> labels;
    std::vector<TextMesh*> texts;
    g.w.FindObjectsOfType(texts);
    for (TextMesh* t : texts) labels.insert(t->GetText());

    // Two per tier, whole and crushed: a product with five tiers adds ten.
    size_t expected = 0;
    for (auto& floor : products.ProductsForFactory) {
      for (auto& product : floor.ProductsForFactory) {
        EXPECT_TRUE(labels.count(pressmora::GalleryScene::DisplayName(product.Setup->SaveKey)))
            << product.Setup->SaveKey;
        for (const ProductDetail& tier : product.Setup->ObjectDetail->SpriteDetails) {
          const SpriteDetail& look = tier.SpriteDetails.at(0);
          for (const std::string& name : {look.Image, look.CrushedImage}) {
            ++expected;
            // The copied floor reuses floor 1's images, so one name can be drawn several times;
            // one drawing wholly on screen is enough here.
            auto [from, to] = shown.equal_range(name);
            ASSERT_NE(from, to) << name << " is missing";
            bool visible = false;
            for (auto it = from; it != to; ++it) visible |= Inside(it->second, half);
            EXPECT_TRUE(visible) << name << " is off screen";
          }
        }
      }
    }
    EXPECT_EQ(items.size(), expected);  // nothing shown twice or left over
    // Starting b after a compares each pair once and no item with itself.
    for (size_t a = 0; a < items.size(); ++a)
      for (size_t b = a + 1; b < items.size(); ++b) EXPECT_FALSE(Overlap(items[a], items[b])) << a << " and " << b;
  }
}

TEST(GallerySceneTest, ProductNamesComeFromTheirSaveKeys) {
  // A trailing "Key" is dropped, inner capitals start a new word, and a name without the suffix
  // stays whole.
  const std::pair<const char*, const char*> cases[] = {
      {"EggKey", "EGG"}, {"IceCreamKey", "ICE CREAM"}, {"PiggyBankKey", "PIGGY BANK"}, {"Key", ""}, {"Odd", "ODD"}};
  for (auto [key, name] : cases) EXPECT_EQ(pressmora::GalleryScene::DisplayName(key), name) << key;
}

}  // namespace
