/*
 * Drives a text field with fed touches and keys and checks focus, typing, erasing, the placeholder
 * and the character limit. The fixture puts the field on a button with two labels and records the
 * text each listener receives. A tap on the box starts an edit, and Return or a touch elsewhere
 * ends it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "simulation/input/InputTestWorld.h"
#include "engine/ui/Label.h"
#include "simulation/input/ZGInputField.h"

namespace input_test {
namespace {

using ZarvoGames::ZGInputField;

class ZGInputFieldTest : public ::testing::Test {
 protected:
  std::vector<std::string> changes, ends;  // outlive the world, whose teardown ends an edit
  InputTestWorld t;
  ZGInputField* field = nullptr;
  Label* text = nullptr;
  Label* placeholder = nullptr;

  void SetUp() override {
    Button* b = t.MakeButton({100, 100, 600, 120});
    GameObject* go = b->gameObject();
    text = RectTransform::Create(t.w, "Text", go->GetComponent<RectTransform>())->gameObject()->AddComponent<Label>();
    placeholder =
        RectTransform::Create(t.w, "Placeholder", go->GetComponent<RectTransform>())->gameObject()->AddComponent<Label>();
    placeholder->SetText("Enter name...");
    field = go->AddComponent<ZGInputField>();
    field->TextComponent = text;
    field->Placeholder = placeholder;
    field->OnValueChanged.Add([this](const std::string& s) { changes.push_back(s); });
    field->OnEndEdit.Add([this](const std::string& s) { ends.push_back(s); });
    t.Frame();
  }
  void TapField() {
    t.Down({300, 150});
    t.Up({300, 150});
  }
  // Press and release are both fed before the frame runs, so the field must still notice a key
  // that is already up again.
  void Key(const char* name) {
    t.input.FeedKey(name, true);
    t.input.FeedKey(name, false);
    t.Frame();
  }
};

TEST_F(ZGInputFieldTest, TypesOnlyWhileFocusedAndHidesThePlaceholderMeanwhile) {
  Key("A");  // not focused yet
  EXPECT_EQ(field->GetText(), "");
  TapField();
  EXPECT_TRUE(field->IsFocused());
  EXPECT_FALSE(placeholder->IsEnabled());
  // Shift goes down without a release, so it is still held in the frame that reads B and gives a
  // capital; the later letters come out small.
  t.input.FeedKey("Left Shift", true);
  Key("B");
  t.input.FeedKey("Left Shift", false);
  Key("O");
  Key("B");
  Key("Space");
  Key("7");
  Key("Backspace");
  EXPECT_EQ(field->GetText(), "Bob ");
  EXPECT_EQ(text->GetText(), "Bob ");
  // Each change, an erased character included, reports the whole text and not just the difference.
  EXPECT_EQ(changes, (std::vector<std::string>{"B", "Bo", "Bob", "Bob ", "Bob 7", "Bob "}));
  Key("Return");
  EXPECT_FALSE(field->IsFocused());
  EXPECT_EQ(ends, std::vector<std::string>{"Bob "});
  EXPECT_FALSE(placeholder->IsEnabled());  // never drawn over typed text
}

TEST_F(ZGInputFieldTest, ATouchElsewhereEndsTheEditAndAnEmptyFieldShowsThePlaceholder) {
  TapField();
  Key("X");
  Key("Backspace");
  Key("Backspace");  // nothing left to erase
  // The point lies above the box, which ends at y = 220. The edit ends on the touch itself, before
  // the finger lifts.
  t.Down({500, 1200});
  EXPECT_FALSE(field->IsFocused());
  EXPECT_TRUE(placeholder->IsEnabled());
  EXPECT_EQ(ends, std::vector<std::string>{""});
  EXPECT_EQ(changes, (std::vector<std::string>{"x", ""}));
  t.Up({500, 1200});
  field->CharacterLimit = 2;
  TapField();
  Key("A");
  Key("B");
  Key("C");
  // The limit of 2 drops the third key; the two before it stay.
  EXPECT_EQ(field->GetText(), "ab");
}

}  // namespace
}  // namespace input_test
