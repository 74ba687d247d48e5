/*
 * Runs a face through a world at 60 frames a second and checks its two independent motions: the
 * eyes and mouth fade in and out together at random intervals, while the mouth keeps opening and
 * closing even when hidden. The fixture builds the face and shares its settings with the tests.
 * The pulse tests compare the scene with MouthScaleAt, the function that gives the scale for a
 * moment in time.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "simulation/EvilFaceHandler.h"

namespace {

using namespace engine;
using ZarvoGames::EvilFaceHandler;
using ZarvoGames::EvilFaceSettings;

// A face with eyes and a mouth on a machine, run frame by frame at 60 frames a second.
class EvilFaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    settings->Eyes = {"face/eyes_open", "face/eyes_angry"};
    settings->Mouths = {"face/mouth_grin", "face/mouth_teeth"};
    // Activation waits until the settings and both renderers are set, so the handler never wakes
    // up half filled in.
    w.HoldActivation();
    GameObject* go = w.CreateGameObject("EvilFace");
    face = go->AddComponent<EvilFaceHandler>();
    face->settings = settings;
    face->eye = w.CreateGameObject("Eyes", go->transform())->AddComponent<SpriteRenderer>();
    face->mouth = w.CreateGameObject("Mouth", go->transform())->AddComponent<SpriteRenderer>();
    // A colour other than white shows whether the handler overwrites red, green or blue when it
    // changes the alpha.
    face->eye->SetColor({0.9f, 0.2f, 0.1f, 1});
    w.ReleaseActivation();
  }
  void Frame() { w.Frame(1 / 60.0f); }
  float EyeAlpha() const { return face->eye->GetColor().a; }
  float MouthScaleY() const { return face->mouth->transform()->GetLocalScale().y; }

  World w;
  // The handler is given the same settings the tests hold. The pulse tests change them after SetUp
  // but before the first frame.
  std::shared_ptr<EvilFaceSettings> settings = std::make_shared<EvilFaceSettings>();
  EvilFaceHandler* face = nullptr;
};

TEST_F(EvilFaceTest, AppearancesStartBetweenSevenAndAHalfAndTwelveAndAHalfSecondsApart) {
  Frame();
  EXPECT_EQ(EyeAlpha(), 0) << "hidden from the start";
  EXPECT_FLOAT_EQ(face->eye->GetColor().r, 0.9f) << "only the alpha is touched";

  std::vector<double> starts;
  float peak = 0;
  bool shown = false;
  // Two minutes of frames. In the slowest case the first appearance comes at 10 s and the rest
  // 12.5 s apart, so the ninth starts at 110 s and at least nine fit.
  for (int i = 0; i < 60 * 120; ++i) {
    Frame();
    const float a = EyeAlpha();
    if (!shown && a > 0) starts.push_back(Time::GameTime());
    if (a > 0) {
      peak = std::max(peak, a);
      EXPECT_LE(a, face->currentAlpha + 1e-6f);
      EXPECT_FLOAT_EQ(face->mouth->GetColor().a, a) << "eyes and mouth fade together";
    } else if (shown) {
      // Reached on the first hidden frame after an appearance. The drawn opacity, tilt and size
      // must still hold that appearance's values here, so new ones may not be drawn the moment the
      // face fades out.
      EXPECT_GE(peak, settings->MinAlpha);
      EXPECT_LE(peak, settings->MaxAlpha);
      EXPECT_FLOAT_EQ(peak, face->currentAlpha) << "fully shown at the drawn opacity";
      const float tilt = face->transform()->GetLocalEulerAngles().z;
      EXPECT_LE(std::abs(tilt), settings->RotationRange);
      const float size = face->transform()->GetLocalScale().x;
      EXPECT_GE(size, settings->GeneralScaleMin);
      EXPECT_LE(size, settings->GeneralScaleMax);
      peak = 0;
    }
    // Remembers this frame's state, so the next one can tell a start or an end from a face that
    // simply stays shown or hidden.
    shown = a > 0;
  }
  ASSERT_GE(starts.size(), 9u) << "about one appearance every 10 s";
  EXPECT_GE(starts[0], 5 - 1e-3);
  EXPECT_LE(starts[0], 10 + 0.05);
  for (size_t i = 1; i < starts.size(); ++i) {
    // The margin of 0.05 s is three frames, because a start is only noticed on a whole frame.
    EXPECT_GE(starts[i] - starts[i - 1], 7.5 - 0.05) << "appearance " << i;
    EXPECT_LE(starts[i] - starts[i - 1], 12.5 + 0.05) << "appearance " << i;
  }
}

// The period is the animation time divided by the loops: 2 s over 3 loops gives 2/3 s for one
// opening.
struct PulseCase {
  const char* name;
  float time;
  int loops;
  float period;  // seconds of one opening (or closing)
};

class MouthPulseTest : public EvilFaceTest, public ::testing::WithParamInterface<PulseCase> {};

TEST_P(MouthPulseTest, TheMouthOpensOverOnePeriodAndClosesOverTheNextWhetherSeenOrNot) {
  settings->MouthAnimationTime = GetParam().time;
  settings->MouthAnimationLoopAmount = GetParam().loops;
  const double p = GetParam().period;
  const float top = settings->MouthScaleMax;
  EXPECT_FLOAT_EQ(EvilFaceHandler::MouthScaleAt(*settings, 0), 1);
  // Halfway through the opening the scale is midway between 1 and the maximum; 1.5 periods in, on
  // the way back, it is the same again.
  EXPECT_FLOAT_EQ(EvilFaceHandler::MouthScaleAt(*settings, p / 2), 1 + (top - 1) * 0.5f);
  EXPECT_FLOAT_EQ(EvilFaceHandler::MouthScaleAt(*settings, p), top);
  EXPECT_FLOAT_EQ(EvilFaceHandler::MouthScaleAt(*settings, 1.5 * p), 1 + (top - 1) * 0.5f);
  // Compared with a small margin, since the closing may end a rounding error away from exactly 1.
  EXPECT_NEAR(EvilFaceHandler::MouthScaleAt(*settings, 2 * p), 1, 1e-5f);
  EXPECT_FLOAT_EQ(EvilFaceHandler::MouthScaleAt(*settings, 3 * p), top) << "no pause between swings";

  // In the scene: pumping from the first frame, long before the face shows.
  face->mouth->transform()->SetLocalScale({0.8f, 1, 0.7f});
  float highest = 0;
  // Runs one full opening and ten frames more, so the peak is passed. The slowest case takes 190
  // frames, a little over 3 s, which ends before the earliest appearance at 5 s and keeps the eyes
  // hidden throughout.
  for (int i = 0; i < static_cast<int>(p * 60) + 10; ++i) {
    Frame();
    EXPECT_EQ(EyeAlpha(), 0);
    EXPECT_NEAR(MouthScaleY(), EvilFaceHandler::MouthScaleAt(*settings, Time::GameTime()), 1e-5f);
    highest = std::max(highest, MouthScaleY());
  }
  // The peak may fall between two frames, so the highest scale seen can be slightly below the
  // maximum.
  EXPECT_NEAR(highest, top, 0.01f);
  EXPECT_FLOAT_EQ(face->mouth->transform()->GetLocalScale().x, 0.8f) << "the other scales are kept";
  EXPECT_FLOAT_EQ(face->mouth->transform()->GetLocalScale().z, 0.7f);
}

// The names become part of the test names, where GoogleTest accepts no spaces or punctuation, and
// each must be different.
INSTANTIATE_TEST_SUITE_P(Settings, MouthPulseTest,
                         ::testing::Values(PulseCase{"Defaults", 2, 3, 2.0f / 3}, PulseCase{"OneSlowSwing", 3, 1, 3},
                                           PulseCase{"Quick", 1, 4, 0.25f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
