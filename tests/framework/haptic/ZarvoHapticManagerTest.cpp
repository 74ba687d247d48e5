/*
 * Follows haptic requests from the static manager to a device that records the patterns, and the
 * on/off switch to its place in the store. The manager is a service of the current world, so a new
 * world starts with a switch not yet read. The later tests put the two users of the manager on
 * top: a settings button that flips the switch and a scroll list that ticks as its content moves.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "engine/tween/Animator.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "framework/haptic/HapticHandler.h"
#include "framework/haptic/ScrollHapticController.h"
#include "framework/haptic/ZarvoHapticManager.h"

using namespace engine;
using namespace ZarvoGames::Haptic;

namespace {

// Writes into a vector owned by the fixture, because the device itself is handed over to the
// manager and the test keeps no pointer to it.
class FakeDevice : public HapticDevice {
 public:
  explicit FakeDevice(std::vector<HapticPattern>& played) : played_(played) {}
  bool IsSupported() override { return true; }
  void Play(const HapticPattern& p) override { played_.push_back(p); }

 private:
  std::vector<HapticPattern>& played_;
};

class HapticTest : public ::testing::Test {
 protected:
  void SetUp() override { w.Service<ZarvoHapticManager>().SetDevice(std::make_unique<FakeDevice>(played)); }
  // -1 means that nothing is stored, which keeps it apart from 0 for off and 1 for on. The stored
  // value is the opposite of IsDisabled.
  int Stored() { return w.Service<KeyValueStore>().GetInt(ZarvoHapticManager::StoreKey, -1); }
  World w;
  std::vector<HapticPattern> played;
};

TEST_F(HapticTest, FreshInstallIsOnAndTheSwitchStoresTheOnState) {
  EXPECT_FALSE(ZarvoHapticManager::IsDisabled());
  ZarvoHapticManager::Haptic(HapticTypes::LightImpact);
  ASSERT_EQ(played.size(), 1u);
  EXPECT_EQ(played[0].amplitude, 40);
  EXPECT_EQ(played[0].milliseconds, 20u);

  ZarvoHapticManager::SetIsDisabled(true);
  EXPECT_EQ(Stored(), 0);
  // Tries the types from 0 up to and including None; while the switch is off, none may reach the
  // device.
  for (int t = 0; t <= static_cast<int>(HapticTypes::None); ++t) ZarvoHapticManager::Haptic(static_cast<HapticTypes>(t));
  EXPECT_EQ(played.size(), 1u);

  ZarvoHapticManager::SetIsDisabled(false);
  EXPECT_EQ(Stored(), 1);
  ZarvoHapticManager::Haptic(HapticTypes::HeavyImpact, /*defaultToRegularVibrate=*/true);
  EXPECT_EQ(played.size(), 1u);  // a plain vibration was asked for: nothing here
  ZarvoHapticManager::Haptic(HapticTypes::HeavyImpact);
  EXPECT_EQ(played.size(), 2u);
}

TEST_F(HapticTest, TheSwitchIsReadFromTheStoreOncePerRun) {
  KeyValueStore& store = w.Service<KeyValueStore>();
  // Written before the manager's first read. That read keeps its answer, so the later change to 1
  // goes unnoticed.
  store.SetInt(ZarvoHapticManager::StoreKey, 0);
  EXPECT_TRUE(ZarvoHapticManager::IsDisabled());
  store.SetInt(ZarvoHapticManager::StoreKey, 1);  // written by other means: not seen
  EXPECT_TRUE(ZarvoHapticManager::IsDisabled());
  ZarvoHapticManager::Haptic(HapticTypes::Selection);
  EXPECT_TRUE(played.empty());
}

// A plain TEST, because the HapticTest fixture would create a world. Without one the switch reads
// as disabled and haptics as unsupported, so callers need no check of their own.
TEST(HapticNoWorldTest, RequestsWithoutAWorldDoNothing) {
  ASSERT_EQ(World::CurrentOrNull(), nullptr);
  ZarvoHapticManager::Haptic(HapticTypes::Success);
  EXPECT_TRUE(ZarvoHapticManager::IsDisabled());
  EXPECT_FALSE(ZarvoHapticManager::HapticsSupported());
}

TEST_F(HapticTest, HandlerShowsAndFlipsTheSwitch) {
  GameObject* button = w.CreateGameObject("HapticButton");
  auto* anim = button->AddComponent<Animator>();
  auto* handler = w.CreateGameObject("Settings")->AddComponent<HapticHandler>();
  handler->hapticButton = button;
  std::vector<float> clicks;
  handler->playClickSound = [&](float pitch) { clicks.push_back(pitch); };
  // Lets the handler run once with its button set, after which the animator shows the stored state
  // without a tap.
  w.Frame(1 / 60.f);
  EXPECT_TRUE(anim->GetBool(HapticHandler::IsActiveParameter));

  handler->OnHapticTouchTap();
  EXPECT_TRUE(ZarvoHapticManager::IsDisabled());
  EXPECT_FALSE(anim->GetBool(HapticHandler::IsActiveParameter));
  EXPECT_EQ(Stored(), 0);
  handler->OnHapticTouchTap();
  EXPECT_FALSE(ZarvoHapticManager::IsDisabled());
  EXPECT_TRUE(anim->GetBool(HapticHandler::IsActiveParameter));
  EXPECT_EQ(clicks, (std::vector<float>{3.0f, 3.0f}));
}

TEST_F(HapticTest, ScrollTicksEachTimeTheContentMovesPastTheSensitivity) {
  GameObject* view = w.CreateGameObject("List");
  view->AddComponent<RectTransform>();
  auto* scroll = view->AddComponent<ScrollRect>();
  GameObject* contentGo = w.CreateGameObject("Content", view->transform());
  auto* content = contentGo->AddComponent<RectTransform>();
  scroll->SetContent(content);
  auto* ticks = view->AddComponent<ScrollHapticController>();
  ticks->scrollRect = scroll;
  w.Frame(1 / 60.f);

  struct Step {
    float x;
    bool tick;
  };
  // Measured from the last tick, not from the last position. Starting at 0, a move of exactly 10
  // does not tick but 10.5 does; from -10.5, -15 is 4.5 away and -21 is 10.5 away; the way back
  // from -21 to -10 is 11 and ticks too, so direction does not matter.
  const Step steps[] = {{-8, false}, {-10, false}, {-10.5f, true}, {-15, false}, {-21, true}, {-10, true}};
  size_t expected = 0;
  for (const Step& s : steps) {
    content->SetAnchoredPosition({s.x, 0});
    // Raised by hand, as there is no drag here. The value passed stays the same, so the ticks must
    // come from the content's position.
    scroll->OnValueChanged().Raise({0, 0});
    expected += s.tick ? 1 : 0;
    EXPECT_EQ(played.size(), expected) << "at x " << s.x;
  }
  EXPECT_EQ(ticks->lastHapticTriggeredPos.x, -10.0f);
}

}  // namespace
