/*
 * Runs a banner rectangle and its backdrop for three frames with no banner set up, then checks the
 * rectangle's height and that the backdrop image is off.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/ZarvoFramework.h"
#include "framework/ads/BannerAdUIHandler.h"
#include "framework/ads/BannerBackgroundHandler.h"

namespace {

TEST(BannerLayoutTest, TheRectangleGrowsOnceAndTheBackdropHidesWithoutABanner) {
  ZarvoGames::Framework::ZarvoFramework::ResetForTests();
  engine::World w;
  engine::RectTransform* rect = engine::RectTransform::Create(w, "Bottom");
  rect->SetSizeDelta({300, 200});
  rect->gameObject()->AddComponent<ZarvoGames::Ads::BannerAdUIHandler>();
  auto* image = rect->gameObject()->AddComponent<engine::Image>();
  rect->gameObject()->AddComponent<ZarvoGames::Ads::BannerBackgroundHandler>();
  // More than one frame, so that repeated growth would show: 200 + 110 = 310 once, but 530 if it
  // grew in all three.
  for (int i = 0; i < 3; ++i) w.Frame(1 / 60.f);
  EXPECT_EQ(rect->GetSizeDelta().x, 300);
  EXPECT_EQ(rect->GetSizeDelta().y, 310);
  EXPECT_FALSE(image->IsEnabled());
}

}  // namespace
