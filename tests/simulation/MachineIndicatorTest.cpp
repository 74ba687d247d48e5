/*
 * Checks how one gauge value becomes a fill, a needle angle, a light and a shake, and how it
 * drains with time. The fixture builds the gauge with its parts and runs one frame; the tests then
 * set a value or run more frames and read the parts back.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "simulation/MachineIndicator.h"

using namespace engine;
using namespace ZarvoGames;

namespace {

class MachineIndicatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    w.HoldActivation();
    GameObject* root = w.CreateGameObject("Gauge");
    root->AddComponent<Canvas>();
    indicator = root->AddComponent<MachineIndicator>();
    // Part hangs its object under the indicator, so the indicator has to be assigned before this
    // call.
    indicator->fillImage = Part("Fill");
    indicator->arrow = Part("Arrow");
    indicator->lightedBackground = Part("Light");
    indicator->shake = w.CreateGameObject("Shaker", root->transform())->AddComponent<Shake>();
    w.ReleaseActivation();
    w.Frame(1 / 60.f);
  }
  Image* Part(const char* name) {
    GameObject* go = w.CreateGameObject(name, indicator->transform());
    go->AddComponent<RectTransform>();
    return go->AddComponent<Image>();
  }
  float Arrow() { return indicator->arrow->transform()->GetLocalEulerAngles().z; }
  float Alpha() { return indicator->lightedBackground->GetColor().a; }

  World w;
  MachineIndicator* indicator = nullptr;
};

TEST_F(MachineIndicatorTest, StartsEmpty) {
  EXPECT_FLOAT_EQ(indicator->FillAmount(), 0);
  EXPECT_FLOAT_EQ(indicator->fillImage->GetFillAmount(), 0.1f);
  EXPECT_FLOAT_EQ(Arrow(), 120);
  EXPECT_FLOAT_EQ(Alpha(), 0);
}

TEST_F(MachineIndicatorTest, ValueDrivesFillNeedleLightAndShake) {
  struct Case {
    float value, stored, fill, arrow, alpha;
    bool shakes;
  };
  // Fill is 0.1 + 0.8 * value and the needle stands at 120 - 240 * value, so 0.98 gives 0.884 and
  // -115.2. A value of 2 is stored as 1.2; its fill would be 1.06 and stops at 1.
  for (Case c : {Case{0.5f, 0.5f, 0.5f, 0, 0.5f, false}, Case{0.98f, 0.98f, 0.884f, -115.2f, 0.98f, false},
                 Case{1, 1, 0.9f, -120, 1, true}, Case{2, 1.2f, 1, -120, 1, true},
                 Case{-1, 0, 0.1f, 120, 0, false}}) {
    // The cases share one indicator, so a shake left over from the case of 2 would fail the case
    // of -1.
    indicator->shake->shakeDuration = 0;
    indicator->SetFillAmount(c.value);
    EXPECT_FLOAT_EQ(indicator->FillAmount(), c.stored) << c.value;
    EXPECT_NEAR(indicator->fillImage->GetFillAmount(), c.fill, 1e-5f) << c.value;
    EXPECT_NEAR(Arrow(), c.arrow, 1e-3f) << c.value;
    EXPECT_NEAR(Alpha(), c.alpha, 1e-5f) << c.value;
    EXPECT_EQ(indicator->shake->shakeDuration > 0, c.shakes) << c.value;
  }
}

TEST_F(MachineIndicatorTest, AFullGaugeDrainsInTwoAndAHalfSecondsAndRestsEmpty) {
  indicator->SetFillAmount(1);
  // The drain is 0.4 per second: 75 frames are 1.25 s and take 0.5. The next 80 pass zero after 75
  // more, with 5 to spare for rounding.
  for (int i = 0; i < 75; ++i) w.Frame(1 / 60.f);
  EXPECT_NEAR(indicator->FillAmount(), 0.5f, 1e-3f);
  for (int i = 0; i < 80; ++i) w.Frame(1 / 60.f);
  EXPECT_FLOAT_EQ(indicator->FillAmount(), 0);
  EXPECT_FLOAT_EQ(indicator->fillImage->GetFillAmount(), 0.1f);
  EXPECT_FLOAT_EQ(Arrow(), 120);
}

}  // namespace
