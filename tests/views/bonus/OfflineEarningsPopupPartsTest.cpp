// The offline popup's pieces that need no scene: the bar's fills and positions along it, and
// the labels of a video's loading time.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "views/bonus/OfflineEarningsProgressBarHandler.h"
#include "views/bonus/PopupOfflineEarnings.h"

using namespace engine;
using ZarvoGames::Bonus::OfflineEarningsProgressBarHandler;
using ZarvoGames::Bonus::PopupOfflineEarnings;

namespace {

// Positions come from the two edges alone, so they can be asked for before the bar images are
// attached.
TEST(OfflineEarningsProgressBar, PlacesAlongTheBarBetweenItsEdgesAndShowsAnOverfullBonusFull) {
  World w;
  GameObject* bar = w.CreateGameObject("Bar");
  auto* handler = bar->AddComponent<OfflineEarningsProgressBarHandler>();
  GameObject* left = w.CreateGameObject("Left", bar->transform());
  GameObject* right = w.CreateGameObject("Right", bar->transform());
  handler->leftEdge = left->AddComponent<RectTransform>();
  handler->rightEdge = right->AddComponent<RectTransform>();
  // The edges are 640 apart and not centred on zero, so a quarter of the way is -300 + 0.25 * 640
  // = -140. Amounts of 2 and -1 are held at the right and left edge.
  left->transform()->SetLocalPosition({-300, 5, 0});
  right->transform()->SetLocalPosition({340, 5, 0});
  const struct {
    float amount, x;
  } cases[] = {{0, -300}, {0.25f, -140}, {1, 340}, {2, 340}, {-1, -300}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(handler->GetPositionOnProgressBar(c.amount), c.x) << c.amount;

  handler->earningsBar = w.CreateGameObject("Earnings", bar->transform())->AddComponent<Image>();
  handler->bonusBar = w.CreateGameObject("Bonus", bar->transform())->AddComponent<Image>();
  // The handler still reports the bonus as given, 2.0, while the image's fill stops at 1.
  handler->Init(0.2f, 2.0f);
  EXPECT_FLOAT_EQ(handler->EarningsFillAmount(), 0.2f);
  EXPECT_FLOAT_EQ(handler->BonusFillAmount(), 2.0f);
  EXPECT_FLOAT_EQ(handler->earningsBar->GetFillAmount(), 0.2f);
  EXPECT_FLOAT_EQ(handler->bonusBar->GetFillAmount(), 1.0f);
}

TEST(OfflineEarningsPopup, LabelsAVideosLoadingTimeByHalfSecondsToFourThenBySeconds) {
  const struct {
    float seconds;
    const char* label;
  } cases[] = {{0, "0-0.5"},   {0.49f, "0-0.5"}, {0.5f, "0.5-1"}, {0.7f, "0.5-1"}, {3.9f, "3.5-4"}, {4, "4-5"},
               {4.5f, "4-5"},  {5, "5-6"},       {6.2f, "6-7"},   {8.99f, "8-9"},  {9, "9+"},      {120, "9+"},
               {-1, "0-0.5"}};
  for (const auto& c : cases) EXPECT_EQ(PopupOfflineEarnings::LoadTimeBucket(c.seconds), c.label) << c.seconds;
}

}  // namespace
