/*
 * Builds small scenes of buttons and toggles, moves a simulated finger over them and checks which
 * component reacts. The button tests share one log: a click handler appends its button's name, and
 * each check empties the log, so an expected list covers only the clicks since the check before.
 * Siblings draw in the order they are made, so the order of creation decides which target lies on
 * top. A scene needs a Frame after it is built before it can be touched or its pixels read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace ui_test {
namespace {

class EventSystemTest : public ::testing::Test {
 protected:
  // Half an output pixel per canvas unit, so the canvas is 1080 x 1920. Rects and touch points
  // below are in canvas units, not pixels.
  UiWorld ui{540, 960};
  std::vector<std::string> clicks;

  // The rect is relative to the parent's lower left corner. The handler keeps the name pointer,
  // not a copy of the text, so pass a string literal or something else that outlives the button.
  Button* MakeButton(const char* name, RectTransform* parent, Rect r) {
    RectTransform* rt = ui.Box(name, parent, r);
    ui.Fill(rt, kWhite);
    auto* b = rt->gameObject()->AddComponent<Button>();
    b->OnClick().Add([this, name] { clicks.push_back(name); });
    return b;
  }
  std::vector<std::string> TakeClicks() { return std::exchange(clicks, {}); }
  using Names = std::vector<std::string>;
};

TEST_F(EventSystemTest, TopmostTargetUnderTheFingerTakesTheClick) {
  Button* a = MakeButton("A", nullptr, {100, 100, 300, 300});
  MakeButton("B", nullptr, {300, 300, 300, 300});  // later sibling: drawn over A
  // An icon inside A: not a button itself, so its touch bubbles up to A.
  ui.Fill(ui.Box("Icon", a->gameObject()->GetComponent<RectTransform>(), {10, 10, 50, 50}), kRed);
  // A label-like graphic that is not a touch target does not block B.
  ui.Fill(ui.Box("Caption", nullptr, {450, 450, 100, 100}), kRed)->SetRaycastTarget(false);
  // A transparent blocker still blocks; an inactive one does not.
  ui.Fill(ui.Box("Glass", nullptr, {700, 100, 300, 300}), Color::Clear());
  Button* under = MakeButton("Under", nullptr, {700, 500, 300, 300});
  under->transform()->SetAsFirstSibling();
  RectTransform* ghost = ui.Box("Ghost", nullptr, {700, 500, 300, 300});
  ui.Fill(ghost, kWhite);
  ghost->gameObject()->SetActive(false);
  ui.Frame();

  ui.Tap({350, 350});  // overlap of A and B
  ui.Tap({150, 150});
  ui.Tap({120, 120});  // on the icon
  ui.Tap({500, 500});  // through the caption
  ui.Tap({800, 200});  // on the glass over nothing
  ui.Tap({800, 600});  // the inactive ghost lies over Under
  // Six taps give five names, because the glass swallows its tap. A spans 100 to 400 and B 300 to
  // 600, so 350 lies in both and goes to B, the later one.
  EXPECT_EQ(TakeClicks(), (Names{"B", "A", "A", "B", "Under"}));
}

struct GroupCase {
  const char* name;
  bool blocksRaycasts, interactable, childIgnoresParent;
  const char* clicked;  // "" for none
};

// The parameter comes in through WithParamInterface because EventSystemTest already derives from
// Test; TestWithParam would bring in a second Test base.
class CanvasGroupHitTest : public EventSystemTest, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(CanvasGroupHitTest, GroupsGateTouches) {
  const GroupCase& c = GetParam();
  // Lower and Upper cover the same square, so the logged name tells whether the tap was taken by
  // the panel's child or fell through.
  MakeButton("Lower", nullptr, {100, 100, 400, 400});
  RectTransform* panel = ui.Box("Panel", nullptr, {100, 100, 400, 400});
  auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
  group->SetBlocksRaycasts(c.blocksRaycasts);
  group->SetInteractable(c.interactable);
  Button* upper = MakeButton("Upper", panel, {0, 0, 400, 400});
  if (c.childIgnoresParent) upper->gameObject()->AddComponent<CanvasGroup>()->SetIgnoreParentGroups(true);
  ui.Frame();
  ui.Tap({300, 300});
  // An empty string starts with its terminating zero, so the test on the first character picks the
  // empty list.
  EXPECT_EQ(TakeClicks(), *c.clicked ? Names{c.clicked} : Names{});
  // Blocking plays no part here: in PassesThrough the tap misses Upper, yet Upper still counts as
  // interactable.
  EXPECT_EQ(upper->IsInteractable(), c.interactable || c.childIgnoresParent);
}

INSTANTIATE_TEST_SUITE_P(
    Groups, CanvasGroupHitTest,
    ::testing::Values(GroupCase{"Default", true, true, false, "Upper"},
                      GroupCase{"PassesThrough", false, true, false, "Lower"},
                      GroupCase{"BlocksButNoClick", true, false, false, ""},
                      GroupCase{"ChildStartsItsOwnChain", false, false, true, "Upper"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EventSystemTest, HigherSortOrderCanvasIsOnTopWhateverItsAge) {
  MakeButton("Front", nullptr, {100, 100, 400, 400});
  ui.canvas->SetSortOrder(5);
  RectTransform* backRoot = RectTransform::Create(ui.world, "BackCanvas");
  backRoot->gameObject()->AddComponent<Canvas>();
  MakeButton("Back", backRoot, {100, 100, 400, 400});
  ui.Frame();
  ui.Tap({300, 300});
  // The second canvas keeps its default order, which has to lie between -5 and 5 for the two taps
  // to give different winners.
  ui.canvas->SetSortOrder(-5);
  ui.Tap({300, 300});
  EXPECT_EQ(TakeClicks(), (Names{"Front", "Back"}));
}

TEST_F(EventSystemTest, ClickOnlyWhenLiftedOverThePressedTarget) {
  Button* a = MakeButton("A", nullptr, {100, 100, 200, 200});
  MakeButton("B", nullptr, {500, 100, 200, 200});
  int downs = 0, ups = 0;
  a->OnDown().Add([&] { ++downs; });
  a->OnUp().Add([&] { ++ups; });
  ui.Frame();

  ui.Down({150, 150});
  EXPECT_TRUE(a->IsPressed());
  ui.Move({600, 150});
  ui.Up({600, 150});  // lifted over B
  EXPECT_TRUE(TakeClicks().empty());
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(ups, 1);  // the press ends wherever the finger is lifted
  EXPECT_FALSE(a->IsPressed());

  ui.Down({150, 150});
  ui.Move({600, 150});
  ui.Move({160, 160});  // back over A before lifting
  ui.Up({160, 160});
  EXPECT_EQ(TakeClicks(), (Names{"A"}));
}

TEST_F(EventSystemTest, PointerOverUiIsKnownForEveryFrameOfTheTouch) {
  MakeButton("A", nullptr, {100, 100, 200, 200});
  EventSystem& es = ui.world.Service<EventSystem>();
  ui.Frame();
  ui.Down({150, 150});
  EXPECT_TRUE(es.IsPointerOverUI(0));
  // Only finger 0 is down; the answer is kept per pointer.
  EXPECT_FALSE(es.IsPointerOverUI(1));
  ui.Up({150, 150});
  EXPECT_TRUE(es.IsPointerOverUI(0));  // the lift is over the UI too
  EXPECT_EQ(TakeClicks(), (Names{"A"}));
  // The lift still counted as over the UI in its own frame; one more frame without a touch clears
  // it.
  ui.Frame();
  EXPECT_FALSE(es.IsAnyPointerOverUI());
  ui.Down({900, 1500});  // the play field
  EXPECT_FALSE(es.IsPointerOverUI(0));
  ui.Up({900, 1500});
  EXPECT_TRUE(TakeClicks().empty());
}

TEST_F(EventSystemTest, PressTintsAndSqueezesTheButtonUntilReleased) {
  Button* b = MakeButton("A", nullptr, {100, 100, 400, 400});
  // At half scale the button shrinks from 100..500 to 100..300, so 150 stays inside and 400 shows
  // the black background. The lift at 300 falls right on the squeezed corner and must still click.
  b->SetPressScale(0.5f);
  ui.Frame();
  ui.Down({300, 300});
  EXPECT_TRUE(Near(ui.At({150, 150}), b->GetColors().pressed));
  EXPECT_TRUE(Near(ui.At({400, 400}), kBlack));  // squeezed towards its pivot, the lower left corner
  ui.Up({300, 300});
  EXPECT_TRUE(Near(ui.At({400, 400}), kWhite));
  EXPECT_EQ(TakeClicks(), (Names{"A"}));
  b->SetInteractable(false);
  ui.Frame();
  Color disabled = b->GetColors().disabled;
  // The disabled tint is translucent over black, so each channel is expected multiplied by the
  // tint's alpha.
  EXPECT_TRUE(Near(ui.At({300, 300}), {disabled.r * disabled.a, disabled.g * disabled.a, disabled.b * disabled.a, 1}));
  ui.Tap({300, 300});
  EXPECT_TRUE(TakeClicks().empty());
}

TEST_F(EventSystemTest, TogglesFlipAndAGroupKeepsOneOn) {
  // The toggles join this group only after the first two taps, so those show how a toggle behaves
  // alone.
  auto* group = ui.root->gameObject()->AddComponent<ToggleGroup>();
  Toggle* t[2];
  std::vector<std::pair<int, bool>> changes;
  for (int i = 0; i < 2; ++i) {
    RectTransform* rt = ui.Box(i ? "Second" : "First", nullptr, {100.0f + 400 * i, 100, 300, 300});
    ui.Fill(rt, kWhite);
    Image* check = ui.Fill(ui.Box("Check", rt, {100, 100, 100, 100}), kGreen);
    check->SetRaycastTarget(false);
    t[i] = rt->gameObject()->AddComponent<Toggle>();
    t[i]->SetCheckmark(check);
    t[i]->OnValueChanged().Add([&changes, i](bool on) { changes.push_back({i, on}); });
  }
  ui.Frame();
  ui.Tap({250, 250});
  EXPECT_TRUE(t[0]->IsOn());
  EXPECT_TRUE(Near(ui.At({250, 250}), kGreen));
  ui.Tap({250, 250});  // alone, it switches off again
  EXPECT_FALSE(t[0]->IsOn());
  EXPECT_TRUE(Near(ui.At({250, 250}), kWhite));

  for (Toggle* x : t) x->SetGroup(group);
  ui.Tap({250, 250});
  ui.Tap({650, 250});
  ui.Tap({650, 250});  // the one that is on stays on
  EXPECT_FALSE(t[0]->IsOn());
  EXPECT_TRUE(t[1]->IsOn());
  EXPECT_EQ(group->GetActiveToggle(), t[1]);
  // The first two entries are the taps without a group. In the group, tapping the second toggle
  // reports the first going off before the second comes on, and the last tap, on a toggle already
  // on, reports nothing. Joining the group with both off reports nothing either.
  EXPECT_EQ(changes, (std::vector<std::pair<int, bool>>{{0, true}, {0, false}, {0, true}, {0, false}, {1, true}}));
}

}  // namespace
}  // namespace ui_test
