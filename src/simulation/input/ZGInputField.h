// A small one-line text field on a Label and a Button: a click focuses it, keys type into it
// (letters, digits, Space, Backspace), Return or a touch elsewhere ends the edit. The
// placeholder hides while the field is edited and shows when it is left empty.
#pragma once
#include <string>
#include <string_view>

#include "common/ZGBehaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"

namespace ZarvoGames {

class ZGInputField : public ZGBehaviour {
 public:
  // Set by the scene; the placeholder is optional.
  engine::Ref<engine::Label> TextComponent;
  engine::Ref<engine::Graphic> Placeholder;
  int CharacterLimit = 0;  // 0 for none

  engine::Event<const std::string&> OnValueChanged;
  engine::Event<const std::string&> OnEndEdit;

  const std::string& GetText() const { return text_; }
  // Replaces the text without raising OnValueChanged.
  void SetText(std::string_view text);
  bool IsFocused() const { return focused_; }

  void OnSelect();
  void OnDeselect();

  void Awake() override;
  void Update() override;
  void OnDisable() override;

 private:
  void Type(char c);
  void Erase();
  void ShowText();

  engine::Ref<engine::Button> button_;
  std::string text_;
  bool focused_ = false;
};

}  // namespace ZarvoGames
