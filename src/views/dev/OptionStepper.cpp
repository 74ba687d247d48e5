/*
 * Holds the options and a current index, which both buttons move through SetValue.
 */
#include "views/dev/OptionStepper.h"

namespace ZarvoGames::Developer {

void OptionStepper::Awake() {
  if (engine::Button* b = previousButton.Get()) Listen(b->OnClick(), [this] { SetValue(value - 1); });
  if (engine::Button* b = nextButton.Get()) Listen(b->OnClick(), [this] { SetValue(value + 1); });
}

void OptionStepper::SetOptions(std::vector<std::string> list) {
  options = std::move(list);
  // Goes back to the first option without raising OnValueChanged, so an owner has to take 0 as its
  // start.
  value = 0;
  Show();
}

void OptionStepper::SetValue(int index) {
  if (options.empty()) return;
  const int n = static_cast<int>(options.size());
  // In C++ a negative index keeps its sign under %, hence the added n: of 3 options, -1 becomes 2
  // and 3 becomes 0.
  value = ((index % n) + n) % n;
  Show();
  OnValueChanged.Raise(value);
}

const std::string& OptionStepper::Text() const {
  static const std::string none;
  return options.empty() ? none : options[static_cast<size_t>(value)];
}

void OptionStepper::Show() {
  if (engine::Label* l = caption.Get()) l->SetText(options.empty() ? "-" : Text());
}

}  // namespace ZarvoGames::Developer
