/*
 * Builds a market scene with an operator icon wired up by hand and checks which frame, picture and
 * level text it shows as operators are hired, floors change and the tutorial moves on. A test
 * first sets stored levels or the tutorial step, then calls Build, which brings the icon into
 * being through BuildMore, and only then drives upgrades, currency and floor moves. Showing and
 * Badge reduce the visible state to plain values, so one comparison covers frame, picture and
 * level together. The two parameterised fixtures vary what is already stored when the scene
 * starts.
 */
#include <gtest/gtest.h>

#include "MarketFixture.h"
#include "economy/OperatorIconHandler.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/CanvasGroup.h"

namespace market_test {
namespace {

class OperatorIconTest : public MachineMarketTest {
 protected:
  // Sprites are compared by address only.
  Sprite disabledFrame, hiredFrame, floorPictures[2];

  // The base's objects are made first and the icon is added to them. The handler pointer stays
  // null until this has run, so no test may touch it before Build.
  void BuildMore() override {
    MachineMarketTest::BuildMore();
    GameObject* root = RectTransform::Create(w, "OperatorIcon")->gameObject();
    handler = root->AddComponent<OperatorIconHandler>();
    handler->operatorDisableSprite = &disabledFrame;
    handler->operatorBackgroundSprite = &hiredFrame;
    // One picture per floor, in floor order: the tests expect floor 0's operator to show the first
    // entry.
    handler->operatorFactoryImages = {&floorPictures[0], &floorPictures[1]};
    handler->operatorIcon = root->AddComponent<Image>();
    handler->operatorImage =
        RectTransform::Create(w, "Picture", root->transform())->gameObject()->AddComponent<Image>();
    handler->levelText = RectTransform::Create(w, "Level", root->transform())->gameObject()->AddComponent<Label>();
    // Beside the icon, as the scene has them, so they do not turn with its flip.
    handler->upgradeParticle = w.CreateGameObject("Sparkles")->AddComponent<ParticleSystem>();
    GameObject* badge = w.CreateGameObject("Badge", root->transform());
    handler->notification = badge->AddComponent<NotificationIcon>();
    handler->group = root->AddComponent<CanvasGroup>();
  }

  // What the icon shows: the frame, the picture (null when hidden) and the level (empty when hidden).
  struct Shown {
    const Sprite* frame;
    const Sprite* picture;
    std::string level;
    bool operator==(const Shown&) const = default;
  };
  // Reads each object's own active flag, not that of its parents, so picture and level can be
  // compared even while the icon as a whole is hidden.
  Shown Showing() const {
    Image* picture = handler->operatorImage.Get();
    Label* level = handler->levelText.Get();
    return {handler->operatorIcon->GetSprite(), picture->gameObject()->IsActiveSelf() ? picture->GetSprite() : nullptr,
            level->gameObject()->IsActiveSelf() ? level->GetText() : std::string()};
  }
  bool Badge() const { return handler->notification->IsShown(); }

  OperatorIconHandler* handler = nullptr;
};

// The stored level of floor 0's operator at start: none hired, or hired.
class OperatorIconStartTest : public OperatorIconTest, public ::testing::WithParamInterface<int> {};

TEST_P(OperatorIconStartTest, TheIconShowsOnlyAHiredOperatorAndDoesNotSparkle) {
  const int level = GetParam();
  // Written before Build, so the icon finds the level already stored and must treat it as a start,
  // not as a hire.
  machines[0][1].level = level;
  Build();
  EXPECT_EQ(handler->IsShown(), level > 0);
  // Visibility and touch blocking go together: at level 0 the hidden icon must let touches
  // through.
  EXPECT_EQ(handler->group->BlocksRaycasts(), level > 0);
  EXPECT_FALSE(handler->upgradeParticle->IsPlaying());
}

INSTANTIATE_TEST_SUITE_P(Levels, OperatorIconStartTest, ::testing::Values(0, 1));

TEST_F(OperatorIconTest, ShowsTheShownFloorsOperatorAndSparklesWhenOneIsHired) {
  Build();
  EXPECT_EQ(Showing(), (Shown{&disabledFrame, nullptr, ""}));
  EXPECT_FALSE(handler->IsShown());
  for (int level : {1, 4}) {
    // Sets the level directly and then asks for both updates by hand. The text is one above the
    // stored level: 1 reads L2 and 4 reads L5.
    Upgrade(0, 1).SetCurrentLevel(level);
    handler->UpdateSprite(0);
    handler->UpdateText(0);
    EXPECT_EQ(Showing(), (Shown{&hiredFrame, &floorPictures[0], "L" + std::to_string(level + 1)}));
  }

  Upgrade(0, 1).SetCurrentLevel(0);
  handler->UpdateSprite(0);
  handler->UpdateText(0);
  // Clears whatever the updates above may have started, so sparkles found at the end can only come
  // from the hire below.
  handler->upgradeParticle->Stop(true, StopBehavior::StopEmittingAndClear);
  ShowOperatorsTab();
  // Exactly the price of a first hire: the badge cases below treat 110 as too little and 111 as
  // enough.
  user->SetCurrencyValue(111);
  EXPECT_FALSE(handler->IsShown());
  Parts(MachineRow(1)).button->Press();  // hires floor 0's operator
  // Neither UpdateSprite nor UpdateText is called after the press, so the purchase itself has to
  // refresh the icon.
  EXPECT_EQ(Showing(), (Shown{&hiredFrame, &floorPictures[0], "L2"}));
  EXPECT_TRUE(handler->IsShown());
  EXPECT_TRUE(handler->upgradeParticle->IsPlaying());
}

TEST_F(OperatorIconTest, TheBadgeShowsAnAffordableNextOperatorLevelOfAnOpenShownFloor) {
  Build();
  struct Case {
    int floor;
    int unlocked;  // the highest unlocked floor
    int level;
    double money;
    bool badge;
  };
  // The money values sit on both sides of each price: 110 and 111 for a next level from 0, 121 and
  // 122 from 1. With 1e9 money is no obstacle, so only the last level or the lock can hold the
  // badge back.
  const Case cases[] = {
      {0, 0, 0, 110, false}, {0, 0, 0, 111, true},  {0, 0, 1, 121, false}, {0, 0, 1, 122, true},
      {0, 0, 9, 1e9, false},  // no level beyond the last
      {1, 0, 0, 1e9, false},  // locked floor
      {1, 1, 0, 1e9, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "floor " << c.floor << " level " << c.level << " money " << c.money);
    // One scene serves all rows, so every row sets all four inputs again. The handler is never
    // told to refresh; the badge has to follow these changes by itself.
    floors->SetTargetFloor(c.floor);
    user->SetUnlockedFactories(c.unlocked);
    Upgrade(c.floor, 1).SetCurrentLevel(c.level);
    user->SetCurrencyValue(c.money);
    EXPECT_EQ(Badge(), c.badge);
  }
}

TEST_F(OperatorIconTest, AFlipCutShortByAnotherEndsAtRestShowingTheLastFloor) {
  Build();
  user->SetUnlockedFactories(1);
  Upgrade(0, 1).SetCurrentLevel(1);
  // Puts floor 0's hired operator on the icon first, so the move to floor 1 has something to
  // replace.
  handler->UpdateOperator();
  MoveTo(1);
  Step(20);  // past edge-on: floor 1 has no operator
  ASSERT_TRUE(handler->IsFlipping());
  EXPECT_EQ(Showing(), (Shown{&disabledFrame, nullptr, ""}));
  EXPECT_FALSE(handler->IsShown());  // turns back out of sight

  MoveTo(0);
  // The cap of 40 frames ends the loop if a flip never finishes; the frame count check below then
  // fails instead of the test hanging.
  bool edgeOn = false;
  int frames = 0;
  while (frames < 40 && handler->IsFlipping()) {
    Step();
    ++frames;
    // Compared exactly, so some frame has to land on the edge-on pose itself, 90 degrees at scale
    // 1.2, and not step over it.
    if (Angle(handler) == 90 && Scale(handler) == 1.2f) edgeOn = true;
  }
  EXPECT_TRUE(edgeOn);
  // At 60 frames a second two quarter seconds are 30 frames, which leaves two to spare.
  EXPECT_LE(frames, 32);  // two quarter seconds
  EXPECT_EQ(Angle(handler), 0);
  EXPECT_EQ(Scale(handler), 1);
  EXPECT_EQ(Showing(), (Shown{&hiredFrame, &floorPictures[0], "L2"}));
  EXPECT_TRUE(handler->IsShown());
}

class OperatorIconTutorialTest : public OperatorIconTest,
                                 public ::testing::WithParamInterface<Tutorial::TutorialStep> {};

TEST_P(OperatorIconTutorialTest, TheIconAppearsOnceTheFirstOperatorIsHired) {
  using Tutorial::TutorialStep;
  const TutorialStep step = GetParam();
  Tutorial::TutorialManager::SetCurrentTutorialStep(step);
  Build();
  // HireOperator itself still waits, as the comparison includes it. Finished is ruled out first,
  // so it never counts as waiting, whatever its place in the enum.
  const bool waits = step != TutorialStep::Finished && step <= TutorialStep::HireOperator;
  EXPECT_EQ(handler->gameObject()->IsActiveSelf(), !waits);
  EXPECT_FALSE(handler->upgradeParticle->IsPlaying());  // no sparkles for a start, hidden or not
  auto* tutorial = Tutorial::TutorialManager::Instance();
  // The end of a different step must change nothing, whether the icon is waiting or already there.
  tutorial->OnTutorialEnd.Raise(TutorialStep::CrushItem);
  EXPECT_EQ(handler->gameObject()->IsActiveSelf(), !waits);
  tutorial->OnTutorialEnd.Raise(TutorialStep::HireOperator);
  EXPECT_TRUE(handler->gameObject()->IsActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Steps, OperatorIconTutorialTest,
                         ::testing::Values(Tutorial::TutorialStep::UnlockItem, Tutorial::TutorialStep::HireOperator,
                                           Tutorial::TutorialStep::UpperFloors, Tutorial::TutorialStep::Finished));

}  // namespace
}  // namespace market_test
