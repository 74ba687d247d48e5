/*
 * Settles the configuration at start-up from the cached or built-in text, then from the remote
 * source, under a time limit. Init applies the local text first, and a fetch, the timeout or a
 * missing source leads to Finish, which applies the result and calls the waiting callback.
 * isInitialized marks that moment: later answers no longer change the running configuration, and
 * GetConfig switches from the local text to the remote values.
 */
#include "framework/config/ZarvoRemoteConfig.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/services/RemoteValues.h"
#include "engine/store/KeyValueStore.h"
#include "framework/config/ABHandler.h"
#include "framework/core/ZarvoLog.h"

namespace ZarvoGames::Config {

using Framework::ZarvoLog;

const char* const ZarvoRemoteConfig::DEFAULT_JSON =
    R"({"DefaultValues":{"first_interstitial_time":10,"interstitial_frequency":30,)"
    R"("time_interval_after_rewarded_video":120,"max_game_count_for_ads":2,"abTestsFilter":50},"ABTests":{}})";

ZarvoRemoteConfig::ZarvoRemoteConfig(engine::RemoteValues& remote, engine::KeyValueStore& store, InvokeAfter invokeAfter)
    : remote_(remote),
      store_(store),
      invokeAfter_(std::move(invokeAfter)),
      deserializedJson(std::make_unique<Document>(Document::object())) {}

ZarvoRemoteConfig::~ZarvoRemoteConfig() = default;

void ZarvoRemoteConfig::Apply(const std::string& text, bool fromFetched) {
  Document doc = Document::parse(text, nullptr, false);
  if (!doc.is_object()) {
    ZarvoLog::LogW(TAG, "the configuration is not a JSON object; the built-in one applies");
    doc = Document::parse(DEFAULT_JSON);
  }
  // The A/B step must come before the typed values are read, or a test's overrides would not reach
  // remoteConfig_.
  ABHandler::UpdateWithABTest(doc, fromFetched);
  *deserializedJson = std::move(doc);
  auto defaults = deserializedJson->find("DefaultValues");
  remoteConfig_ = defaults != deserializedJson->end() ? RemoteConfigClass::Read(*defaults) : RemoteConfigClass{};
}

void ZarvoRemoteConfig::Init(bool /*consent*/, std::function<void()> onCompleteCallback) {
  if (started_) return;
  started_ = true;
  // Stored before anything can finish: without a source, Finish runs inside Init and calls it
  // before Init returns.
  onComplete = std::move(onCompleteCallback);
  remoteConfig_ = {};
  const std::string cached = store_.GetString(LastFetchedConfigKey, "");
  defaultUsed = cached.empty() ? DEFAULT_JSON : cached;
  if (!Document::parse(defaultUsed, nullptr, false).is_object()) {
    ZarvoLog::LogW(TAG, "the cached configuration is not a JSON object; the built-in one applies");
    defaultUsed = DEFAULT_JSON;
  }
  // Passing false keeps a new player from being drawn on local text; a stored membership still
  // applies.
  Apply(defaultUsed, false);
  remote_.SetDefaults({{configKey, defaultUsed}});
  if (remote_.Source().IsNone()) {
    Finish("no source");
    return;
  }
  // Both callbacks capture this and may run after the object is gone, so they test the shared life
  // token first.
  engine::Life alive = GetLife();
  remote_.Fetch([this, alive](const engine::RemoteValues::FetchResult& r) {
    if (alive->alive)
      OnFetchAnswer(r.HasValues(), r.outcome == engine::RemoteValues::FetchResult::Outcome::NoSource, r.error);
  });
  invokeAfter_([this, alive] { if (alive->alive) CompleteTimeout(); }, kTimeoutSeconds);
}

void ZarvoRemoteConfig::OnFetchAnswer(bool hasDocument, bool noSource, const std::string& error) {
  if (hasDocument) {
    FetchComplete();
  } else if (noSource) {
    if (!isInitialized) Finish("no source");
  } else {
    // A source that fails does not end the wait: the time limit does, with what is at hand.
    engine::Log::Debug("ZarvoRemoteConfig: the fetch failed (%s)", error.c_str());
  }
}

void ZarvoRemoteConfig::FetchComplete() {
  // Cached even when the fetch comes after the time limit, so the next start begins with this
  // document.
  store_.SetString(LastFetchedConfigKey, remote_.GetString(configKey));
  if (isInitialized) {
    engine::Log::Debug("Completed by Fetch but Game is already started!");
    return;
  }
  remote_.Activate();
  Finish("fetch");
}

void ZarvoRemoteConfig::CompleteTimeout() {
  if (isInitialized) {
    engine::Log::Debug("Completed by Timeout but Game is already fetched!");
    return;
  }
  engine::Log::Debug("Completed by Timeout!");
  Finish("timeout");
}

void ZarvoRemoteConfig::Finish(const char* by) {
  // Set before UpdateConfig, because GetConfig returns the remote text only once this flag is
  // true.
  isInitialized = true;
  completedBy_ = by;
  UpdateConfig();
  if (ZarvoLog::GetLogLevel() == Framework::ZarvoLogLevel::DEBUG) {
    auto defaults = deserializedJson->find("DefaultValues");
    ZarvoLog::Log(TAG, std::string("completed by ") + by + ": " +
                           (defaults != deserializedJson->end() ? defaults->dump() : std::string("{}")));
  }
  // Moved out and cleared before the call, so the callback runs at most once.
  std::function<void()> done = std::move(onComplete);
  onComplete = nullptr;
  if (done) done();
}

std::string ZarvoRemoteConfig::GetConfig() const { return isInitialized ? remote_.GetString(configKey) : defaultUsed; }

void ZarvoRemoteConfig::UpdateConfig() { Apply(GetConfig(), true); }

std::vector<std::string> ZarvoRemoteConfig::GetABList() const {
  // Parses the text afresh, so the list holds the document's own tests and not one that the A/B
  // step added from the store.
  const Document doc = Document::parse(GetConfig(), nullptr, false);
  return ABHandler::TestNames(doc);
}

void ZarvoRemoteConfig::ForceUserToJoinABTest(const std::string& abKey) {
  const Document doc = Document::parse(GetConfig(), nullptr, false);
  // The handler only stores the membership; updating here makes the test's values take effect
  // without a restart.
  if (ABHandler::ForceUserToJoinABTest(abKey, doc)) UpdateConfig();
}

}  // namespace ZarvoGames::Config
