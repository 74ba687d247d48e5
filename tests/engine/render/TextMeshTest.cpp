#include "engine/render/TextMesh.h"

#include "RenderFixture.h"

namespace render_test {
namespace {

class TextMeshTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    GameObject* go = world.CreateGameObject("Money");
    mesh = go->AddComponent<TextMesh>();
    TextStyle style;
    style.size = 40;
    mesh->SetStyle(style);
    mesh->SetFontSize(1);
    mesh->SetText("HH");
  }
  int Redraws() const { return TextBlock::RedrawCount(); }

  TextMesh* mesh = nullptr;
};

TEST_F(TextMeshTest, RendersAtThePixelSizeItShowsAt) {
  Frame();
  EXPECT_NEAR(mesh->RenderedPixelSize(), 20, 2);  // 1 unit at 20 px per unit
  EXPECT_GT(Share(30, 90, 70, 110, Color::White()), 0.2f);
  EXPECT_TRUE(Near(At(10, 100), kBackground));
  int drawn = Redraws();
  Frame();
  EXPECT_EQ(Redraws(), drawn);  // unchanged text costs nothing

  camera->SetOrthographicSize(2.5f);  // zoom in: 40 px per unit
  Frame();
  EXPECT_NEAR(mesh->RenderedPixelSize(), 40, 3);
  EXPECT_EQ(Redraws(), drawn + 1);
  // A small pulse of the scale stays on the same size step.
  mesh->transform()->SetLocalScale({1.02f, 1.02f, 1});
  Frame();
  EXPECT_EQ(Redraws(), drawn + 1);
  mesh->transform()->SetLocalScale({0.5f, 0.5f, 1});
  Frame();
  EXPECT_NEAR(mesh->RenderedPixelSize(), 20, 2);
  EXPECT_EQ(Redraws(), drawn + 2);
}

TEST_F(TextMeshTest, ColourAndAlphaTintWithoutARedraw) {
  Frame();
  // The brightest spot of the text, to watch it change.
  int bx = 0, by = 0;
  for (int y = 90; y < 110; ++y)
    for (int x = 30; x < 70; ++x)
      if (At(x, y).g > At(bx, by).g) bx = x, by = y;
  ASSERT_EQ(At(bx, by), Color::White());
  int drawn = Redraws();
  mesh->SetColor({1, 0.8f, 0, 1});
  Frame();
  EXPECT_TRUE(Near(At(bx, by), {1, 0.8f, 0, 1}));
  mesh->SetAlpha(0.5f);
  Frame();
  EXPECT_TRUE(Near(At(bx, by), {0.6f, 0.5f, 0.1f, 1}));
  EXPECT_EQ(Redraws(), drawn);
  mesh->SetAlpha(0);
  Frame();
  EXPECT_TRUE(Near(At(bx, by), kBackground));
}

TEST_F(TextMeshTest, AlignmentPlacesTheTextAboutItsObject) {
  mesh->transform()->SetLocalPosition({-1, 2, 0});
  struct Case {
    TextAlign align;
    TextVAlign valign;
    float x, y;  // where the object sits in the box: shares from the left and from the bottom
  } cases[] = {{TextAlign::Left, TextVAlign::Top, 0, 1}, {TextAlign::Right, TextVAlign::Bottom, 1, 0},
               {TextAlign::Center, TextVAlign::Middle, 0.5f, 0.5f}};
  for (const Case& c : cases) {
    TextStyle style = mesh->GetStyle();
    style.align = c.align;
    style.valign = c.valign;
    mesh->SetStyle(style);
    Frame();
    Bounds b = mesh->GetBounds();
    EXPECT_GT(b.extents.x, 0.5f);
    EXPECT_NEAR(b.Min().x + b.Size().x * c.x, -1, 1e-4);
    EXPECT_NEAR(b.Min().y + b.Size().y * c.y, 2, 1e-4);
  }
  // Left and top: all of it right of and below the object (pixel 30, 60).
  TextStyle style = mesh->GetStyle();
  style.align = TextAlign::Left;
  style.valign = TextVAlign::Top;
  mesh->SetStyle(style);
  Frame();
  EXPECT_EQ(Share(0, 0, 29, 200, Color::White()), 0);
  EXPECT_EQ(Share(0, 0, 100, 59, Color::White()), 0);
  EXPECT_GT(Share(30, 60, 70, 80, Color::White()), 0.1f);
}

}  // namespace
}  // namespace render_test
