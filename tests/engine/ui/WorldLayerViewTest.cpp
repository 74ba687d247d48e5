// A view of some world layers inside the canvas: drawn between the UI before and after it,
// only those layers, once (the camera no longer draws them), and not while the camera is off.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/WorldLayerView.h"

namespace ui_test {
namespace {

TEST(WorldLayerViewTest, ShowsItsLayersBetweenTheUiAroundItOnce) {
  constexpr int kOverUi = 5;
  UiWorld ui(540, 960);  // the camera's default 10.24 units high: 93.75 pixels a unit
  GameObject* cam = ui.world.CreateGameObject("Camera");
  cam->transform()->SetPosition({0, 0, -10});
  auto* camera = cam->AddComponent<Camera>();
  const Sprite* white = ui.MakeSprite(100, 100, [](int, int) { return kWhite; });  // a unit square
  auto square = [&](const char* name, Vec2 at, Color c, int layer) {
    GameObject* go = ui.world.CreateGameObject(name);
    go->transform()->SetPosition({at, 0});
    go->SetLayer(layer);
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->SetSprite(white);
    sr->SetColor(c);
  };
  square("OverUi", {0, 0}, kRed, kOverUi);
  square("Floor", {0, 2}, kYellow, 0);

  ui.Fill(ui.Box("Back", nullptr, {0, 0, 1080, 1920}), kBlue);
  auto* view = ui.Box("WorldOverBack", nullptr, {0, 0, 1080, 1920})->gameObject()->AddComponent<WorldLayerView>();
  view->SetView(camera, 1u << kOverUi);
  ui.Fill(ui.Box("Front", nullptr, {560, 0, 520, 1920}), kGreen);
  ui.Frame();

  EXPECT_EQ(camera->GetCullingMask() & (1u << kOverUi), 0u);
  EXPECT_TRUE(Near(ui.At({500, 960}), kRed));         // over the back
  EXPECT_TRUE(Near(ui.At({600, 960}), kGreen));       // under the front
  EXPECT_TRUE(Near(ui.At({500, 960 + 375}), kBlue));  // the camera's own layers stay under the UI

  camera->SetEnabled(false);
  ui.Frame();
  EXPECT_TRUE(Near(ui.At({500, 960}), kBlue));
}

}  // namespace
}  // namespace ui_test
