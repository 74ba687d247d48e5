/*
 * Decides at Init whether the start-up may go on at once or must wait for the player's acceptance.
 * Region and settings are tested first, then the stored answer, and only when both call for it is
 * the prompt shown.
 */
#include "framework/gdpr/ZarvoGDPRService.h"

#include <algorithm>
#include <memory>

#include "engine/store/KeyValueStore.h"
#include "framework/core/ZarvoLog.h"
#include "framework/gdpr/ConsentPrompt.h"

namespace ZarvoGames::GDPR {

using Framework::ZarvoLog;

ZarvoGDPRService::ZarvoGDPRService(Settings settings, engine::KeyValueStore& store, std::string deviceRegion)
    : settings_(std::move(settings)), store_(store), region_(std::move(deviceRegion)) {}

bool ZarvoGDPRService::IsGdprApplicable() const {
  if (!isEnabled()) return false;
  if (isTesting()) return true;
  const auto& regions = settings_.Regions;
  // The match is exact and case-sensitive. An empty country never matches, and userCountry_ stays
  // empty until Init has read it.
  return !userCountry_.empty() && std::find(regions.begin(), regions.end(), userCountry_) != regions.end();
}

bool ZarvoGDPRService::shouldAskForConsent() const {
  // A missing key reads as 1, so a fresh install asks; testing ignores the stored answer.
  return isTesting() || store_.GetInt(SHOULD_ASK_FOR_CONSENT, 1) == 1;
}

void ZarvoGDPRService::SetShouldAskForConsent(bool ask) { store_.SetInt(SHOULD_ASK_FOR_CONSENT, ask ? 1 : 0); }

void ZarvoGDPRService::Init(std::function<void()> onConsentCallback, ConsentPrompt* prompt) {
  if (started_) return;
  started_ = true;
  userCountry_ = GetUserCountry();
  if (!IsGdprApplicable()) {
    ZarvoLog::Log(TAG, "User is not Applicable for GDPR.");
    if (onConsentCallback) onConsentCallback();
    return;
  }
  if (!shouldAskForConsent()) {
    ZarvoLog::Log(TAG, "User has given consent already");
    if (onConsentCallback) onConsentCallback();
    return;
  }
  ZarvoLog::Log(TAG, "User is applicable for GDPR. Need to get consent. Showing Consent Popup.");
  // The callback is shared with the prompt's closure because acceptance may come after Init has
  // returned. The closure also holds this, so the service must outlive the prompt.
  auto done = std::make_shared<std::function<void()>>(std::move(onConsentCallback));
  const bool shown = prompt && prompt->Show([this, done] {
    if (!*done) return;  // once
    SetShouldAskForConsent(false);
    // Emptied before the call, so a second acceptance, even from inside the callback, finds
    // nothing to run.
    std::function<void()> callback = std::move(*done);
    *done = nullptr;
    callback();
  });
  if (!shown) ZarvoLog::LogE(TAG, "no consent prompt can be shown; the start-up waits for consent");
}

}  // namespace ZarvoGames::GDPR
