// The factory scene end to end: it builds from the shipped data, products ride the belt,
// a tap strokes the press, and crushed products pay money and 0.3 times as much experience.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "economy/UserDataManager.h"
#include "engine/app/AppContext.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Fonts.h"
#include "engine/render/Graphics.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/store/KeyValueStore.h"
#include "game/Factory.h"
#include "game/FactoryManager.h"
#include "game/machines/MachineMoving.h"
#include "scenes/GameScene.h"
#include "scenes/Scenes.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "game/sound/FactoryAmbience.h"
#include "support/FlickFeeder.h"
#include "ui/MenuFadeHandler.h"
#include "ui/SettingsManager.h"
#include "ui/TopMenuHandler.h"
#include "ui/UIHandler.h"

using namespace engine;
using namespace ZarvoGames;

namespace {


struct Game {
  World w;
  Game() {
    EXPECT_TRUE(w.Service<Graphics>().Init({true, 540, 960, "t"}));
    w.Service<Input>().SetOutputHeight(960);
    w.Service<AppContext>().dataDir = PRESSMORA_SOURCE_DIR "/data";
    w.Service<Fonts>().SetAssetDirectory(PRESSMORA_ASSET_DIR);
    EXPECT_TRUE(w.Service<SpriteLibrary>().LoadDirectory(PRESSMORA_ASSET_DIR));
    KeyValueStore& store = w.Service<KeyValueStore>();
    store.SetInt("EggKey", 0);
    store.SetInt("BurgerKey", 0);
    std::string error;
    EXPECT_TRUE(pressmora::GameScene::LoadData(w, error)) << error;
    pressmora::Scenes::RegisterAll(w);
    EXPECT_TRUE(w.Scenes().Load(pressmora::GameScene::kName));
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) w.Frame(1 / 60.0f);
  }
  void Tap() {
    Input& in = w.Service<Input>();
    in.FeedPointerDown(0, {270, 450});
    in.FeedPointerUp(0, {270, 450});
  }
};

TEST(GameSceneTest, TappingCrushesProductsAndPaysMoneyAndExperience) {
  Game g;
  g.Run(60);
  MachineMoving* press = FactoryManager::Instance()->factories[0]->GetMachine();
  ASSERT_NE(press, nullptr);
  g.Tap();
  g.Run(2);
  EXPECT_TRUE(press->IsGoingDown());
  const double start = UserDataManager::Instance()->GetCurrentExp();
  for (int i = 0; i < 40; ++i) {
    g.Tap();
    g.Run(30);
  }
  UserDataManager* user = UserDataManager::Instance();
  ASSERT_NE(user, nullptr);
  EXPECT_GT(user->GetCurrency(), 20.0);
  EXPECT_GT(user->GetCurrentExp(), start);
  EXPECT_NEAR(user->GetCurrentExp(), (user->GetCurrency() - 20.0) * static_cast<double>(0.3f), 1e-6);
}


// Touches a point given in canvas units (1080 x 1920, top left) as a player's finger would.
void TapCanvas(Game& g, Vec2 canvas) {
  Input& in = g.w.Service<Input>();
  const Vec2 px{canvas.x / 2, canvas.y / 2};  // the test window is half the canvas
  in.FeedPointerDown(0, px);
  in.FeedPointerUp(0, px);
}

// The centre of a UI object in canvas units, top left.
Vec2 CanvasCentre(Game& g, const char* name) {
  GameObject* go = g.w.Find(name);
  Vec2 screen;
  EXPECT_TRUE(go && Canvas::UiScreenCenter(go, screen)) << name;
  return {screen.x * 2, 1920 - screen.y * 2};
}

// The start screen: the title shows over the factory at once, and the HUD's top menu pops in.
// The first touch, on the play field or on a button, closes it and does what it would have
// done without it: the title takes no touches.
TEST(GameSceneTest, StartScreenGoesAtTheFirstTouchWhichPlaysAllTheSame) {
  struct Case {
    const char* where;
    bool onButton;
  } cases[] = {{"on the title, over the play field", false}, {"on the first product's buy button", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    Game g;
    g.Run(30);
    GameObject* menu = g.w.Find("MainMenu");
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->IsActiveInHierarchy());
    EXPECT_FLOAT_EQ(menu->GetComponent<CanvasGroup>()->GetAlpha(), 1);
    UIHandler* screens = g.w.FindObjectOfType<UIHandler>();
    ASSERT_NE(screens, nullptr);
    ASSERT_GE(screens->uis.size(), 2u);
    EXPECT_EQ(screens->uis[0].Get(), menu->GetComponent<MenuFadeHandler>());
    GameObject* top = g.w.Find("TopMenu");
    ASSERT_NE(top, nullptr);
    EXPECT_NE(top->GetComponent<TopMenuHandler>(), nullptr);
    EXPECT_EQ(screens->uis[1].Get(), top->transform()->GetParent()->gameObject()->GetComponent<MenuFadeHandler>());
    for (const char* piece : {"LevelBar", "Money", "SettingsButton"}) {
      GameObject* go = g.w.Find(piece);
      ASSERT_NE(go, nullptr) << piece;
      EXPECT_EQ(go->transform()->GetParent(), top->transform()) << piece;
      EXPECT_FLOAT_EQ(go->transform()->GetLocalScale().x, 1) << piece << " has not popped in";
    }

    const int eggLevel = g.w.Service<KeyValueStore>().GetInt("EggKey", -1);
    // The press's head, resting at the top: a stroke takes it down.
    Transform* head = FactoryManager::Instance()->factories[0]->GetMachine()->headPart->transform();
    const float rest = head->GetPosition().y;
    TapCanvas(g, c.onButton ? CanvasCentre(g, "ProductRow0/Button") : CanvasCentre(g, "MainMenu/Title"));
    g.Run(6);
    if (c.onButton) {
      EXPECT_EQ(g.w.Service<KeyValueStore>().GetInt("EggKey", -1), eggLevel + 1) << "the button did not buy";
      EXPECT_NEAR(head->GetPosition().y, rest, 0.01f) << "a touch on a button strokes the press";
    } else {
      EXPECT_LT(head->GetPosition().y, rest - 0.2f) << "the title took the tap";
    }
    EXPECT_TRUE(menu->IsActiveSelf()) << "gone at once, not animated";
    g.Run(40);
    EXPECT_FALSE(menu->IsActiveSelf());
    // Later touches leave it gone.
    TapCanvas(g, {540, 900});
    g.Run(40);
    EXPECT_FALSE(menu->IsActiveSelf());
  }
}

// The game with a finger for flicks.
struct FlickingGame : Game {
  test_support::FlickFeeder* flicks = w.CreateGameObject("Flicks")->AddComponent<test_support::FlickFeeder>();
};

// The ambience loops the shown floor's hall: the press hall on floor 0, the shut floor's wind
// on a locked floor, that floor's own hall once it opens; each change is a crossfade at steady
// power.
TEST(GameSceneTest, AmbienceLoopsTheShownFloorAndCrossfadesOnEveryChange) {
  FlickingGame g;
  g.Run(120);
  FactoryAmbience* ambience = g.w.FindObjectOfType<FactoryAmbience>();
  ASSERT_NE(ambience, nullptr);
  auto playing = [&](AudioTypes type) {
    AudioSource* s = ambience->SourceOf(type);
    return s && s->IsPlaying() && s->GetLoop() && s->GetClip() && s->GetClip()->GetName() == AudioTypeName(type);
  };
  auto volume = [&](AudioTypes type) {
    AudioSource* s = ambience->SourceOf(type);
    return s ? s->GetVolume() : 0.0f;
  };
  EXPECT_TRUE(playing(AudioTypes::Factory1));
  EXPECT_FLOAT_EQ(volume(AudioTypes::Factory1), 1);
  ASSERT_NE(ambience->SourceOf(AudioTypes::Factory1)->GetGroup(), nullptr);
  EXPECT_EQ(ambience->SourceOf(AudioTypes::Factory1)->GetGroup()->GetName(), "Ambience");

  g.flicks->down = true;  // up the stack, to the locked floor 1
  g.Run(45);
  ASSERT_EQ(FactoryManager::Instance()->TargetFloor(), 1);
  EXPECT_TRUE(playing(AudioTypes::Factory1));
  EXPECT_TRUE(playing(AudioTypes::Outside));
  const float out = volume(AudioTypes::Factory1), in = volume(AudioTypes::Outside);
  EXPECT_GT(out, 0.1f);
  EXPECT_GT(in, 0.1f);
  EXPECT_NEAR(out * out + in * in, 1, 0.05);
  g.Run(60);
  EXPECT_EQ(ambience->SourceOf(AudioTypes::Factory1), nullptr) << "the last floor's loop goes on";
  EXPECT_TRUE(playing(AudioTypes::Outside));
  EXPECT_FLOAT_EQ(volume(AudioTypes::Outside), 1);

  FactoryManager::Instance()->factories[1]->OnUnlockButtonClick();
  g.Run(120);
  EXPECT_TRUE(playing(AudioTypes::Factory2));
  EXPECT_EQ(ambience->SourceOf(AudioTypes::Outside), nullptr);

  // Down, up and on up to the shut floor 2, each before the last crossfade ends: no loop is
  // cut, every one only fades, and the last floor's loop is the one left.
  std::vector<AudioSource*> sources;
  ambience->gameObject()->GetComponents(sources);
  ASSERT_EQ(sources.size(), 3u);
  const float maxStep = 1.5707964f / (60 * ambience->setup.CrossfadeTime) + 1e-3f;
  std::vector<float> last(sources.size(), 0);
  auto heard = [&] {
    for (size_t i = 0; i < sources.size(); ++i) {
      const float v = sources[i]->IsPlaying() ? sources[i]->GetVolume() : 0;
      EXPECT_LE(std::fabs(v - last[i]), maxStep) << "source " << i << " jumps from " << last[i] << " to " << v;
      last[i] = v;
    }
  };
  for (size_t i = 0; i < sources.size(); ++i) last[i] = sources[i]->IsPlaying() ? sources[i]->GetVolume() : 0;
  for (bool down : {false, true, true}) {
    (down ? g.flicks->down : g.flicks->up) = true;
    for (int f = 0; f < 25; ++f) {
      g.Run(1);
      heard();
    }
  }
  for (int f = 0; f < 120; ++f) {
    g.Run(1);
    heard();
  }
  ASSERT_EQ(FactoryManager::Instance()->TargetFloor(), 2);
  EXPECT_EQ(ambience->Current(), AudioTypes::Outside);
  EXPECT_TRUE(playing(AudioTypes::Outside));
  EXPECT_FLOAT_EQ(volume(AudioTypes::Outside), 1);
  EXPECT_EQ(ambience->SourceOf(AudioTypes::Factory1), nullptr);
  EXPECT_EQ(ambience->SourceOf(AudioTypes::Factory2), nullptr);
}

// The sound switch and the background both pause the ambience; it carries on when they end,
// with the loop of the floor shown by then.
TEST(GameSceneTest, AmbienceIsSilentWhileMutedOrInTheBackground) {
  FlickingGame g;
  g.Run(120);
  FactoryAmbience* ambience = g.w.FindObjectOfType<FactoryAmbience>();
  ASSERT_NE(ambience, nullptr);
  AudioSource* hall = ambience->SourceOf(AudioTypes::Factory1);
  ASSERT_NE(hall, nullptr);

  ASSERT_TRUE(SettingsManager::ToggleSound());  // the settings' sound button: now muted
  g.Run(2);
  EXPECT_FALSE(hall->IsPlaying());
  const float pausedAt = hall->Time();
  g.Run(30);
  EXPECT_FLOAT_EQ(hall->Time(), pausedAt) << "it keeps running unheard";
  g.flicks->down = true;  // floor 1, shut, while muted
  g.Run(90);
  ASSERT_FALSE(SettingsManager::ToggleSound());
  g.Run(2);
  AudioSource* wind = ambience->SourceOf(AudioTypes::Outside);
  ASSERT_NE(wind, nullptr);
  EXPECT_TRUE(wind->IsPlaying());
  EXPECT_FLOAT_EQ(wind->GetVolume(), 1) << "the change happened while muted: nothing to fade";
  EXPECT_EQ(ambience->SourceOf(AudioTypes::Factory1), nullptr);

  g.w.SendApplicationPause(true);
  EXPECT_FALSE(wind->IsPlaying());
  g.Run(30);
  EXPECT_FALSE(wind->IsPlaying());
  g.w.SendApplicationPause(false);
  g.Run(1);
  EXPECT_TRUE(wind->IsPlaying());
}

// What a player hears with no tap: the mix of the game's device over twelve seconds, past the
// end of the eight-second loop and through a change of floor at nine. No gap (the level holds
// on the floor and through the crossfade), no click (no sample steps far out of the steps
// around it), and far below full scale.
TEST(GameSceneTest, AmbienceAsHeardLoopsWithoutAGapOrAClick) {
  FlickingGame g;
  AudioDevice& device = g.w.Service<AudioDevice>();
  ASSERT_TRUE(device.OpenLoopback(AudioClip::kSampleRate));
  constexpr int kRate = AudioClip::kSampleRate;
  std::vector<float> heard, frame(static_cast<size_t>(kRate / 60) * 2);
  for (int f = 0; f < 60 * 12; ++f) {
    if (f == 60 * 9) g.flicks->down = true;  // to the shut floor 1
    g.Run(1);
    ASSERT_TRUE(device.RenderLoopback(frame));
    for (size_t i = 0; i < frame.size(); i += 2) heard.push_back(frame[i]);
  }
  auto rms = [&](double from, double to) {
    double sum = 0;
    const size_t a = static_cast<size_t>(from * kRate), b = static_cast<size_t>(to * kRate);
    for (size_t i = a; i < b; ++i) sum += double(heard[i]) * heard[i];
    return std::sqrt(sum / (b - a));
  };
  const double hall = rms(2, 9), wind = rms(10.6, 12);  // the first loop has faded in by 2 s
  EXPECT_GT(hall, 0.002) << "nothing heard";
  EXPECT_GT(wind, 0.001) << "nothing heard";
  for (double t = 2; t < 11.9; t += 0.1) {
    const double level = rms(t, t + 0.1);
    EXPECT_GT(level, 0.5 * (t < 9 ? hall : wind)) << "a gap at " << t << " s";
    EXPECT_LT(level, 2 * hall) << "a bump at " << t << " s";
  }
  float peak = 0;
  for (float v : heard) peak = std::max(peak, std::fabs(v));
  EXPECT_LT(peak, 0.1f) << "far louder than a bed of sound";
  // Each step against the steps of the 50 ms around it.
  const size_t half = kRate / 40;
  double worst = 0, worstAt = 0;
  for (size_t at = kRate; at + half < heard.size(); at += half) {
    double sum = 0, most = 0;
    for (size_t i = at - half; i < at + half; ++i) {
      const double d = heard[i + 1] - heard[i];
      sum += d * d;
      if (i >= at - half / 2 && i < at + half / 2) most = std::max(most, std::fabs(d));
    }
    const double ratio = most / std::sqrt(sum / (2 * half));
    if (ratio > worst) worst = ratio, worstAt = double(at) / kRate;
  }
  EXPECT_LT(worst, 10) << "a click at " << worstAt << " s";
}

}  // namespace
