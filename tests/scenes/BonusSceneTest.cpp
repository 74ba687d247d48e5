// The video-paid bonuses on the real game scene: boost offers and their buttons, the flood and
// the frenzy, doubled earnings with their offer and countdown, and the flying money.
//
// Set PRESSMORA_SCENE_SHOTS to a folder to get pictures of what these tests look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "GameSceneFixture.h"
#include "common/ClockStamp.h"
#include "engine/render/Graphics.h"
#include "engine/system/BootClock.h"
#include "engine/system/WallClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "model/EventDelegateManager.h"
#include "model/bonus/BoostManager.h"
#include "model/bonus/DoubleEarningsManager.h"
#include "model/economy/MarketManager.h"
#include "model/economy/MoneyManager.h"
#include "model/economy/UserDataManager.h"
#include "simulation/Factory.h"
#include "simulation/FactoryManager.h"
#include "simulation/IdleProduct.h"
#include "simulation/BonusProductGlow.h"
#include "simulation/bonus/FrenzyModeParticleHandler.h"
#include "simulation/MachineMoving.h"
#include "support/FakeRewardedVideos.h"
#include "views/PopupManager.h"
#include "views/bonus/BoostButtonHandler.h"
#include "views/bonus/DoubleEarningsButtonHandler.h"
#include "views/bonus/DoubleEarningsCountdownHandler.h"
#include "views/bonus/FlyingMoneyButtonHandler.h"
#include "views/bonus/FlyingMoneyPlaceHandler.h"
#include "views/bonus/PopupFlyingMoneyClaimed.h"
#include "views/Zarvo.h"

using namespace engine;
using namespace ZarvoGames;
using namespace ZarvoGames::Bonus;

namespace {

// The game on the shipped data with rewarded videos the test hands out; both clocks stand
// still unless the test moves them (a real absence moves both).
struct BonusGame : scene_test::GameSceneWorld {
  explicit BonusGame(const std::function<void(KeyValueStore&)>& seed = OwnFirstProducts) : GameSceneWorld(Seeded(seed)) {
    // The first touch closes the title screen.
    Run(1);
    Tap();
    Run(1);
  }
  static std::function<void(KeyValueStore&)> Seeded(const std::function<void(KeyValueStore&)>& seed) {
    return [seed](KeyValueStore& store) {
      StopClocks();
      seed(store);
    };
  }
  static void StopClocks() {
    WallClock::Current().SetFakeFileTime(134'000'000'000'000'000);
    BootClock::Current().SetFake("boot-1", 5'000'000'000);
  }
  static void Pass(double seconds) {
    WallClock::Current().AddOffset(seconds);
    BootClock::Current().AddOffset(seconds);
  }
  void Seconds(float s) { Run(static_cast<int>(s * 60 + 0.5f)); }
  // Runs until a component of class T shows up, for at most `limit` seconds.
  template <class T>
  T* WaitFor(float limit) {
    for (int frames = static_cast<int>(limit * 60); frames > 0; --frames) {
      if (T* found = Find<T>()) return found;
      Run(1);
    }
    return Find<T>();
  }
  // No flying money: it could fall in front of what the test taps.
  void WithoutFlyingMoney() { w.FindObjectOfType<FlyingMoneyPlaceHandler>()->gameObject()->SetActive(false); }
  void Shot(const char* name) {
    if (const char* dir = std::getenv("PRESSMORA_SCENE_SHOTS")) {
      w.Service<Graphics>().RequestScreenshot(std::string(dir) + "/" + name + ".png");
      Run(1);
    }
  }
  template <class T>
  T* Find() {
    return w.FindObjectOfType<T>();
  }
  // Taps a UI element where a player would, and runs the frames of the touch.
  void TapOn(Component* c) {
    Vec2 at;
    ASSERT_TRUE(Canvas::UiScreenCenter(c->gameObject(), at));

    Tap({at.x, static_cast<float>(height) - at.y});
    Run(2);  // down, then up and the click
  }

  test_support::FakeRewardedVideos videos;
};

TEST(BonusSceneTest, ABoostIsOfferedAfterAMinuteOnlyWithAVideoAndDrainsInFifteenSeconds) {
  BonusGame g;
  g.WithoutFlyingMoney();
  g.Run(1);
  BoostManager* boosts = g.Find<BoostManager>();
  ASSERT_NE(boosts, nullptr);
  EXPECT_TRUE(boosts->IsOffering());
  // No video: the pause runs out, but no button comes.
  g.Seconds(75);
  EXPECT_EQ(g.Find<BoostButtonHandler>(), nullptr);
  const float pause = boosts->BoostAppearFrequency();
  EXPECT_GE(pause, 60);
  EXPECT_LE(pause, 69);

  g.videos.SetAvailable(true);
  g.Run(2);
  BoostButtonHandler* button = g.Find<BoostButtonHandler>();
  ASSERT_NE(button, nullptr);
  const Image* ring = button->buttonFillImage.Get();
  ASSERT_NE(ring, nullptr);
  EXPECT_NE(ring->GetSprite(), nullptr);  // dressed in its booster's sprites
  EXPECT_NE(button->buttonImage->GetSprite(), nullptr);
  g.Seconds(0.6f);
  g.Shot("boost_button");
  // Slid in to its place, pulsing around 1.35.
  const float scale = button->transform()->GetLocalScale().x;
  EXPECT_GE(scale, BoostButtonHandler::kScale - 0.01f);
  EXPECT_LE(scale, BoostButtonHandler::kScale * BoostButtonHandler::kPulseFactor + 0.01f);
  EXPECT_NEAR(button->transform()->GetLocalPosition().x, 0, 1);
  g.Seconds(6.9f);  // half of the 15 s gone
  EXPECT_NEAR(ring->GetFillAmount(), 0.5f, 0.03f);
  std::vector<bool> hidden;  // clicked flags of the buttons that went on their own
  EventDelegateManager::Instance()->OnVipBoostButtonVisibilityChange.Add(
      [&](BoosterType, bool visible, bool clicked) { if (!visible) hidden.push_back(clicked); });
  g.Seconds(7.6f);  // out of time at 15 s; gone once it has shrunk, 0.2 s later
  EXPECT_EQ(hidden, std::vector<bool>{false});
  ASSERT_EQ(g.Find<BoostButtonHandler>(), button);
  EXPECT_TRUE(button->IsHiding());
  g.Seconds(0.6f);
  EXPECT_EQ(g.Find<BoostButtonHandler>(), nullptr);

  // The next one no sooner than a minute later.
  g.Seconds(59);
  EXPECT_EQ(g.Find<BoostButtonHandler>(), nullptr);
  g.Seconds(11);
  EXPECT_NE(g.Find<BoostButtonHandler>(), nullptr);
  // Losing the video takes the button away at once.
  g.videos.SetAvailable(false);
  EXPECT_TRUE(g.Find<BoostButtonHandler>()->IsHiding());
  EXPECT_EQ(hidden.size(), 2u);
}

TEST(BonusSceneTest, ATapWithAWatchedVideoStartsTheBoostAndNoButtonComesWhileItRuns) {
  for (bool watched : {false, true}) {
    SCOPED_TRACE(watched);
    BonusGame g;
    g.WithoutFlyingMoney();
    g.videos.SetAvailable(true);
    g.Seconds(70);
    BoostButtonHandler* button = g.Find<BoostButtonHandler>();
    ASSERT_NE(button, nullptr);
    const BoosterType type = button->BoosterDetails.Type;
    g.Seconds(1);
    g.TapOn(button->boostButton.Get());
    ASSERT_EQ(g.videos.placements.size(), 1u);
    EXPECT_EQ(g.videos.placements[0], BoostManager::RewardedPlacement(type));
    EXPECT_FALSE(button->boostButton->GetInteractableSelf());
    ASSERT_TRUE(g.videos.Finish(watched));
    BoostManager* boosts = BoostManager::Instance();
    EXPECT_EQ(boosts->IsBoostActive(type), watched);
    g.Seconds(1);
    if (!watched) {
      // It stays, not interactable, until its time is up.
      ASSERT_EQ(g.Find<BoostButtonHandler>(), button);
      EXPECT_FALSE(button->IsHiding());
      continue;
    }
    EXPECT_EQ(g.Find<BoostButtonHandler>(), nullptr);  // gone as its boost began
    // 30 s of boost, then the full pause again: nothing for 60 s after it ended.
    g.Seconds(28.5f);
    EXPECT_TRUE(boosts->IsAnyBoostActive());
    EXPECT_EQ(g.Find<BoostButtonHandler>(), nullptr);
    g.Seconds(1);
    EXPECT_FALSE(boosts->IsAnyBoostActive());
    g.Seconds(59);
    EXPECT_EQ(g.Find<BoostButtonHandler>(), nullptr);
  }
}

TEST(BonusSceneTest, TheFloodSpawnsTheSpecialProductOnEveryOpenFloor) {
  BonusGame g;
  g.Seconds(1);
  BoostManager::Instance()->StartBoost(BoosterType::ZarvoFlood);
  g.Seconds(6);
  FactoryManager* floors = FactoryManager::Instance();
  ASSERT_NE(floors, nullptr);
  Factory* ground = floors->factories[0].Get();
  int special = 0, total = 0;
  for (const Ref<IdleProduct>& p : ground->SpawnedProducts)
    if (p && p->gameObject()->IsActiveInHierarchy()) {
      ++total;
      if (p->gameObject()->GetComponent<SpecialProduct>()) ++special;
    }
  EXPECT_GT(special, 1);
  EXPECT_EQ(special, total);
  g.Shot("boost_flood");
}

TEST(BonusSceneTest, TheFrenzyRunsEveryMachineWithItsEffectAndStopsWithTheBoost) {
  BonusGame g;
  g.Seconds(1);
  Factory* ground = FactoryManager::Instance()->factories[0].Get();
  FrenzyModeParticleHandler* effect = ground->frenzyParticles.Get();
  ASSERT_NE(effect, nullptr);
  ASSERT_EQ(effect->Particles().size(), 3u);
  BoostManager::Instance()->StartBoost(BoosterType::ManagerFrenzy);
  g.Seconds(1.2f);
  EXPECT_TRUE(effect->IsPlaying());
  EXPECT_TRUE(effect->IsSoundLoopRunning());
  for (const auto& ps : effect->Particles()) EXPECT_TRUE(ps->IsEmitting());
  // No operator was ever hired, yet the press strikes by itself.
  int strikes = 0;
  for (int i = 0; i < 240; ++i) {
    g.Run(1);
    if (ground->machine->IsGoingDown()) ++strikes;
  }
  EXPECT_GT(strikes, 0);
  g.Shot("boost_frenzy");
  BoostManager::Instance()->EndBoost(BoosterType::ManagerFrenzy);
  g.Seconds(1.2f);
  EXPECT_FALSE(effect->IsPlaying());
  for (const auto& ps : effect->Particles()) EXPECT_FALSE(ps->IsEmitting());
  // The sound loop ends after its next sound, at most 2 s on.
  g.Seconds(2.1f);
  EXPECT_FALSE(effect->IsSoundLoopRunning());
}

TEST(BonusSceneTest, DoubleEarningsDoubleEveryCrushAndChainFiveThenFifteenMinutes) {
  BonusGame g;
  g.videos.SetAvailable(true);
  g.Run(2);
  auto* offer = g.Find<DoubleEarningsButtonHandler>();
  auto* countdown = g.Find<DoubleEarningsCountdownHandler>();
  DoubleEarningsManager* doubling = DoubleEarningsManager::Instance();
  ASSERT_TRUE(offer && countdown && doubling);
  EXPECT_FALSE(offer->IsButtonHidden());
  EXPECT_EQ(offer->buttonText->GetText(), "GET 5 min BOOST!");
  EXPECT_FALSE(countdown->IsVisible());

  UserDataManager* user = UserDataManager::Instance();
  const double before = user->GetCurrency();
  Economy::MoneyManager::AddMoney(100, 0);
  EXPECT_DOUBLE_EQ(user->GetCurrency(), before + 100);

  g.TapOn(offer->button.Get());
  ASSERT_EQ(g.videos.placements, std::vector<std::string>{"double_earnings"});
  g.videos.Finish(true);
  g.Seconds(1);
  EXPECT_EQ(doubling->MultiplierValue, 2);
  EXPECT_TRUE(countdown->IsVisible());
  EXPECT_EQ(countdown->countdownText->GetText(), "05:00");  // the clocks stood still
  EXPECT_EQ(offer->buttonText->GetText(), "GET 15 min BOOST!");
  const double doubled = user->GetCurrency();
  Economy::MoneyManager::AddMoney(100, 0);
  EXPECT_DOUBLE_EQ(user->GetCurrency(), doubled + 200);
  g.Shot("double_earnings");

  BonusGame::Pass(170);  // 02:10 left: a second video gives 15 minutes from now
  g.Seconds(0.5f);
  EXPECT_EQ(countdown->countdownText->GetText(), "02:10");
  g.TapOn(offer->button.Get());
  g.videos.Finish(true);
  g.Seconds(0.5f);
  EXPECT_EQ(countdown->countdownText->GetText(), "15:00");
  EXPECT_TRUE(offer->IsButtonHidden());  // the chain is complete: nothing more until it ends

  BonusGame::Pass(900);
  g.Seconds(0.5f);
  EXPECT_EQ(doubling->MultiplierValue, 1);
  EXPECT_FALSE(countdown->IsVisible());
  EXPECT_EQ(doubling->ConsecutiveCounter(), 0);
  EXPECT_FALSE(offer->IsButtonHidden());
  EXPECT_EQ(offer->buttonText->GetText(), "GET 5 min BOOST!");
}

TEST(BonusSceneTest, ARestartInTheMiddleOfDoubleEarningsKeepsTheTimeLeft) {
  // The end of a period stored by a run that ended with 3 minutes left.
  const struct {
    double away;
    int multiplier;
    const char* shown;  // empty: no countdown
  } cases[] = {{60, 2, "02:00"}, {240, 1, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.away);
    BonusGame g([&](KeyValueStore& store) {
      scene_test::GameSceneWorld::OwnFirstProducts(store);
      store.SetInt(DoubleEarningsManager::ConsecutiveCounterKey, 1);
      ClockStamp::Now().Plus(180).Save(store, DoubleEarningsManager::TimestampKey);
      BonusGame::Pass(c.away);
    });
    g.Run(2);
    auto* countdown = g.Find<DoubleEarningsCountdownHandler>();
    EXPECT_EQ(DoubleEarningsManager::Instance()->MultiplierValue, c.multiplier);
    EXPECT_EQ(countdown->IsVisible(), *c.shown != 0);
    if (*c.shown) {
      EXPECT_EQ(countdown->countdownText->GetText(), c.shown);
    } else {
      EXPECT_EQ(DoubleEarningsManager::Instance()->ConsecutiveCounter(), 0);
    }
  }
}

TEST(BonusSceneTest, FlyingMoneyFallsOnScheduleAndItsPopupPaysWithThirtyPieces) {
  BonusGame g([](KeyValueStore& store) {
    scene_test::GameSceneWorld::OwnFirstProducts(store);
    store.SetString("CurrencyKey", "1000");
  });
  g.videos.SetAvailable(true);
  BoostManager::Instance()->gameObject()->SetActive(false);  // no boost button in the way
  g.Seconds(59.5f);
  EXPECT_EQ(g.Find<FlyingMoneyButtonHandler>(), nullptr);
  FlyingMoneyButtonHandler* bundle = g.WaitFor<FlyingMoneyButtonHandler>(11);
  ASSERT_NE(bundle, nullptr);
  // It swings from side to side as it falls: 200 to 399 units out on the other side each time.
  g.Seconds(6);
  EXPECT_GE(std::abs(bundle->SwingTarget()), 200);
  EXPECT_LT(std::abs(bundle->SwingTarget()), 400);
  g.Shot("flying_money");

  g.TapOn(bundle);
  ASSERT_EQ(g.videos.placements.back(), "flying_cash");
  g.videos.Finish(true);
  g.Run(20);
  auto* popup = g.Find<PopupFlyingMoneyClaimed>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(g.Find<FlyingMoneyButtonHandler>(), nullptr);
  // Revenue of the egg and the burger times 0.9 to 4.5, or the next price over 5 to 8.
  Economy::MarketManager* market = Economy::MarketManager::Instance();
  const double low = std::max(market->GetTotalProductRevenue() * 0.9, market->GetNextProductPrice() / 8);
  const double high = std::max(market->GetTotalProductRevenue() * 4.5, market->GetNextProductPrice() / 5);
  EXPECT_GE(popup->Reward(), low * 0.999);
  EXPECT_LE(popup->Reward(), high * 1.001);
  g.Shot("flying_money_claimed");

  UserDataManager* user = UserDataManager::Instance();
  const double before = user->GetCurrency();
  const double reward = popup->Reward();  // the popup is gone once closed
  std::vector<uint32_t> flows;
  user->OnCurrencyUpdateZarvoFlow.Add([&](double, Transform*, uint32_t pieces) { flows.push_back(pieces); });
  // Closed by a tap on the backdrop: paid all the same, once.
  g.Tap({20, 20});
  g.Run(1);
  g.Tap({20, 20});
  g.Run(1);
  EXPECT_NEAR(user->GetCurrency(), before + reward, 1e-6);
  EXPECT_EQ(flows, std::vector<uint32_t>{30});
  g.Run(30);
  EXPECT_EQ(g.Find<PopupFlyingMoneyClaimed>(), nullptr);
  std::vector<ZarvoFlow::Zarvo*> pieces;
  g.w.FindObjectsOfType(pieces);
  EXPECT_EQ(pieces.size(), 30u);
}

TEST(BonusSceneTest, AFlyingMoneyBundleNotTappedIsGoneAfterTwentySeconds) {
  BonusGame g;
  g.videos.SetAvailable(true);
  ASSERT_NE(g.WaitFor<FlyingMoneyButtonHandler>(71), nullptr);
  g.Seconds(19.5f);
  EXPECT_NE(g.Find<FlyingMoneyButtonHandler>(), nullptr);
  g.Seconds(1);
  EXPECT_EQ(g.Find<FlyingMoneyButtonHandler>(), nullptr);
}

}  // namespace
