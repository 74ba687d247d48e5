#include "engine/render/SpriteLibrary.h"

#include <SDL2/SDL_image.h>

#include <filesystem>
#include <fstream>

#include "RenderFixture.h"

namespace render_test {
namespace {

namespace fs = std::filesystem;

// The built art in both rasters: the full one for large outputs, the half one (a quarter of
// the pixels) for outputs up to 540 x 960. Pixel sizes, pixels per unit and borders scale with
// the raster; sizes in the world do not.
TEST_F(RenderTest, LoadsTheBuiltSpritesWithTheirSidecars) {
  struct Raster {
    int width, height;
    float k;  // pixels against the full raster
  };
  for (const Raster& r : {Raster{1080, 1920, 1}, Raster{720, 1280, 1}, Raster{540, 960, 0.5f}, Raster{100, 200, 0.5f}}) {
    SCOPED_TRACE(std::to_string(r.width) + "x" + std::to_string(r.height));
    World w;
    ASSERT_TRUE(w.Service<Graphics>().Init({true, r.width, r.height, "test"}));
    SpriteLibrary& lib = w.Service<SpriteLibrary>();
    ASSERT_TRUE(lib.LoadDirectory(PRESSMORA_ASSET_DIR));
    EXPECT_EQ(SpriteLibrary::UseHalfRaster(r.width, r.height), r.k < 1);

    const Sprite* crate = lib.Get("engine/crate");
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->rect, (Rect{0, 0, 220 * r.k, 220 * r.k}));
    EXPECT_EQ(crate->pivot, (Vec2{0.5f, 0}));
    EXPECT_FLOAT_EQ(crate->pixelsPerUnit, 200 * r.k);
    EXPECT_FLOAT_EQ(crate->SizeInUnits().x, 1.1f);
    Uint32 format = 0;
    SDL_QueryTexture(crate->texture->handle, &format, nullptr, nullptr, nullptr);
    EXPECT_EQ(format, SDL_PIXELFORMAT_ARGB8888);  // the output's own: copies need no conversion

    const Sprite* panel = lib.Get("engine/panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(std::vector<float>(panel->border, panel->border + 4),
              (std::vector<float>{46 * r.k, 48 * r.k, 46 * r.k, 46 * r.k}));

    // Without a sidecar: the centre and 200 px per unit.
    const Sprite* dot = lib.Get("engine/dot");
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(dot->pivot, (Vec2{0.5f, 0.5f}));
    EXPECT_FLOAT_EQ(dot->pixelsPerUnit, 200 * r.k);
    EXPECT_EQ(dot->rect.w, 64 * r.k);

    // Rasterised at twice the SVG's size: twice the pixels, the same world size.
    const Sprite* coin = lib.Get("engine/coin");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->texture->width, 128 * r.k);
    EXPECT_FLOAT_EQ(coin->SizeInUnits().x, 0.64f);

    std::string error;
    EXPECT_TRUE(lib.Validate({"engine/crate", "engine/star", "engine/gear", "engine/button_round", "engine/white"}, error))
        << error;
  }
}

TEST_F(RenderTest, UnknownSpritesAreNullAndEveryOneIsReported) {
  SpriteLibrary& lib = Library();
  ASSERT_TRUE(lib.LoadDirectory(PRESSMORA_ASSET_DIR));
  EXPECT_EQ(lib.Get("engine/nothing"), nullptr);
  EXPECT_EQ(lib.Get("crate"), nullptr);  // names keep their folder
  EXPECT_FALSE(lib.Has(""));
  std::string error;
  EXPECT_FALSE(lib.Validate({"engine/crate", "engine/nothing", "products/egg"}, error));
  EXPECT_NE(error.find("'engine/nothing'"), std::string::npos) << error;
  EXPECT_NE(error.find("'products/egg'"), std::string::npos) << error;
  EXPECT_EQ(error.find("crate"), std::string::npos) << error;
}

TEST_F(RenderTest, BrokenFilesAreReportedAndTheRestStillLoads) {
  fs::path dir = fs::path(testing::TempDir()) / "pressmora_sprites";
  fs::remove_all(dir);
  fs::create_directories(dir / "sprites" / "ui");
  SurfacePtr red = Paint(8, 4, [](int, int) { return kRed; });
  ASSERT_EQ(IMG_SavePNG(red.get(), (dir / "sprites" / "ui" / "good.png").c_str()), 0);
  ASSERT_EQ(IMG_SavePNG(red.get(), (dir / "sprites" / "ui" / "odd.png").c_str()), 0);
  std::ofstream(dir / "sprites" / "ui" / "odd.json") << R"({"pivot": [0, 1], "border": "wide"})";
  std::ofstream(dir / "sprites" / "ui" / "bad.png") << "not an image";

  SpriteLibrary& lib = Library();
  EXPECT_FALSE(lib.LoadDirectory(dir.string()));
  ASSERT_TRUE(lib.Has("ui/good"));
  EXPECT_FALSE(lib.Has("ui/bad"));
  const Sprite* odd = lib.Get("ui/odd");
  ASSERT_NE(odd, nullptr);  // the good fields of a broken sidecar still count
  EXPECT_EQ(odd->pivot, (Vec2{0, 1}));
  EXPECT_FALSE(odd->HasBorder());
  EXPECT_FALSE(lib.LoadDirectory((dir / "missing").string()));
  fs::remove_all(dir);
}

TEST_F(RenderTest, ASpriteMadeAgainKeepsItsAddress) {
  SpriteLibrary& lib = Library();
  SurfacePtr small = Paint(2, 2, [](int, int) { return kRed; });
  SurfacePtr large = Paint(6, 4, [](int, int) { return kGreen; });
  const Sprite* first = lib.CreateSprite("test/swap", small.get());
  const Sprite* second = lib.CreateSprite("test/swap", large.get(), {0, 0}, 2, {1, 1, 1, 1});
  EXPECT_EQ(first, second);  // renderers holding it see the new one
  EXPECT_EQ(second->rect, (Rect{0, 0, 6, 4}));
  EXPECT_EQ(second->SizeInUnits(), (Vec2{3, 2}));
  EXPECT_TRUE(second->HasBorder());
  const Sprite* white = lib.White();
  ASSERT_NE(white, nullptr);
  EXPECT_EQ(white, lib.Get(SpriteLibrary::kWhite));
  EXPECT_EQ(white->rect.w, 1);
}

}  // namespace
}  // namespace render_test
