// Consent: players in the consent regions (a list from the framework's settings) accept the
// privacy terms once, before any analytics starts or any remote value is fetched. The
// acceptance is stored ("ShouldAskForConsent" = 0); elsewhere, or once accepted, consent is
// settled at once.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {
class KeyValueStore;
}

namespace ZarvoGames::GDPR {

class ConsentPrompt;

class ZarvoGDPRService {
 public:
  static constexpr const char* TAG = "ZarvoGDPRService";
  static constexpr const char* SHOULD_ASK_FOR_CONSENT = "ShouldAskForConsent";

  struct Settings {
    bool IsEnabled = true;
    bool EnableTesting = false;       // every start asks, wherever the device is
    std::vector<std::string> Regions; // two-letter codes, upper case
  };

  ZarvoGDPRService(Settings settings, engine::KeyValueStore& store, std::string deviceRegion);

  // The consent regions.
  const std::vector<std::string>& GDPR_COUNTRIES() const { return settings_.Regions; }

  // onConsentCallback runs exactly once, when consent is settled: inside this call unless
  // the prompt has to be shown. Without a prompt to show the start-up cannot go on; that is
  // logged.
  void Init(std::function<void()> onConsentCallback, ConsentPrompt* prompt);
  std::string GetUserCountry() const { return region_; }
  const std::string& userCountry() const { return userCountry_; }

  bool isEnabled() const { return settings_.IsEnabled; }
  bool isTesting() const { return settings_.IsEnabled && settings_.EnableTesting; }
  bool IsGdprApplicable() const;
  bool shouldAskForConsent() const;
  void SetShouldAskForConsent(bool ask);

 private:
  Settings settings_;
  engine::KeyValueStore& store_;
  std::string region_;       // what the device reports
  std::string userCountry_;  // read at Init
  bool started_ = false;
};

}  // namespace ZarvoGames::GDPR
