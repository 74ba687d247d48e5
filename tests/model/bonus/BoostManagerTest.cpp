/*
 * Tests the single boost slot and the schedule that offers boosts. The fixture listens to the
 * begin and end events on the event hub and writes them down as text, so a test can compare the
 * whole sequence at once. Time passes only through Advance, which runs frames of the world;
 * whatever happens without it happens inside the call itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/bonus/BoostManager.h"
#include "engine/core/World.h"
#include "model/EventDelegateManager.h"
#include "model/tutorial/TutorialManager.h"
#include "support/FakeRewardedVideos.h"

using namespace ZarvoGames::Bonus;

namespace {

constexpr BoosterType Flood = BoosterType::ZarvoFlood;
constexpr BoosterType Frenzy = BoosterType::ManagerFrenzy;

// A manager with a 10 s flood and a 5 s frenzy; every event is written down with what the
// slot held when it was raised.
class BoostManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    BoostManager::ResetForTests();
    ZarvoGames::EventDelegateManager::ResetForTests();
    auto* hub = w.CreateGameObject("Hub")->AddComponent<ZarvoGames::EventDelegateManager>();
    manager = w.CreateGameObject("BoostManager")->AddComponent<BoostManager>();
    // Durations are in seconds and differ, so a test can tell which of the two timers ended a
    // boost.
    manager->boosters = {{Flood, 10}, {Frenzy, 5}};
    hub->OnBoostBegin.Add([this](BoosterType t) { Note("begin", t); });
    hub->OnBoostEnd.Add([this](BoosterType t) { Note("end", t); });
  }
  void TearDown() override {
    BoostManager::ResetForTests();
    ZarvoGames::EventDelegateManager::ResetForTests();
  }

  // Asks the manager during the event, which pins the order inside it: the slot is filled before
  // begin is raised and emptied before end is raised.
  void Note(const char* what, BoosterType t) {
    std::string line = std::string(what) + (t == Flood ? " flood" : " frenzy");
    line += manager->IsBoostActive(t) ? " (active)" : " (idle)";
    events.push_back(line);
  }
  void Advance(float seconds) {
    // Adding 0.5 rounds to the nearest frame; a bare cast would lose one whenever the float
    // product falls just under a whole number. 4.9 s gives 294 frames and 0.2 s gives 12.
    for (int frames = static_cast<int>(seconds * 60 + 0.5f); frames > 0; --frames) w.Frame(1 / 60.f);
  }

  engine::World w;
  BoostManager* manager = nullptr;
  std::vector<std::string> events;
};

using Events = std::vector<std::string>;

TEST_F(BoostManagerTest, BoostRunsItsDurationThenEmptiesTheSlot) {
  manager->StartBoost(Frenzy);
  EXPECT_EQ(events, Events{"begin frenzy (active)"});
  EXPECT_TRUE(manager->IsBoostActive(Frenzy));
  EXPECT_FALSE(manager->IsBoostActive(Flood));

  Advance(4.9f);
  EXPECT_TRUE(manager->IsBoostActive(Frenzy));
  // 294 and 12 frames make 306, just past the 300 that 5 s take.
  Advance(0.2f);
  EXPECT_FALSE(manager->IsBoostActive(Frenzy));
  EXPECT_FALSE(manager->ActiveBooster().has_value());
  EXPECT_EQ(events, (Events{"begin frenzy (active)", "end frenzy (idle)"}));
}

TEST_F(BoostManagerTest, NewBoostReplacesTheRunningOneAndKeepsItsFullDuration) {
  manager->StartBoost(Flood);
  Advance(3);
  manager->StartBoost(Frenzy);
  EXPECT_TRUE(manager->IsBoostActive(Frenzy));
  EXPECT_FALSE(manager->IsBoostActive(Flood));
  // The old boost ends before the new one begins, so listeners do not see two boosts running at
  // once.
  EXPECT_EQ(events, (Events{"begin flood (active)", "end flood (idle)", "begin frenzy (active)"}));

  // The flood's timer is gone: the frenzy ends at its own 5 s and nothing fires at 10 s.
  Advance(4.9f);
  EXPECT_TRUE(manager->IsBoostActive(Frenzy));
  // Now 7.9 s after the frenzy began and 10.9 s after the flood did, past both timers.
  Advance(3);
  EXPECT_EQ(events.back(), "end frenzy (idle)");
  EXPECT_EQ(events.size(), 4u);

  // The same kind again restarts its time instead of ending with the first timer.
  events.clear();
  manager->StartBoost(Flood);
  Advance(8);
  manager->StartBoost(Flood);
  // 17.5 s after the first start, well past the 10 s at which its timer would have fired.
  Advance(9.5f);
  EXPECT_TRUE(manager->IsBoostActive(Flood));
  Advance(1);
  EXPECT_FALSE(manager->IsBoostActive(Flood));
  EXPECT_EQ(events, (Events{"begin flood (active)", "end flood (idle)", "begin flood (active)", "end flood (idle)"}));
}

TEST_F(BoostManagerTest, KindWithoutConfigurationBeginsThenEndsAtOnce) {
  manager->boosters = {{Frenzy, 5}};
  manager->StartBoost(Flood);
  // Both events come from within StartBoost, as no frame has run. A listener that reacts to begin
  // still gets its matching end.
  EXPECT_EQ(events, (Events{"begin flood (active)", "end flood (idle)"}));
  EXPECT_FALSE(manager->ActiveBooster().has_value());
}

TEST_F(BoostManagerTest, EndBoostEndsOnlyTheKindInTheSlot) {
  manager->StartBoost(Flood);
  // Ending a kind that is not in the slot changes nothing and raises no event.
  manager->EndBoost(Frenzy);
  EXPECT_TRUE(manager->IsBoostActive(Flood));
  EXPECT_EQ(events.size(), 1u);

  manager->EndBoost(Flood);  // early end: its timer must not fire later
  EXPECT_FALSE(manager->IsBoostActive(Flood));
  Advance(11);
  EXPECT_EQ(events, (Events{"begin flood (active)", "end flood (idle)"}));
}

TEST_F(BoostManagerTest, DisablingTheManagerEndsTheBoostItCanNoLongerTime) {
  manager->StartBoost(Flood);
  manager->gameObject()->SetActive(false);
  // The boost ends during SetActive itself, without waiting for a frame.
  EXPECT_FALSE(manager->IsBoostActive(Flood));
  EXPECT_EQ(events, (Events{"begin flood (active)", "end flood (idle)"}));
}

}  // namespace

namespace {

// Offers on a short schedule: each kind comes about as often as the other, and only while a
// video is ready and no tutorial runs.
TEST_F(BoostManagerTest, OffersDrawEachKindAlikeAndWaitForAVideoAndTheTutorial) {
  test_support::FakeRewardedVideos videos;
  manager->boostAppearFrequencyMin = 1;
  manager->boostAppearFrequencyMax = 3;
  manager->boostButtonDuration = 1;
  std::vector<BoosterType> offered;
  BoostManager::OnVipBoostButtonEnable.Add([&](const Booster& b) { offered.push_back(b.Type); });
  ZarvoGames::Tutorial::TutorialManager::SetCurrentTutorialStep(ZarvoGames::Tutorial::TutorialStep::Welcome);
  manager->SetRemoteConfigValues();
  videos.SetAvailable(true);
  // With offers set 1 to 3 s apart, 20 s would bring several if the tutorial did not hold them
  // back.
  Advance(20);
  EXPECT_TRUE(offered.empty());  // the tutorial runs
  ZarvoGames::Tutorial::TutorialManager::SetCurrentTutorialStep(ZarvoGames::Tutorial::TutorialStep::Finished);
  videos.SetAvailable(false);
  Advance(20);
  EXPECT_TRUE(offered.empty());  // no video
  videos.SetAvailable(true);
  Advance(400);
  const auto floods = std::count(offered.begin(), offered.end(), Flood);
  // More than 100 offers in 400 s means less than 4 s between them on average.
  EXPECT_GT(offered.size(), 100u);
  // The bounds are wide because the draw is random: of 120 offers, 41 to 79 may be floods, while a
  // fair draw strays about 5.5 from 60.
  EXPECT_GT(floods, static_cast<long>(offered.size()) / 3);
  EXPECT_LT(floods, static_cast<long>(offered.size()) * 2 / 3);
}

}  // namespace
