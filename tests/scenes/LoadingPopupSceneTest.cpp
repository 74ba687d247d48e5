#include <gtest/gtest.h>

#include <functional>

#include "GameSceneFixture.h"
#include "simulation/GameManager.h"
#include "views/LoadingPopupHandler.h"
#include "views/PopupLoading.h"
#include "views/PopupManager.h"

using namespace engine;
using namespace ZarvoGames;
using namespace ZarvoGames::Popup;

namespace {

struct LoadingGame : scene_test::GameSceneWorld {
  LoadingGame() { Run(2); }
  GameManager& Manager() { return *GameManager::Instance(); }
  int Open() {
    int n = 0;
    for (const auto& p : PopupManager::Instance()->ActivePopups()) n += dynamic_cast<PopupLoading*>(p.Get()) ? 1 : 0;
    return n;
  }
  PopupLoading* Held() { return Manager().gameObject()->GetComponent<LoadingPopupHandler>()->Current(); }
};

TEST(PopupLoadingTest, TheGameManagersLoadingPopupIsOneAtATimeAndGoesWhenHidden) {
  LoadingGame g;
  g.Manager().HideLoadingPopup();  // none open: nothing happens
  g.Manager().ShowLoadingPopup();
  g.Manager().ShowLoadingPopup();
  g.Run(2);
  EXPECT_EQ(g.Open(), 1);
  // It stays: a tap beside it does not end a wait, nor does time without a timeout.
  g.Tap({10, 10});
  g.Run(600);
  EXPECT_EQ(g.Open(), 1);
  g.Manager().HideLoadingPopup();
  g.Run(1);
  EXPECT_EQ(g.Open(), 0);
  EXPECT_EQ(g.Held(), nullptr);
}

TEST(PopupLoadingTest, ATimeoutClosesItThatLongAfterItsOpeningAndThenANewOneCanShow) {
  LoadingGame g;
  g.Manager().ShowLoadingPopup();
  g.Held()->SetTimeout(10);
  g.Run(60 * 10);  // the opening takes 0.25 s: still open at 10 s
  EXPECT_EQ(g.Open(), 1);
  g.Run(20);
  EXPECT_EQ(g.Open(), 0);
  g.Manager().ShowLoadingPopup();  // the one that timed out counts as gone
  g.Run(2);
  EXPECT_EQ(g.Open(), 1);
}

}  // namespace
