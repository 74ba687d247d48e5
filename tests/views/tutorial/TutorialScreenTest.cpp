// The tutorial's screens as the game builds them: their entrance on unscaled time, the dimming,
// and an exit that starts wherever the entrance was.
#include <gtest/gtest.h>

#include <vector>

#include "../../scenes/GameSceneFixture.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "views/tutorial/TutorialScreen.h"

using namespace engine;
using ZarvoGames::Tutorial::TutorialScreen;

namespace tutorial_screen_test {

struct Screens : scene_test::GameSceneWorld {
  Screens() { Run(2); }
  // The true argument includes inactive objects, which is needed because a screen stays inactive
  // until Show. An unknown name gives nullptr, so callers assert on the result first.
  TutorialScreen* Get(const char* name) {
    std::vector<TutorialScreen*> all;
    w.FindObjectsOfType(all, true);
    for (TutorialScreen* s : all)
      if (s->gameObject()->GetName() == name) return s;
    return nullptr;
  }
  // Frames of 1/60 s for the given seconds of real time.
  void RunFor(float seconds) { Run(static_cast<int>(seconds * 60 + 0.5f)); }
};

float Alpha(const TutorialScreen& s) { return s.bgWithAlpha->GetColor().a; }
Vec2 GirlAt(const TutorialScreen& s) { return s.theGirl->GetAnchoredPosition(); }
float BubbleScale(const TutorialScreen& s) { return s.speechContainer->transform()->GetLocalScale().x; }

TEST(TutorialScreenTest, TheGuideSlidesInAndHerBubblePopsOnRealTimeWhateverTheTimeScale) {
  // At scale 0 scaled time stands still, so an entrance that depended on it would never finish.
  for (const float timeScale : {1.0f, 0.0f}) {
    SCOPED_TRACE(timeScale);
    Screens g;
    TutorialScreen* s = g.Get("WelcomeScreen");
    ASSERT_NE(s, nullptr);
    ASSERT_FALSE(s->gameObject()->IsActiveSelf());
    // Must be read before Show, which moves her to the entrance.
    const Vec2 place = GirlAt(*s);  // where she is laid out; she comes from the entrance
    Time::SetTimeScale(timeScale);
    EXPECT_FLOAT_EQ(s->Show(true), 0.7f);
    g.Run(1);
    EXPECT_LT(GirlAt(*s).x, place.x - 100);
    EXPECT_EQ(BubbleScale(*s), 0);
    g.RunFor(0.5f);
    EXPECT_NEAR(GirlAt(*s).x, place.x, 0.5f);
    EXPECT_LT(BubbleScale(*s), 1.0f);
    EXPECT_NEAR(Alpha(*s), TutorialScreen::kBackgroundAlpha, 0.01f);
    // This brings the total to 46 frames, about 0.77 s, just past the 0.7 s that Show returned.
    g.RunFor(0.25f);
    EXPECT_FLOAT_EQ(BubbleScale(*s), 1.0f);
    // The scale is global and would slow or stop later tests. The ASSERTs come before it is
    // changed, so their early return can't leave it altered.
    Time::SetTimeScale(1);
  }
}

TEST(TutorialScreenTest, OnlyAScreenShownWithBackgroundDims) {
  for (const bool withBackground : {true, false}) {
    SCOPED_TRACE(withBackground);
    Screens g;
    TutorialScreen* s = g.Get("UnlockItemScreen");
    ASSERT_NE(s, nullptr);
    s->Show(withBackground);
    g.RunFor(0.25f);
    // Checked twice: partway through the fade at 15 frames, then at its final value after 33.
    EXPECT_NEAR(Alpha(*s), withBackground ? 0.25f : 0.0f, 0.02f);
    g.RunFor(0.3f);
    EXPECT_NEAR(Alpha(*s), withBackground ? TutorialScreen::kBackgroundAlpha : 0.0f, 0.001f);
    // Without dimming the background object is still active, just fully transparent.
    EXPECT_TRUE(s->bgWithAlpha->gameObject()->IsActiveInHierarchy());
  }
}

TEST(TutorialScreenTest, AHideDuringTheEntranceLeavesFromWhereItStoppedAndPutsTheScreenAway) {
  Screens g;
  TutorialScreen* s = g.Get("CrushItemScreen");
  ASSERT_NE(s, nullptr);
  const Vec2 place = GirlAt(*s);
  s->Show(true);
  g.RunFor(0.25f);
  // Sampled mid-slide; the ASSERT below makes sure she hasn't arrived, or the test would prove
  // nothing.
  const Vec2 halfway = GirlAt(*s);
  ASSERT_LT(halfway.x, place.x - 1);
  const float exit = s->Hide();
  EXPECT_FLOAT_EQ(exit, 1.2f);
  g.Run(2);
  EXPECT_NEAR(GirlAt(*s).x, halfway.x, 0.5f);  // the entrance stopped at once
  g.RunFor(exit + 0.1f);
  EXPECT_FALSE(s->gameObject()->IsActiveSelf());
  // Checked by its own flag, since an inactive parent would not change it.
  EXPECT_FALSE(s->bgWithAlpha->gameObject()->IsActiveSelf());
  EXPECT_LT(GirlAt(*s).x, halfway.x - 100);  // back at the entrance
}

TEST(TutorialScreenTest, ThePanelFormSlidesItsPanelInAndOut) {
  Screens g;
  TutorialScreen* s = g.Get("UpperFloorsScreen");
  ASSERT_NE(s, nullptr);
  const Vec2 place = s->popup->GetAnchoredPosition();
  EXPECT_FLOAT_EQ(s->Show(false), 0.7f);
  EXPECT_TRUE(s->PopupOnly());
  g.Run(1);
  EXPECT_GT(s->popup->GetAnchoredPosition().x, place.x + 100);  // coming in from the right
  // After 19 frames in all, about 0.32 s, the panel is already in place, well before the returned
  // 0.7 s.
  g.RunFor(0.3f);
  EXPECT_NEAR(s->popup->GetAnchoredPosition().x, place.x, 0.5f);
  EXPECT_EQ(Alpha(*s), 0);
  s->Hide();
  // The panel is out after 21 frames, but the screen is checked as inactive only after 36, or 0.6
  // s.
  g.RunFor(0.35f);
  EXPECT_GT(s->popup->GetAnchoredPosition().x, place.x + 100);
  g.RunFor(0.25f);  // the background's fade, of nothing here, ends the exit
  EXPECT_FALSE(s->gameObject()->IsActiveSelf());
}

}  // namespace tutorial_screen_test
