#include "engine/render/Camera.h"

#include "RenderFixture.h"
#include "engine/render/SpriteRenderer.h"

namespace render_test {
namespace {

TEST_F(RenderTest, ScreenAndWorldPointsMapThroughPositionSizeAndViewport) {
  camera->transform()->SetLocalPosition({2, 1, -10});
  struct Case {
    Rect viewport;
    float size;
    Vec3 world;
    Vec2 screen;  // pixels, origin bottom left
  };
  const Case cases[] = {
      {{0, 0, 1, 1}, 5, {2, 1, 0}, {50, 100}},      // the camera's own position: the centre
      {{0, 0, 1, 1}, 5, {3, 1, 0}, {70, 100}},      // 20 px per unit
      {{0, 0, 1, 1}, 5, {2, 6, 0}, {50, 200}},      // the top edge is orthographicSize above
      {{0, 0, 1, 1}, 2.5f, {3, 0, 0}, {90, 60}},    // half the size: twice the pixels per unit
      {{0.5f, 0, 0.5f, 0.5f}, 5, {2, 1, 0}, {75, 50}},   // the centre of the lower right quarter
      {{0.5f, 0, 0.5f, 0.5f}, 5, {3, -4, 0}, {85, 0}},   // 10 px per unit in a half-height viewport
  };
  for (const Case& c : cases) {
    camera->SetViewportRect(c.viewport);
    camera->SetOrthographicSize(c.size);
    Vec3 s = camera->WorldToScreenPoint(c.world);
    EXPECT_NEAR(s.x, c.screen.x, 1e-3) << c.world.x << "," << c.world.y;
    EXPECT_NEAR(s.y, c.screen.y, 1e-3) << c.world.x << "," << c.world.y;
    EXPECT_NEAR(s.z, 10, 1e-4);  // in front of the camera
    Vec3 back = camera->ScreenToWorldPoint({c.screen, 10});
    EXPECT_NEAR(back.x, c.world.x, 1e-4);
    EXPECT_NEAR(back.y, c.world.y, 1e-4);
    EXPECT_NEAR(back.z, 0, 1e-4);
  }
}

TEST_F(RenderTest, ViewportRectDrawsACameraIntoItsPartOfTheOutput) {
  auto* sr = world.CreateGameObject("Square")->AddComponent<SpriteRenderer>();
  sr->SetSprite(Library().White());
  sr->gameObject()->transform()->SetLocalScale({1, 1, 1});  // 1 unit
  // A second camera on top, in the lower right quarter of the output, 10 px per unit.
  GameObject* go = world.CreateGameObject("Inset");
  go->transform()->SetLocalPosition({0, 0, -10});
  auto* inset = go->AddComponent<Camera>();
  inset->SetViewportRect({0.5f, 0, 0.5f, 0.5f});
  inset->SetOrthographicSize(5);
  inset->SetBackgroundColor(kRed);
  inset->SetDepth(1);
  Frame();
  EXPECT_EQ(At(41, 95), Color::White());  // the main camera: 20 px square at the centre...
  EXPECT_EQ(At(58, 92), Color::White());
  EXPECT_EQ(At(41, 108), Color::White());  // ...partly under the inset
  EXPECT_TRUE(Near(At(10, 10), kBackground));
  EXPECT_EQ(At(95, 195), kRed);            // the inset's own background...
  EXPECT_EQ(At(52, 102), kRed);
  EXPECT_EQ(At(75, 150), Color::White());  // ...and the square at its centre, 10 px wide
  EXPECT_EQ(At(79, 150), Color::White());
  EXPECT_EQ(At(82, 150), kRed);
  EXPECT_TRUE(Near(At(48, 150), kBackground));  // left of the inset

  // A camera that does not clear draws over what is already there.
  inset->SetClearBackground(false);
  Frame();
  EXPECT_TRUE(Near(At(95, 195), kBackground));
  EXPECT_EQ(At(75, 150), Color::White());
}

TEST_F(RenderTest, MainIsTheFirstEnabledTaggedCamera) {
  camera->gameObject()->SetTag("Untagged");
  EXPECT_EQ(Camera::Main(), camera);  // no tagged camera: the first one
  GameObject* go = world.CreateGameObject("Tagged");
  go->SetTag(Camera::kMainTag);
  auto* tagged = go->AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(), tagged);
  tagged->SetEnabled(false);
  EXPECT_EQ(Camera::Main(), camera);
  camera->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::Main(), nullptr);
  tagged->SetEnabled(true);
  EXPECT_EQ(Camera::Main(), tagged);
}

}  // namespace
}  // namespace render_test
