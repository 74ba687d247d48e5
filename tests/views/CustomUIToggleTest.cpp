/*
 * Checks a switch whose state lives in a plain Toggle while CustomUIToggle gives it its look. A
 * change swaps the knob's sprite at once and fades the track's colour after a short wait, whereas
 * Initialize sets both directly and raises no OnValueChanged.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Toggle.h"
#include "engine/ui/UiFixture.h"
#include "views/CustomUIToggle.h"

namespace {

using namespace engine;
using namespace ZarvoGames;

class CustomUIToggleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World& w = u.world;
    // Activation is held so that the images and sprites are in place before the component wakes.
    w.HoldActivation();
    RectTransform* root = u.Box("Switch", nullptr, {100, 100, 200, 80});
    track = u.Fill(root, Color::White());
    platform = root->gameObject()->AddComponent<Toggle>();
    knob = u.Fill(u.Box("Knob", root, {0, 0, 80, 80}), Color::White());
    custom = root->gameObject()->AddComponent<CustomUIToggle>();
    custom->midground = knob;
    custom->background = track;
    custom->onSprite = u.MakeSprite(4, 4, [](int, int) { return ui_test::kGreen; });
    custom->offSprite = u.MakeSprite(4, 4, [](int, int) { return ui_test::kRed; });
    w.ReleaseActivation();
    u.Frame();
    // Subscribed after the first frame, so the list holds nothing from the start-up.
    custom->OnValueChanged.Add([this](bool on) { changes.push_back(on); });
  }

  ui_test::UiWorld u{270, 480};
  Image* track = nullptr;
  Image* knob = nullptr;
  Toggle* platform = nullptr;
  CustomUIToggle* custom = nullptr;
  std::vector<bool> changes;
};

TEST_F(CustomUIToggleTest, InitializeShowsTheFinalLookAtOnceAndAPlayersChangeFades) {
  custom->Initialize(true);
  EXPECT_TRUE(platform->IsOn());
  EXPECT_EQ(knob->GetSprite(), custom->onSprite);
  EXPECT_EQ(track->GetColor(), custom->onBG);
  // Twenty frames outlast a fade, so one started by Initialize would show.
  u.Frame(20);
  EXPECT_EQ(track->GetColor(), custom->onBG);
  EXPECT_TRUE(changes.empty());  // a set-up is no change of the player's

  platform->SetIsOn(false);
  EXPECT_EQ(knob->GetSprite(), custom->offSprite);  // the knob at once
  EXPECT_EQ(changes, std::vector<bool>{false});
  u.Frame(3);  // 0.05 s: the track waits
  EXPECT_EQ(track->GetColor(), custom->onBG);
  // Nine frames, 0.15 s, after the change the track must be between its two colours.
  u.Frame(6);
  const Color mid = track->GetColor();
  EXPECT_GT(mid.r, custom->onBG.r);  // under way from the green tint to the grey
  EXPECT_LT(mid.r, custom->offBG.r);
  u.Frame(6);  // 0.25 s
  EXPECT_EQ(track->GetColor(), custom->offBG);

  // A set-up during a fade stops it.
  platform->SetIsOn(true);
  u.Frame(6);
  // Six frames into the fade towards onBG, the set-up takes over. A fade left running would
  // repaint the track during the next 20 frames, and the switch back to off adds no third entry to
  // the changes.
  custom->Initialize(false);
  u.Frame(20);
  EXPECT_EQ(knob->GetSprite(), custom->offSprite);
  EXPECT_EQ(track->GetColor(), custom->offBG);
  EXPECT_EQ(changes, (std::vector<bool>{false, true}));
}

}  // namespace
