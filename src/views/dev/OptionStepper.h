// A drop-down list in small: the chosen option's text between a previous and a next button,
// which step through the options and wrap around.
#pragma once
#include <string>
#include <vector>

#include "common/ZGBehaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace ZarvoGames::Developer {

class OptionStepper : public ZGBehaviour {
 public:
  engine::Ref<engine::Label> caption;
  engine::Ref<engine::Button> previousButton, nextButton;
  engine::Event<int> OnValueChanged;

  void SetOptions(std::vector<std::string> options);
  int Value() const { return value; }
  // Chooses an option (wrapped into the list) and raises OnValueChanged.
  void SetValue(int index);
  const std::string& Text() const;

  void Awake() override;

 private:
  void Show();

  std::vector<std::string> options;
  int value = 0;
};

}  // namespace ZarvoGames::Developer
