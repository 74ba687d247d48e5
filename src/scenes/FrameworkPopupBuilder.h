// The popups of the game's services: loading, consent and the store rating. The splash shows
// the first two over its own screen (no game to blur behind them); the game scene has all
// three.
#pragma once
#include <string>
#include <vector>

#include "views/PopupManager.h"

namespace pressmora {

class FrameworkPopupBuilder {
 public:
  // Scripts press these.
  static constexpr const char* kOverFifteenToggle = "OverFifteenToggle";
  static constexpr const char* kConsentToggle = "ConsentToggle";
  static constexpr const char* kAcceptButton = "AcceptButton";
  static constexpr const char* kPrivacyPolicyLink = "PrivacyPolicyLink";
  static constexpr const char* kRateButton = "RateButton";
  static constexpr const char* kNoThanksButton = "NoThanksButton";

  struct Options {
    bool blurGame = true;  // over the game: the blurred game behind; over the splash: a dimming
    std::string applicationName = "Pressmora";
  };
  static ZarvoGames::Popup::PopupTemplate Loading(const Options& options);
  static ZarvoGames::Popup::PopupTemplate Consent(const Options& options);
  static ZarvoGames::Popup::PopupTemplate Rating(const Options& options);
  static std::vector<ZarvoGames::Popup::PopupTemplate> All(const Options& options);
};

}  // namespace pressmora
