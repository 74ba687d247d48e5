/*
 * Keeps OK from closing the popup until both boxes are ticked. The base's Start calls OnPreInit,
 * whose listeners copy each tick into its flag and then run EvaluateButton to redraw the button.
 * The tap handler reads the same two flags again and either closes the popup or brings up the
 * warning.
 */
#include "views/PopupGDPR.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "views/CustomUIToggle.h"

namespace ZarvoGames::Popup {

// The search resumes after each placeholder in the source text, so a {0} inside value is not
// expanded again. For "Hi {0}!" and "Bo", found is 3, "Hi " and "Bo" are appended, and at becomes
// 6, leaving "!".
std::string PopupGDPR::FormatText(std::string_view text, std::string_view value) {
  static constexpr std::string_view kPlaceholder = "{0}";
  std::string out;
  out.reserve(text.size() + value.size());
  for (size_t at = 0;;) {
    const size_t found = text.find(kPlaceholder, at);
    if (found == std::string_view::npos) {
      out.append(text.substr(at));
      return out;
    }
    out.append(text.substr(at, found - at)).append(value);
    at = found + kPlaceholder.size();
  }
}

void PopupGDPR::OnPreInit() {
  // Both boxes start unticked, and quietly: the listeners come after.
  if (overFifteenToggle) overFifteenToggle->Initialize(false);
  if (consentConfirmToggle) consentConfirmToggle->Initialize(false);
  isOverFifteen = isConsentGiven = false;
  if (overFifteenToggle) Listen(overFifteenToggle->OnValueChanged, [this](bool on) {
      isOverFifteen = on;
      EvaluateButton();
    });
  if (consentConfirmToggle) Listen(consentConfirmToggle->OnValueChanged, [this](bool on) {
      isConsentGiven = on;
      EvaluateButton();
    });
  if (warningText) warningText->SetActive(false);
  EvaluateButton();
  if (headerText) headerText->SetText(FormatText(headerText->GetText(), applicationName));
  if (contentText) contentText->SetText(FormatText(contentText->GetText(), applicationName));
}

// Only the sprite changes; nothing here disables the button, so an early tap still reaches
// OnOkButtonTap and can show the warning.
void PopupGDPR::EvaluateButton() {
  const bool ready = isOverFifteen && isConsentGiven;
  if (okButton)
    if (auto* face = okButton->gameObject()->GetComponent<engine::Image>())
      face->SetSprite(ready ? buttonEnabledSprite : buttonDisabledSprite);
  if (ready && warningText) warningText->SetActive(false);
}

void PopupGDPR::OnOkButtonTap() {
  if (isOverFifteen && isConsentGiven)
    Close(0);
  else if (warningText)
    warningText->SetActive(true);
}

}  // namespace ZarvoGames::Popup
