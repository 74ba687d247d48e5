#include "engine/render/SpriteRenderer.h"

#include <string>
#include <vector>

#include "RenderFixture.h"

namespace render_test {
namespace {

// 2 x 2 units (40 px): red, green on top; blue, yellow below.
const Sprite* Quadrants(SpriteLibrary& lib, Vec2 pivot = {0.5f, 0.5f}) {
  SurfacePtr s = Paint(4, 4, [](int x, int y) { return y < 2 ? (x < 2 ? kRed : kGreen) : (x < 2 ? kBlue : kYellow); });
  return lib.CreateSprite("test/quadrants", s.get(), pivot, 2);
}

struct PlacementCase {
  const char* name;
  Vec3 position;
  float rotation;
  bool flipX, flipY;
  Vec2 pivot;
  Color topLeft, topRight, bottomLeft, bottomRight;
  int centreX, centreY;  // pixels, top left origin
};

class SpritePlacement : public RenderTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(SpritePlacement, DrawsWhereTheCameraPutsIt) {
  const PlacementCase& c = GetParam();
  GameObject* go = world.CreateGameObject("Sprite");
  go->transform()->SetLocalPosition(c.position);
  go->transform()->SetLocalEulerAngles({0, 0, c.rotation});
  auto* sr = go->AddComponent<SpriteRenderer>();
  sr->SetSprite(Quadrants(Library(), c.pivot));
  sr->SetFlipX(c.flipX);
  sr->SetFlipY(c.flipY);
  Frame();
  EXPECT_EQ(At(c.centreX - 10, c.centreY - 10), c.topLeft);
  EXPECT_EQ(At(c.centreX + 10, c.centreY - 10), c.topRight);
  EXPECT_EQ(At(c.centreX - 10, c.centreY + 10), c.bottomLeft);
  EXPECT_EQ(At(c.centreX + 10, c.centreY + 10), c.bottomRight);
  // Just outside the 40 px square.
  EXPECT_TRUE(Near(At(c.centreX - 22, c.centreY), kBackground));
  EXPECT_TRUE(Near(At(c.centreX + 22, c.centreY), kBackground));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpritePlacement,
    ::testing::Values(PlacementCase{"Plain", {0, 0, 0}, 0, false, false, {0.5f, 0.5f}, kRed, kGreen, kBlue, kYellow, 50, 100},
                      PlacementCase{"Moved", {1, -2, 0}, 0, false, false, {0.5f, 0.5f}, kRed, kGreen, kBlue, kYellow, 70, 140},
                      PlacementCase{"FlipX", {0, 0, 0}, 0, true, false, {0.5f, 0.5f}, kGreen, kRed, kYellow, kBlue, 50, 100},
                      PlacementCase{"FlipY", {0, 0, 0}, 0, false, true, {0.5f, 0.5f}, kBlue, kYellow, kRed, kGreen, 50, 100},
                      PlacementCase{"TurnedLeft", {0, 0, 0}, 90, false, false, {0.5f, 0.5f}, kGreen, kYellow, kRed, kBlue, 50, 100},
                      PlacementCase{"TurnedOver", {0, 0, 0}, 180, false, false, {0.5f, 0.5f}, kYellow, kBlue, kGreen, kRed, 50, 100},
                      PlacementCase{"TurnedRight", {0, 0, 0}, -90, false, false, {0.5f, 0.5f}, kBlue, kRed, kYellow, kGreen, 50, 100},
                      PlacementCase{"TurnedLeftFlipX", {0, 0, 0}, 90, true, false, {0.5f, 0.5f}, kRed, kBlue, kGreen, kYellow, 50, 100},
                      // The bottom-left pivot sits on the object: the square lies up and right of it.
                      PlacementCase{"PivotCorner", {0, 0, 0}, 0, false, false, {0, 0}, kRed, kGreen, kBlue, kYellow, 70, 80},
                      // A flip mirrors about the pivot.
                      PlacementCase{"PivotCornerFlipX", {0, 0, 0}, 0, true, false, {0, 0}, kGreen, kRed, kYellow, kBlue, 30, 80}),
    [](const auto& info) { return std::string(info.param.name); });

// 30 x 30 px with 10 px borders: red corners, green edges, blue middle; 10 px per unit.
const Sprite* NineSlice(SpriteLibrary& lib) {
  SurfacePtr s = Paint(30, 30, [](int x, int y) {
    int edges = (x < 10 || x >= 20) + (y < 10 || y >= 20);
    return edges == 2 ? kRed : edges == 1 ? kGreen : kBlue;
  });
  return lib.CreateSprite("test/nine", s.get(), {0.5f, 0.5f}, 10, {10, 10, 10, 10});
}

// The renderer hands upright quads to SDL as rectangle copies; every turn, mirror, scale,
// slice and tint must come out as the slow way, one triangle at a time, draws it.
struct CopyCase {
  const char* name;
  float rotation;
  bool flipX, flipY;
  Vec3 scale;
  bool sliced;
  Color tint;
};

class FastCopies : public RenderTest, public ::testing::WithParamInterface<CopyCase> {};

TEST_P(FastCopies, MatchTheSlowWayPixelForPixel) {
  const CopyCase& c = GetParam();
  // 12 x 8 px in four quadrants of their own colour, see-through on two sides: any mirror or
  // turn shows. (Blocks, not a gradient: the slow way samples up to about half a texel off.)
  SurfacePtr px = Paint(12, 8, [](int x, int y) {
    if (x == 0 || y == 0) return Color{1, 1, 1, 0.5f};
    return y < 4 ? (x < 6 ? kRed : kGreen) : (x < 6 ? kBlue : kYellow);
  });
  const Sprite* sprite = Library().CreateSprite("test/copies", px.get(), {0.5f, 0.5f}, 4, {2, 2, 2, 2});
  GameObject* go = world.CreateGameObject("Sprite");
  go->transform()->SetLocalEulerAngles({0, 0, c.rotation});
  go->transform()->SetLocalScale(c.scale);
  auto* sr = go->AddComponent<SpriteRenderer>();
  sr->SetSprite(sprite);
  sr->SetFlipX(c.flipX);
  sr->SetFlipY(c.flipY);
  sr->SetColor(c.tint);
  if (c.sliced) {
    sr->SetDrawMode(SpriteDrawMode::Sliced);
    sr->SetSize({4.5f, 2.5f});
  }
  auto shot = [&] {
    Frame();
    std::vector<Color> out;
    for (int y = 0; y < graphics.Height(); ++y)
      for (int x = 0; x < graphics.Width(); ++x) out.push_back(At(x, y));
    return out;
  };
  const std::vector<Color> fast = shot();
  graphics.SetQuadCopies(false);
  const std::vector<Color> slow = shot();
  graphics.SetQuadCopies(true);
  int covered = 0, differ = 0;
  for (size_t i = 0; i < fast.size(); ++i) {
    covered += !Near(slow[i], kBackground, 0.01f);
    differ += !Near(fast[i], slow[i], 0.05f);
  }
  ASSERT_GT(covered, 200);
  // Pixels near an edge between colours may fall either way; a wrong turn or mirror changes
  // nearly all of them.
  EXPECT_LE(differ, covered / 3) << differ << " of " << covered << " pixels differ";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FastCopies,
    ::testing::Values(CopyCase{"Plain", 0, false, false, {1, 1, 1}, false, {1, 1, 1, 1}},
                      CopyCase{"FlipX", 0, true, false, {1, 1, 1}, false, {1, 1, 1, 1}},
                      CopyCase{"FlipY", 0, false, true, {1, 1, 1}, false, {1, 1, 1, 1}},
                      CopyCase{"FlipBoth", 0, true, true, {1, 1, 1}, false, {1, 1, 1, 1}},
                      CopyCase{"MirroredByScale", 0, false, false, {-1.5f, 1, 1}, false, {1, 1, 1, 1}},
                      CopyCase{"QuarterTurn", 90, false, false, {1, 1, 1}, false, {1, 1, 1, 1}},
                      CopyCase{"HalfTurn", 180, false, false, {1, 1, 1}, false, {1, 1, 1, 1}},
                      CopyCase{"ThreeQuarterTurn", 270, false, false, {1, 1, 1}, false, {1, 1, 1, 1}},
                      CopyCase{"QuarterTurnFlipX", 90, true, false, {1, 1, 1}, false, {1, 1, 1, 1}},
                      CopyCase{"Tilted", 30, false, false, {1, 1, 1}, false, {1, 1, 1, 1}},
                      CopyCase{"Stretched", 0, false, false, {2, 0.75f, 1}, false, {1, 1, 1, 1}},
                      CopyCase{"Sliced", 0, false, false, {1, 1, 1}, true, {1, 1, 1, 1}},
                      CopyCase{"SlicedQuarterTurn", 90, false, false, {1, 1, 1}, true, {1, 1, 1, 1}},
                      CopyCase{"Tinted", 0, false, false, {1, 1, 1}, false, {1, 0.5f, 0.2f, 0.6f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderTest, SlicedSpriteKeepsItsCornersAndStretchesItsMiddle) {
  auto* sr = world.CreateGameObject("Panel")->AddComponent<SpriteRenderer>();
  sr->SetSprite(NineSlice(Library()));
  sr->SetDrawMode(SpriteDrawMode::Sliced);
  EXPECT_EQ(sr->GetSize(), (Vec2{3, 3}));  // the sprite's own size until set
  sr->SetSize({4, 4});                    // 80 px: x 10..90, y 60..140
  Frame();
  // Corners stay 1 unit (20 px) whatever the size.
  EXPECT_EQ(At(12, 62), kRed);
  EXPECT_EQ(At(28, 78), kRed);
  EXPECT_EQ(At(88, 138), kRed);
  EXPECT_EQ(At(32, 62), kGreen);  // the top edge starts right after the corner
  EXPECT_EQ(At(12, 82), kGreen);
  EXPECT_EQ(At(68, 62), kGreen);
  EXPECT_EQ(At(32, 82), kBlue);  // the middle spans 40 px instead of 10
  EXPECT_EQ(At(68, 118), kBlue);

  // Turned a quarter: 4 x 2 units stand upright, the corners still 20 px.
  sr->SetSize({4, 2});
  sr->transform()->SetLocalEulerAngles({0, 0, 90});
  Frame();
  EXPECT_EQ(At(32, 62), kRed);
  EXPECT_EQ(At(32, 82), kGreen);
  EXPECT_EQ(At(50, 100), kBlue);
  EXPECT_TRUE(Near(At(28, 100), kBackground));
  sr->transform()->SetLocalEulerAngles({0, 0, 0});

  // Narrower than its borders: the borders shrink alike and meet in the middle.
  sr->SetSize({1, 4});  // 20 px wide: x 40..60
  Frame();
  EXPECT_EQ(At(42, 62), kRed);
  EXPECT_EQ(At(58, 62), kRed);
  EXPECT_EQ(At(42, 100), kGreen);
  EXPECT_TRUE(Near(At(38, 100), kBackground));

  // Simple draws the same sprite at its own size, borders and all.
  sr->SetDrawMode(SpriteDrawMode::Simple);
  Frame();
  EXPECT_EQ(At(50, 100), kBlue);
  EXPECT_EQ(At(38, 88), kRed);
  EXPECT_TRUE(Near(At(18, 100), kBackground));
}

TEST_F(RenderTest, ColourTintsAndSortingDecideWhatShows) {
  const Sprite* white = Library().White();
  ASSERT_NE(white, nullptr);
  auto make = [&](Color c, int order, float z) {
    GameObject* go = world.CreateGameObject("Square");
    go->transform()->SetLocalPosition({0, 0, z});
    go->transform()->SetLocalScale({2, 2, 1});  // 1 px per unit sprite: 2 units
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->SetSprite(white);
    sr->SetColor(c);
    sr->SetSortingOrder(order);
    return sr;
  };
  // Order first, then nearer z (smaller) on top.
  SpriteRenderer* red = make(kRed, 1, 5);
  SpriteRenderer* green = make(kGreen, 0, -5);
  Frame();
  EXPECT_EQ(At(50, 100), kRed);
  red->SetSortingOrder(0);
  Frame();
  EXPECT_EQ(At(50, 100), kGreen);

  // Alpha blends over the background.
  green->SetColor({0, 1, 0, 0.5f});
  red->SetEnabled(false);
  Frame();
  EXPECT_TRUE(Near(At(50, 100), {0.1f, 0.6f, 0.1f, 1}));

  // A camera skips layers outside its culling mask.
  green->gameObject()->SetLayer(3);
  camera->SetCullingMask(~(1u << 3));
  Frame();
  EXPECT_TRUE(Near(At(50, 100), kBackground));
}

TEST_F(RenderTest, DisabledOrDestroyedRenderersAreNotDrawn) {
  GameObject* go = world.CreateGameObject("Square");
  go->transform()->SetLocalScale({2, 2, 1});
  auto* sr = go->AddComponent<SpriteRenderer>();
  sr->SetSprite(Library().White());
  sr->SetColor(kRed);
  Frame();
  ASSERT_EQ(At(50, 100), kRed);
  go->SetActive(false);
  Frame();
  EXPECT_TRUE(Near(At(50, 100), kBackground));
  go->SetActive(true);
  Frame();
  EXPECT_EQ(At(50, 100), kRed);
  world.Destroy(go);
  Frame();  // destroyed at the end of this frame
  Frame();
  EXPECT_TRUE(Near(At(50, 100), kBackground));
}

TEST_F(RenderTest, BoundsFollowScaleRotationAndPivot) {
  SurfacePtr s = Paint(4, 2, [](int, int) { return kRed; });
  const Sprite* sprite = Library().CreateSprite("test/bar", s.get(), {0, 0}, 2);  // 2 x 1 units
  GameObject* go = world.CreateGameObject("Bar");
  go->transform()->SetLocalPosition({3, 4, 1});
  go->transform()->SetLocalScale({2, 2, 1});
  go->transform()->SetLocalEulerAngles({0, 0, 90});
  auto* sr = go->AddComponent<SpriteRenderer>();
  sr->SetSprite(sprite);
  // 4 x 2 after scale, turned upright to the left of the pivot.
  Bounds b = sr->GetBounds();
  EXPECT_NEAR(b.center.x, 2, 1e-4);
  EXPECT_NEAR(b.center.y, 6, 1e-4);
  EXPECT_NEAR(b.center.z, 1, 1e-4);
  EXPECT_NEAR(b.extents.x, 1, 1e-4);
  EXPECT_NEAR(b.extents.y, 2, 1e-4);

  sr->SetDrawMode(SpriteDrawMode::Sliced);
  sr->SetSize({1, 1});
  b = sr->GetBounds();
  EXPECT_NEAR(b.extents.x, 1, 1e-4);
  EXPECT_NEAR(b.extents.y, 1, 1e-4);
}

TEST_F(RenderTest, BuiltCrateStandsOnItsPivot) {
  ASSERT_TRUE(Library().LoadDirectory(PRESSMORA_ASSET_DIR));
  auto* sr = world.CreateGameObject("Crate")->AddComponent<SpriteRenderer>();
  ASSERT_TRUE(sr->SetSprite("engine/crate"));
  EXPECT_FALSE(world.CreateGameObject("Missing")->AddComponent<SpriteRenderer>()->SetSprite("engine/none"));
  Frame();
  // 1.1 units (22 px) of wood above the origin, nothing below it.
  Color wood = At(44, 89);
  EXPECT_GT(wood.r, wood.b + 0.3f) << ::testing::PrintToString(wood);
  EXPECT_TRUE(Near(At(50, 104), kBackground));
  EXPECT_TRUE(Near(At(50, 74), kBackground));
}

}  // namespace
}  // namespace render_test
