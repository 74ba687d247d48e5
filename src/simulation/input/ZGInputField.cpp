/*
 * Turns polled key presses into edits of one string and keeps the label and placeholder in step
 * with it. Focus gates the work: a button click sets it through OnSelect, and Update returns at
 * once without it. While focused, a frame first looks for what ends the edit, a touch and then
 * Return, and only after that applies Backspace and typed characters through Erase and Type. An
 * edit ends in OnDeselect, which hands the final text to OnEndEdit.
 */
#include "simulation/input/ZGInputField.h"

#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace ZarvoGames {

namespace {

struct KeyChar {
  std::string name;  // as the platform names the key
  char lower, upper;
};

const std::array<KeyChar, 37>& TypingKeys() {
  // Built once, on the first call. Slots 0-25 hold letters, 26-35 digits and 36 Space, which makes
  // 37; i = 2 gives {"C", 'c', 'C'}.
  static const std::array<KeyChar, 37> keys = [] {
    std::array<KeyChar, 37> k{};
    for (int i = 0; i < 26; ++i)
      k[i] = {std::string(1, static_cast<char>('A' + i)), static_cast<char>('a' + i), static_cast<char>('A' + i)};
    for (int i = 0; i < 10; ++i) k[26 + i] = {std::string(1, static_cast<char>('0' + i)), static_cast<char>('0' + i),
                                              static_cast<char>('0' + i)};
    k[36] = {"Space", ' ', ' '};
    return k;
  }();
  return keys;
}

constexpr const char* kBackspace = "Backspace";
constexpr const char* kReturn = "Return";
constexpr const char* kLeftShift = "Left Shift";
constexpr const char* kRightShift = "Right Shift";

}  // namespace

void ZGInputField::Awake() {
  button_ = gameObject()->GetComponent<engine::Button>();
  // A button is added when the object has none, so the click listener below has something to
  // attach to.
  if (!button_) button_ = gameObject()->AddComponent<engine::Button>();
  Listen(button_->OnClick(), [this] { OnSelect(); });
  if (!TextComponent) TextComponent = gameObject()->GetComponentInChildren<engine::Label>(true);
  ShowText();
}

void ZGInputField::SetText(std::string_view text) {
  text_ = text;
  // The limit counts bytes: with 5, "abcdefg" is cut to "abcde". Zero or a negative limit cuts
  // nothing.
  if (CharacterLimit > 0 && static_cast<int>(text_.size()) > CharacterLimit) text_.resize(CharacterLimit);
  ShowText();
}

void ZGInputField::ShowText() {
  if (engine::Label* l = TextComponent.Get()) l->SetText(text_);
  if (engine::Graphic* p = Placeholder.Get()) p->SetEnabled(!focused_ && text_.empty());
}

void ZGInputField::OnSelect() {
  if (focused_) return;
  focused_ = true;
  if (engine::Graphic* p = Placeholder.Get()) p->SetEnabled(false);
}

void ZGInputField::OnDeselect() {
  // Lets OnDisable call this without checking for an open edit, and keeps OnEndEdit to one raise
  // per edit.
  if (!focused_) return;
  // Cleared before the event is raised, so a listener that disables the field comes back here and
  // returns at the guard.
  focused_ = false;
  // The placeholder comes back only over an empty field, never over typed text.
  if (engine::Graphic* p = Placeholder.Get()) p->SetEnabled(text_.empty());
  OnEndEdit.Raise(text_);
}

void ZGInputField::OnDisable() { OnDeselect(); }

void ZGInputField::Update() {
  if (!focused_) return;
  const engine::Input& input = world().Service<engine::Input>();
  // A finger coming down anywhere but on this field ends the edit.
  for (int i = 0; i < input.TouchCount(); ++i)
    if (input.GetTouch(i).phase == engine::TouchPhase::Began && !(button_ && button_->IsPressed())) {
      OnDeselect();
      return;
    }
  if (input.GetKeyDown(kReturn)) {
    OnDeselect();
    return;
  }
  if (input.GetKeyDown(kBackspace)) Erase();
  const bool shift = input.GetKey(kLeftShift) || input.GetKey(kRightShift);
  // Keys that go down in the same frame are typed in table order, not in the order they were hit.
  for (const KeyChar& k : TypingKeys())
    if (input.GetKeyDown(k.name)) Type(shift ? k.upper : k.lower);
}

void ZGInputField::Type(char c) {
  if (CharacterLimit > 0 && static_cast<int>(text_.size()) >= CharacterLimit) return;
  text_.push_back(c);
  ShowText();
  OnValueChanged.Raise(text_);
}

void ZGInputField::Erase() {
  if (text_.empty()) return;
  // A whole character, also when the text came in as UTF-8.
  size_t n = text_.size() - 1;
  while (n > 0 && (static_cast<unsigned char>(text_[n]) & 0xC0) == 0x80) --n;
  // For "aé" (bytes 61 C3 A9) n starts at 2, steps back over A9 to the lead byte C3 at 1, and the
  // resize leaves "a".
  text_.resize(n);
  ShowText();
  OnValueChanged.Raise(text_);
}

}  // namespace ZarvoGames
