// The remote configuration: one JSON document under "game_config" with DefaultValues and
// ABTests. At Init the cached document (or the built-in one) applies at once and a fetch
// starts; the service completes, once, when a fetch brings a document or after 12 seconds of
// game time, whichever comes first. A source that cannot answer (none configured) completes
// at once, and a failed fetch leaves the wait to the time limit.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Ref.h"
#include "framework/config/RemoteConfigClass.h"

namespace engine {
class KeyValueStore;
class RemoteValues;
}  // namespace engine

namespace ZarvoGames::Config {

class ZarvoRemoteConfig : public engine::Object {
 public:
  static constexpr const char* TAG = "ZarvoRemoteConfig";
  static constexpr const char* configKey = "game_config";
  static constexpr const char* LastFetchedConfigKey = "Zarvoframework.RemoteConfig.LastFetchedConfigKey";
  static constexpr float kTimeoutSeconds = 12;
  static const char* const DEFAULT_JSON;
  using Document = nlohmann::ordered_json;
  // Calls methodToCall once, duration seconds of game time from now: how the time limit waits.
  using InvokeAfter = std::function<void(std::function<void()> methodToCall, float duration)>;

  ZarvoRemoteConfig(engine::RemoteValues& remote, engine::KeyValueStore& store, InvokeAfter invokeAfter);
  ~ZarvoRemoteConfig() override;

  // onComplete runs once. Only the first call counts.
  void Init(bool consent, std::function<void()> onComplete);
  // Before completion the document applied at start; after, the remote value.
  std::string GetConfig() const;
  void UpdateConfig();
  std::vector<std::string> GetABList() const;
  void ForceUserToJoinABTest(const std::string& abKey);

  const RemoteConfigClass& RemoteConfig() const { return remoteConfig_; }
  bool IsInitialized() const { return isInitialized; }
  const std::string& DefaultUsed() const { return defaultUsed; }
  // The current document after the A/B step.
  const Document& DeserializedJson() const { return *deserializedJson; }
  // How the service completed: "fetch", "timeout" or "no source"; empty before.
  const std::string& CompletedBy() const { return completedBy_; }

 private:
  void OnFetchAnswer(bool hasDocument, bool noSource, const std::string& error);
  void FetchComplete();
  void CompleteTimeout();
  void Finish(const char* by);
  // The document of text after the A/B step; the built-in one when text is not a JSON object.
  void Apply(const std::string& text, bool fromFetched);

  engine::RemoteValues& remote_;
  engine::KeyValueStore& store_;
  InvokeAfter invokeAfter_;
  std::string defaultUsed;
  std::unique_ptr<Document> deserializedJson;
  RemoteConfigClass remoteConfig_;
  bool started_ = false;
  bool isInitialized = false;
  std::function<void()> onComplete;
  std::string completedBy_;
};

}  // namespace ZarvoGames::Config
