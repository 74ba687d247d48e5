// Particles drawn by a canvas: in hierarchy order between the UI elements before and after
// them, faded by canvas groups, and no longer drawn by the world cameras.
#include <gtest/gtest.h>

#include "engine/particles/ParticleGraphic.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiFixture.h"

namespace ui_test {
namespace {

TEST(ParticleGraphicTest, ParticlesDrawBetweenTheElementsAroundThemInTheCanvas) {
  UiWorld ui(540, 960);
  ui.Fill(ui.Box("Back", nullptr, {0, 0, 1080, 1920}), kBlue);
  RectTransform* fx = ui.Box("Sparkles", nullptr, {540, 960, 0, 0});
  auto* ps = fx->gameObject()->AddComponent<ParticleSystem>(4);
  ParticleSettings& s = ps->Settings();
  s.playOnAwake = false;
  s.looping = false;
  s.rateOverTime = 0;
  s.startSpeed = 0;
  s.startLifetime = 10;
  s.startSize = 400;  // canvas units
  s.startColor = kRed;
  s.shape.type = EmitterShape::Point;
  s.bursts.push_back({0, 1, 1, 1, 0.01f});
  s.sprite = ui.MakeSprite(4, 4, [](int, int) { return kWhite; });
  fx->gameObject()->AddComponent<ParticleGraphic>();
  ui.Fill(ui.Box("Front", nullptr, {640, 0, 440, 1920}), kGreen);
  ui.Frame();
  EXPECT_FALSE(ps->IsDrawnByCameras());
  EXPECT_TRUE(Near(ui.At({540, 960}), kBlue));  // nothing before it plays

  ps->Play();
  ui.Frame();
  EXPECT_TRUE(Near(ui.At({450, 960}), kRed));    // over the back
  EXPECT_TRUE(Near(ui.At({700, 960}), kGreen));  // under the front
  EXPECT_TRUE(Near(ui.At({300, 960}), kBlue));   // the quad is 400 across

  fx->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0);
  ui.Frame();
  EXPECT_TRUE(Near(ui.At({450, 960}), kBlue));
}

}  // namespace
}  // namespace ui_test
