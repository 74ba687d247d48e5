// A/B tests of the remote configuration: a new player is drawn into one test with the
// document's "abTestsFilter" percentage, the test's values override the defaults from then on,
// and the membership (the test's name and its values as they were at joining) is kept in the
// store across starts.
#pragma once
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Event.h"

namespace ZarvoGames::Config {

class ABHandler {
 public:
  static constexpr const char* TAG = "ZarvoRemoteConfig.ABTest";
  static constexpr const char* IsNewUserKey = "Zarvoframework.RemoteConfig.IsNewUser";
  static constexpr const char* ABTestKeyKey = "Zarvoframework.RemoteConfig.ABTestKey";
  static constexpr const char* ABTestValueKey = "Zarvoframework.RemoteConfig.ABTestValue";
  static constexpr const char* FilterName = "abTestsFilter";
  using Document = nlohmann::ordered_json;

  // A new player joined the named test; the framework sends it as the "JoinABTestPanel" app
  // event.
  static inline engine::Event<const std::string&> OnABTestJoined;

  // The A/B step, in place: the draw for a new player (only on a completed fetch of a
  // document with tests), then the player's test values over DefaultValues.
  static Document& UpdateWithABTest(Document& serverConfig, bool fromFetched);
  // Draws one test, joins it (stored, and OnABTestJoined raised) and applies it.
  static Document& DetermineABTestToJoin(Document& serverConfig);
  // Stores the membership only; the next update applies it. A test the document lacks is
  // refused (false).
  static bool ForceUserToJoinABTest(const std::string& testToJoin, const Document& serverConfig);
  static void ClearABTest();
  static std::string GetCrrentABTestKey() { return ABTestKey(); }

  static bool isNewUser();
  static void SetIsNewUser(bool value);
  static std::string ABTestKey();
  static std::string ABTestValue();

  // The names of the document's tests, in document order.
  static std::vector<std::string> TestNames(const Document& serverConfig);

 private:
  static void Apply(const std::string& testName, const Document& test, Document& serverConfig);
  static void Store(const std::string& key, const std::string& value);
};

}  // namespace ZarvoGames::Config
