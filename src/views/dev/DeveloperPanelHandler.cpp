/*
 * Connects the panel's widgets in Start and turns taps into DeveloperActions calls. The
 * background, colour and product choices are only stored in fields until OnApplySettings reads
 * them together with the typed level and money. The max, reset, boost and wipe buttons act at the
 * tap instead, and the two boosts also close the panel.
 */
#include "views/dev/DeveloperPanelHandler.h"

#include <vector>

#include "engine/core/Log.h"
#include "model/dev/DeveloperActions.h"
#include "simulation/input/ZGInputField.h"
#include "views/dev/ColorSwatchPicker.h"
#include "views/dev/OptionStepper.h"

namespace ZarvoGames::Developer {

IdleProductDetails* DeveloperPanelHandler::ProductDetailOverride = nullptr;

void DeveloperPanelHandler::Start() {
  PopupBase::Start();
  // A picked colour waits in tempColor; it reaches bgColor, the one that is applied, only through
  // OnColorPickerSaveTap.
  if (ColorSwatchPicker* picker = ColorPicker.Get())
    Listen(picker->OnColorChanged, [this](engine::Color c) { tempColor = c; });
  if (engine::Label* version = versionText.Get()) {
    std::string text = version->GetText();
    // Replaces the three characters of the first {0}; a text without it stays unchanged.
    if (size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, DeveloperActions::AppVersion());
    version->SetText(text);
  }
  if (OptionStepper* list = productDropdown.Get()) {
    std::vector<std::string> names;
    // An option's position is the product's index in ProductsByPrice. OnApplySettings looks the
    // product up in that same list, so both places must use the same order.
    for (IdleProductDetails* product : DeveloperActions::ProductsByPrice())
      names.push_back(DeveloperActions::ProductOptionName(*product));
    // SetOptions raises no event, and none is needed: the stepper starts at 0, as
    // productOverrideIndex does.
    list->SetOptions(std::move(names));
    Listen(list->OnValueChanged, [this](int value) { OnDropDownValueChange(value); });
  }
}

void DeveloperPanelHandler::OnMaxAllProductsTap() { DeveloperActions::MaxAllProducts(); }
void DeveloperPanelHandler::OnMaxMachineTap() { DeveloperActions::MaxAllMachines(); }
void DeveloperPanelHandler::OnResetProductsTap() { DeveloperActions::ResetAllProducts(); }
void DeveloperPanelHandler::OnResetMachineTap() { DeveloperActions::ResetAllMachines(); }

void DeveloperPanelHandler::OnApplySettings() {
  if (ZGInputField* field = levelInput.Get(); field && !field->GetText().empty()) {
    // A level that cannot be read is only logged; the money and the other settings below are still
    // applied.
    if (std::optional<int> level = DeveloperActions::ParseLevel(field->GetText())) {
      customLevel = *level;
      DeveloperActions::SetLevel(customLevel);
    } else {
      engine::Log::Warning("developer panel: the level '%s' is no whole number", field->GetText().c_str());
    }
  }
  if (ZGInputField* field = moneyInput.Get(); field && !field->GetText().empty()) {
    if (std::optional<double> money = DeveloperActions::ParseMoney(field->GetText())) {
      customMoney = *money;
      DeveloperActions::SetMoney(customMoney);
    } else {
      engine::Log::Warning("developer panel: the money '%s' is no amount", field->GetText().c_str());
    }
  }
  DeveloperActions::SetBackgroundColor(changeBG ? std::optional<engine::Color>(bgColor) : std::nullopt);
  // Cleared first, so that switching the override off, or an index outside the list, leaves no
  // product from an earlier apply.
  ProductDetailOverride = nullptr;
  if (productOverride) {
    const std::vector<IdleProductDetails*> products = DeveloperActions::ProductsByPrice();
    // The list is fetched afresh and may be empty, when even the default index 0 would be out of
    // range.
    if (productOverrideIndex >= 0 && productOverrideIndex < static_cast<int>(products.size()))
      ProductDetailOverride = products[static_cast<size_t>(productOverrideIndex)];
  }
  Close(0);
}

void DeveloperPanelHandler::OnFrenzyTap() {
  DeveloperActions::StartBoost(Bonus::BoosterType::ManagerFrenzy);
  Close(0);
}

void DeveloperPanelHandler::OnZarvoFloodTap() {
  DeveloperActions::StartBoost(Bonus::BoosterType::ZarvoFlood);
  Close(0);
}

void DeveloperPanelHandler::OnResetSaveData() { DeveloperActions::WipeSave(); }

}  // namespace ZarvoGames::Developer
