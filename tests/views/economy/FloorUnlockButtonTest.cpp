// The unlock button's looks as level and money change, and the unlock it pays for.
#include "views/economy/FloorStackFixture.h"
#include "views/economy/FactoryUnlockButton.h"
#include "engine/ui/Button.h"

namespace floor_stack {
namespace {

// Plain pointers to objects that live in the stack's world, so they are good only as long as that
// world.
struct UnlockButtonParts {
  FactoryUnlockButton* unlock;
  Button* button;
  Label* price;
  Label* reach;
};

// The price sits under the button but the level text sits beside it on the canvas, so hiding the
// button does not hide the text that takes its place.
UnlockButtonParts MakeUnlockButton(World& w, Factory* floor) {
  RectTransform* canvas = RectTransform::Create(w, "UnlockCanvas" + std::to_string(floor->FloorNumber));
  RectTransform* buttonRect = RectTransform::Create(w, "UnlockButton", canvas);
  auto* button = buttonRect->gameObject()->AddComponent<Button>();
  auto* price = RectTransform::Create(w, "Price", buttonRect)->gameObject()->AddComponent<Label>();
  auto* reach = RectTransform::Create(w, "ReachLevel", canvas)->gameObject()->AddComponent<Label>();
  auto* unlock = canvas->gameObject()->AddComponent<FactoryUnlockButton>();
  unlock->factory = floor;
  unlock->unlockButton = button;
  unlock->unlockButtonText = price;
  unlock->reachLevelText = reach;
  // The lambda holds a bare pointer to unlock, so the component's life is passed along with it.
  button->OnClick().Add([unlock] { unlock->OnUnlockButtonClick(); }, unlock->GetLife());
  return {unlock, button, price, reach};
}

class FloorUnlockButtonTest : public ::testing::Test {
 protected:
  // Floor 0 gets no button, so floor f's parts are at index f - 1. Level and money are set before
  // the buttons exist, which makes their first look come from stored values. Call it once per
  // test, as parts is only added to.
  void Build(int storedLevel, double money) {
    stack.Build({{0, 0}, {3, 1500}, {6, 5000}, {9, 20000}});
    stack.user->SetCurrentLevel(storedLevel);
    stack.user->SetCurrencyValue(money);
    for (int f = 1; f < 4; ++f) parts.push_back(MakeUnlockButton(stack.w, stack.factories[f]));
    stack.Step();
  }
  // The look of floor f's button: the text shown, and whether it can be pressed.
  std::string Shown(int f) const {
    // Exactly one of the button and the level text is active at a time, and this is checked
    // whenever a look is read.
    const UnlockButtonParts& p = parts[f - 1];
    EXPECT_NE(p.button->gameObject()->IsActiveSelf(), p.reach->gameObject()->IsActiveSelf());
    return p.button->gameObject()->IsActiveSelf() ? p.price->GetText() : p.reach->GetText();
  }
  bool Pressable(int f) const {
    const UnlockButtonParts& p = parts[f - 1];
    // A hidden button counts as not pressable whatever its interactable flag says.
    return p.button->gameObject()->IsActiveSelf() && p.button->IsInteractable();
  }

  FloorStack stack;
  std::vector<UnlockButtonParts> parts;
};

TEST_F(FloorUnlockButtonTest, ShowsTheLevelFirstThenThePriceThenLetsThePlayerPay) {
  Build(2, 0);
  // Stored levels 3, 6 and 9, named as the bar will read them when they open.
  EXPECT_EQ(Shown(1), "Reach Level 4 to unlock \n Hammer Machine");
  EXPECT_EQ(Shown(2), "Reach Level 7 to unlock \n Twin Press");
  EXPECT_EQ(Shown(3), "Reach Level 10 to unlock \n Machine");

  struct Step {
    int level;
    double money;
    const char* floor1;
    bool pressable;
  };
  // All rows act on the same button, so their order matters. Level 3 swaps the level text for the
  // price, then the money goes from below 1500 to exactly enough and back to one short, which must
  // lock the button again.
  const Step steps[] = {
      {2, 5000, "Reach Level 4 to unlock \n Hammer Machine", false},  // money alone is not enough
      {3, 1000, "$1.50k", false},
      {3, 1500, "$1.50k", true},
      {3, 1499, "$1.50k", false},
  };
  for (const Step& s : steps) {
    stack.user->SetCurrentLevel(s.level);
    stack.user->SetCurrencyValue(s.money);
    EXPECT_EQ(Shown(1), s.floor1) << s.level << " " << s.money;
    EXPECT_EQ(Pressable(1), s.pressable) << s.level << " " << s.money;
  }
  // Floor 2 waits for stored level 6, so reaching 3 and the changes of money leave its text alone.
  EXPECT_EQ(Shown(2), "Reach Level 7 to unlock \n Twin Press");
}

TEST_F(FloorUnlockButtonTest, ThePressPaysOnceAndOpensTheFloor) {
  Build(3, 4000);
  std::vector<std::pair<double, bool>> shown;
  // Added after Build so that the starting money is not recorded. The two presses must leave a
  // single change of -1500, taking 4000 to 2500.
  stack.user->OnVisibleCurrencyUpdate.Add([&](double delta, bool instant) { shown.emplace_back(delta, instant); });
  ASSERT_TRUE(Pressable(1));
  parts[0].button->Press();
  parts[0].button->Press();  // while the canvas still fades
  EXPECT_EQ(stack.user->GetCurrency(), 2500);
  EXPECT_EQ(shown, (std::vector<std::pair<double, bool>>{{-1500, false}}));
  EXPECT_EQ(stack.user->GetUnlockedFactories(), 1);
  EXPECT_TRUE(stack.factories[1]->IsFactoryUnlocked());
  EXPECT_FALSE(Pressable(1));
}

}  // namespace
}  // namespace floor_stack
