/*
 * Drives the local rewarded-video provider in a headless world, where a second is 60 frames run by
 * the test. Make hooks listeners to the provider's events and writes each one down with its time;
 * a test then calls Initialize, Load and Show, runs frames in between and compares the list with
 * what it expects. Each step needs its delay to pass before the next can succeed. The overlay
 * tests also feed touches and read back pixels.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/services/LocalVideoAds.h"
#include "engine/services/VideoAdOverlay.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFixture.h"

using namespace engine;
using Mode = LocalVideoAds::Mode;

namespace {

constexpr const char* kUnit = "rewarded-unit";

struct Heard {
  std::string what;  // "Event unit [error]"
  double at;         // seconds since the test's start
};

// A 540 x 960 headless world; the provider's events are written down with their times.
class LocalVideoAdsTest : public ::testing::Test {
 protected:
  ui_test::UiWorld ui{540, 960};
  std::vector<Heard> heard;
  // Subtracted by Now(), so that a test can run several providers in one world and count each from
  // zero.
  double start = 0;

  // Most checks here concern events and need no picture. The drawing test gets its one frame by
  // asking for a screenshot.
  void SetUp() override { ui.graphics.SetDrawEveryFrame(false); }

  double Now() const { return ui.world.GetTime().unscaledTime - start; }
  std::unique_ptr<LocalVideoAds> Make(const LocalVideoAds::Settings& s) {
    // The listeners are added before the caller can start anything, so no event goes unheard. They
    // keep a pointer to the fixture, which the provider must not outlive.
    auto ads = std::make_unique<LocalVideoAds>(ui.world, s);
    auto& e = ads->GetEvents();
    auto note = [this](const char* what, const std::string& unit, const std::string& error = {}) {
      heard.push_back({std::string(what) + " " + unit + (error.empty() ? "" : " [" + error + "]"), Now()});
    };
    e.Initialized.Add([=](const std::string& u) { note("Initialized", u); });
    e.Loaded.Add([=](const std::string& u) { note("Loaded", u); });
    e.LoadFailed.Add([=](const std::string& u, const std::string& err) { note("LoadFailed", u, err); });
    e.Shown.Add([=](const std::string& u) { note("Shown", u); });
    e.RewardReceived.Add([=](const std::string& u) { note("Reward", u); });
    e.Closed.Add([=](const std::string& u) { note("Closed", u); });
    e.FailedToPlay.Add([=](const std::string& u, const std::string& err) { note("FailedToPlay", u, err); });
    e.Expired.Add([=](const std::string& u) { note("Expired", u); });
    e.Clicked.Add([=](const std::string& u) { note("Clicked", u); });
    return ads;
  }
  // Rounded to whole frames, so that a product such as 0.1 * 60 cannot lose a frame to floating
  // point: it gives 6.
  void Seconds(double s) { ui.Frame(static_cast<int>(std::lround(s * 60))); }
  // A provider that has just started showing a video of kUnit.
  std::unique_ptr<LocalVideoAds> Showing(const LocalVideoAds::Settings& s) {
    auto ads = Make(s);
    ads->Initialize("init");
    // The extra 0.1 s, here and after the load, is six frames of margin, so that each step has
    // finished before the next one needs it.
    Seconds(s.initSeconds + 0.1);
    ads->Load(kUnit);
    Seconds(s.loadSeconds + 0.1);
    ads->Show(kUnit);
    return ads;
  }
  // Heard these, in order, each within a frame of its time.
  void ExpectHeard(const std::vector<Heard>& want, const char* label) {
    // A failed ASSERT leaves only this helper, before the loop could index past the end of the
    // list; the calling test goes on.
    ASSERT_EQ(heard.size(), want.size()) << label;
    for (size_t i = 0; i < want.size(); ++i) {
      EXPECT_EQ(heard[i].what, want[i].what) << label << " #" << i;
      // The tolerance is a little over one frame, which is about 0.0167 s.
      EXPECT_NEAR(heard[i].at, want[i].at, 0.02) << label << " " << want[i].what;
    }
  }
};

LocalVideoAds::Settings With(Mode mode) {
  LocalVideoAds::Settings s;
  s.mode = mode;
  s.initSeconds = 0.5;
  s.loadSeconds = 1;
  s.videoSeconds = 3;
  // Shorter than the video, so that Mode::Close ends it 1 s in, before the reward due at 3 s.
  s.closeAfterSeconds = 1;
  return s;
}

TEST_F(LocalVideoAdsTest, EachModeAnswersLoadsAndShowsAsItSays) {
  // Initialize at 0, Load at 1 (the load takes 1 s), Show at 3; events come at the next frame.
  const double f = 1 / 60.0;
  struct Case {
    Mode mode;
    std::vector<Heard> want;
  };
  // With Show at 3, a 3 s video pays and closes at 6 in Watch, and closes at 4 in Close. A failed
  // load takes its full second as well, so it is heard at 2.
  const Case cases[] = {
      {Mode::Watch, {{"Initialized init", 0.5}, {"Loaded u", 2}, {"Shown u", 3 + f}, {"Reward u", 6}, {"Closed u", 6}}},
      {Mode::Close, {{"Initialized init", 0.5}, {"Loaded u", 2}, {"Shown u", 3 + f}, {"Closed u", 4}}},
      {Mode::NoFill, {{"Initialized init", 0.5}, {"LoadFailed u [no fill]", 2}, {"FailedToPlay u [no video loaded]", 3 + f}}},
      {Mode::LoadFail,
       {{"Initialized init", 0.5},
        {"LoadFailed u [network error: the video could not be fetched]", 2},
        {"FailedToPlay u [no video loaded]", 3 + f}}},
      {Mode::PlayFail,
       {{"Initialized init", 0.5}, {"Loaded u", 2}, {"FailedToPlay u [the video could not be played]", 3 + f}}},
  };
  for (const Case& c : cases) {
    heard.clear();
    start = ui.world.GetTime().unscaledTime;
    auto ads = Make(With(c.mode));
    ads->Initialize("init");
    Seconds(1);
    ads->Load("u");
    Seconds(2);
    // PlayFail counts as ready, because its load succeeds and only the playing goes wrong.
    EXPECT_EQ(ads->IsReady("u"), c.mode == Mode::Watch || c.mode == Mode::Close || c.mode == Mode::PlayFail);
    const size_t before = heard.size();
    ads->Show("u");
    EXPECT_EQ(heard.size(), before);  // nothing is raised inside Show
    Seconds(4);
    ExpectHeard(c.want, LocalVideoAds::ModeName(c.mode));
    EXPECT_FALSE(ads->IsShowing());
    EXPECT_FALSE(ads->IsReady("u"));  // used up, or never there
  }
}

TEST_F(LocalVideoAdsTest, LoadsBeforeStartRepeatsAndOtherUnits) {
  auto ads = Make(With(Mode::Watch));
  ads->Load("a");  // before Initialize: refused, at the next frame
  ui.Frame();
  ExpectHeard({{"LoadFailed a [not initialised]", 1 / 60.0}}, "early");
  heard.clear();
  ads->Initialize("init");
  Seconds(0.5);
  ads->Load("a");
  ads->Load("a");  // while loading: ignored
  ads->Load("b");
  Seconds(1.1);
  ads->Load("a");  // while it holds a video: ignored
  Seconds(1);
  // The first entry is Initialized. Unit "a" was asked for three times and loaded once, and the
  // second just run would have let a repeated load report.
  ASSERT_EQ(heard.size(), 3u);
  EXPECT_EQ(heard[1].what, "Loaded a");
  EXPECT_EQ(heard[2].what, "Loaded b");
  ads->Show("a");
  ads->Show("b");  // one video at a time
  Seconds(0.1);
  // A refused show does not use up the video that was loaded.
  EXPECT_TRUE(ads->IsReady("b"));
  EXPECT_EQ(heard.back().what, "FailedToPlay b [another video is showing]");
}

TEST_F(LocalVideoAdsTest, FillRateAndExpiry) {
  LocalVideoAds::Settings s = With(Mode::Watch);
  // Loads are then answered at the next frame, so each of the 200 turns below takes a single
  // frame.
  s.loadSeconds = 0;
  s.fillPercent = 30;
  // A fixed seed, so that the fills do not differ from run to run.
  s.seed = 7;
  auto ads = Make(s);
  ads->Initialize("init");
  Seconds(0.6);
  int filled = 0;
  for (int i = 0; i < 200; ++i) {
    ads->Load(kUnit);
    ui.Frame();
    if (ads->IsReady(kUnit)) {
      ++filled;
      ads->Show(kUnit);
      // Ends the showing at once; otherwise the next turn's Show would be refused because a video
      // is still on.
      ads->CloseEarly();
    }
  }
  // 30 percent of 200 is 60, and the bounds leave 20 on either side.
  EXPECT_GT(filled, 40);
  EXPECT_LT(filled, 80);

  s.fillPercent = 100;
  s.expireSeconds = 2;
  ads = Make(s);
  ads->Initialize("init");
  Seconds(0.6);
  ads->Load(kUnit);
  ui.Frame();
  heard.clear();
  // Time zero is the frame that answered the load, so the expiry is due at 2.
  start = ui.world.GetTime().unscaledTime;
  Seconds(2.1);
  ExpectHeard({{"Expired rewarded-unit", 2}}, "expiry");
  EXPECT_FALSE(ads->IsReady(kUnit));
}

TEST_F(LocalVideoAdsTest, TheOverlayTakesEveryTouchAndItsCloseButtonEndsTheVideoUnpaid) {
  // A game button across the whole screen, under where the overlay comes.
  RectTransform* under = ui.Box("Under", nullptr, {0, 0, 1080, 1920});
  ui.Fill(under, ui_test::kGreen);
  int underClicks = 0;
  under->gameObject()->AddComponent<Button>()->OnClick().Add([&] { ++underClicks; });
  // Proves that the button works without the overlay, so that a count still at 1 later on is the
  // overlay's doing. The tap is in the canvas's 1080 x 1920 units, not in window pixels.
  ui.Tap({540, 960});
  EXPECT_EQ(underClicks, 1);

  LocalVideoAds::Settings s = With(Mode::Watch);
  // Long enough that the video cannot end by itself during the taps.
  s.videoSeconds = 30;
  auto ads = Showing(s);
  // Shown is raised at the next frame; it is let through here and then cleared, so that only what
  // the taps cause is counted.
  ui.Frame();
  heard.clear();
  ui.Tap({540, 960});
  ui.Tap({100, 300});
  EXPECT_EQ(underClicks, 1);
  EXPECT_TRUE(ads->IsShowing());
  ASSERT_EQ(heard.size(), 2u);  // taps on the clip: clicks on the video, nothing else
  EXPECT_EQ(heard[1].what, "Clicked rewarded-unit");
  heard.clear();

  GameObject* close = ui.world.Find(VideoAdOverlay::kCloseButtonName);
  ASSERT_NE(close, nullptr);
  Vec2 at;
  ASSERT_TRUE(Canvas::UiScreenCenter(close, at));
  // The centre comes with y counted from the opposite edge to the one the pointer input uses, so
  // it is flipped by the window's height. Press and release are fed in separate frames.
  ui.GetInput().FeedPointerDown(0, {at.x, ui.graphics.Height() - at.y});
  ui.Frame();
  ui.GetInput().FeedPointerUp(0, {at.x, ui.graphics.Height() - at.y});
  ui.Frame();
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].what, "Closed rewarded-unit");
  EXPECT_FALSE(ads->IsShowing());
  EXPECT_FALSE(ads->Overlay()->IsShown());
  ui.Tap({540, 960});
  EXPECT_EQ(underClicks, 2);  // the game has its touches back
}

TEST_F(LocalVideoAdsTest, ListenersMayLoadAgainFromAnyEvent) {
  LocalVideoAds::Settings s = With(Mode::Close);
  auto ads = Make(s);
  int loads = 0;
  ads->GetEvents().Closed.Add([&](const std::string& u) { ads->Load(u); });
  ads->GetEvents().Loaded.Add([&](const std::string& u) {
    ++loads;
    if (loads < 3) ads->Show(u);
  });
  ads->Initialize("init");
  Seconds(0.6);
  ads->Load(kUnit);
  Seconds(8);  // load 1 s, shown 1 s before the close, three times
  // Each round is 1 s of loading and 1 s of showing, so the loads finish at about 1, 3 and 5 s.
  // The third is not shown, which is why its video is still ready at the end.
  EXPECT_EQ(loads, 3);
  EXPECT_TRUE(ads->IsReady(kUnit));
}

TEST_F(LocalVideoAdsTest, TheOverlayDrawsTheClipOverEverything) {
  ASSERT_TRUE(ui.world.Service<SpriteLibrary>().LoadDirectory(PRESSMORA_BUILD_DIR "/assets"));
  ui.world.Service<Fonts>().SetAssetDirectory(PRESSMORA_SOURCE_DIR "/assets");
  RectTransform* under = ui.Box("Under", nullptr, {0, 0, 1080, 1920});
  ui.Fill(under, ui_test::kGreen);
  LocalVideoAds::Settings s = With(Mode::Watch);
  s.videoSeconds = 5;
  auto ads = Showing(s);
  Seconds(1.3);
  std::filesystem::create_directories(PRESSMORA_BUILD_DIR "/shots");
  // Makes the next frame be drawn although drawing is off; the pixel checks below read that frame.
  ui.graphics.RequestScreenshot(PRESSMORA_BUILD_DIR "/shots/video_overlay.png");
  ui.Frame();
  EXPECT_FALSE(ui.graphics.LastScreenshotFailed());
  // The overlay counts down: about 1.3 s of 5 have passed, and the 3.7 left are shown rounded up.
  EXPECT_EQ(ads->Overlay()->ShownSeconds(), 4);

  EXPECT_LT(ui.Share({0, 0, 1080, 1920}, ui_test::kGreen), 0.01f);  // nothing of the game shows
  // Canvas y grows upwards, so 1860 of 1920 lies near the top of the picture and 40 near the
  // bottom.
  const Color top = ui.At({60, 1860}), bottom = ui.At({540, 40});
  EXPECT_GT(top.b, top.g + 0.3f) << "violet sky";
  EXPECT_GT(bottom.r, bottom.b + 0.3f) << "warm ground";
  GameObject* close = ui.world.Find(VideoAdOverlay::kCloseButtonName);
  Vec2 at;
  ASSERT_TRUE(Canvas::UiScreenCenter(close, at));
  const Color button = ui.graphics.ReadPixel(static_cast<int>(at.x) - 20, ui.graphics.Height() - static_cast<int>(at.y));
  EXPECT_GT(button.r, button.g + 0.4f) << "a red close button";
}

}  // namespace
