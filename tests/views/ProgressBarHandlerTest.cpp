/*
 * Checks that the level bar names the current and the next level and fills with the reported
 * progress. The world lives in an inner scope, so its components are destroyed before the second
 * reset of the two managers' static state.
 */
#include <gtest/gtest.h>

#include "model/economy/UserDataManager.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiFixture.h"
#include "model/EventDelegateManager.h"
#include "views/ProgressBarHandler.h"

namespace {

using namespace engine;
using namespace ZarvoGames;

TEST(ProgressBarHandlerTest, NamesTheLevelAndTheNextAndFillsWithTheProgress) {
  UserDataManager::ResetForTests();
  EventDelegateManager::ResetForTests();
  {
    ui_test::UiWorld u{270, 480};
    World& w = u.world;
    // Held until both managers exist and the handler has its fill and labels, so that it wakes
    // with everything in place.
    w.HoldActivation();
    auto* user = w.CreateGameObject("UserData")->AddComponent<UserDataManager>();
    auto* hub = w.CreateGameObject("Events")->AddComponent<EventDelegateManager>();
    RectTransform* bar = u.Box("LevelBar", nullptr, {100, 1700, 600, 60});
    auto* handler = bar->gameObject()->AddComponent<ProgressBarHandler>();
    handler->progressBarFill = u.Fill(u.Box("Fill", bar, {0, 0, 600, 60}), ui_test::kGreen);
    handler->currentLevelText = u.Box("Current", bar, {0, 0, 60, 60})->gameObject()->AddComponent<Label>();
    handler->nextLevelText = u.Box("Next", bar, {540, 0, 60, 60})->gameObject()->AddComponent<Label>();
    w.ReleaseActivation();
    user->SetCurrentLevel(2);
    u.Frame();
    EXPECT_EQ(handler->currentLevelText->GetText(), "3");  // stored from 0, shown from 1
    EXPECT_EQ(handler->nextLevelText->GetText(), "4");

    hub->OnProgressChange.Raise(0.4f);
    EXPECT_FLOAT_EQ(handler->progressBarFill->GetFillAmount(), 0.4f);

    user->SetCurrentLevel(3);  // a level-up renames both ends
    // No frame runs in between: the labels change within SetCurrentLevel, as the fill does within
    // Raise above.
    EXPECT_EQ(handler->currentLevelText->GetText(), "4");
    EXPECT_EQ(handler->nextLevelText->GetText(), "5");
  }
  UserDataManager::ResetForTests();
  EventDelegateManager::ResetForTests();
}

}  // namespace
