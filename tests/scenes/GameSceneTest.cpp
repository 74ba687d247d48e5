// The factory scene end to end: it builds from the shipped data, products ride the belt,
// a tap strokes the press, and crushed products pay money and 0.3 times as much experience.
#include "GameSceneFixture.h"
#include "economy/UserDataManager.h"
#include "game/Factory.h"
#include "game/FactoryManager.h"
#include "game/machines/MachineMoving.h"

using namespace engine;
using namespace ZarvoGames;

namespace {

using Game = scene_test::GameSceneWorld;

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

}  // namespace
