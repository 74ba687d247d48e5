/*
 * Decides which A/B test a player belongs to and writes that test's values over the document's
 * DefaultValues. UpdateWithABTest is the entry: it either draws a new player, who may join through
 * DetermineABTestToJoin, or applies the membership found in the store. Both ways end in Apply,
 * which edits the caller's document. The state shared between calls is three store entries: the
 * new-user flag, the test's name and its values as JSON text.
 */
#include "framework/config/ABHandler.h"

#include <algorithm>
#include <cctype>
#include <random>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/services/Backends.h"
#include "engine/store/KeyValueStore.h"
#include "engine/system/Random.h"
#include "framework/core/ZarvoLog.h"

namespace ZarvoGames::Config {

using Framework::ZarvoLog;

namespace {

engine::KeyValueStore& AbStore() { return engine::World::Current().Service<engine::KeyValueStore>(); }

// A draw in [0, maxExclusive). The game's generator starts from the same seed on every
// device unless --seed is given, so drawing from it would put every new player on the same
// side of the filter and into the same test: each install draws from the system's entropy,
// and only a run with a seed given repeats its draws.
int Draw(int maxExclusive) {
  engine::World& w = engine::World::Current();
  if (w.Service<engine::Backends>().GetOverrides().seed) return engine::Random::Current().Range(0, maxExclusive);
  static std::random_device device;
  // Both bounds of the distribution are inclusive, hence the minus one: Draw(100) gives 0 to 99.
  // The argument must be at least 1.
  return std::uniform_int_distribution<int>(0, maxExclusive - 1)(device);
}

bool IsBlank(const std::string& s) {
  return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// The document's test list, or null when it has none (absent or not an object).
ABHandler::Document* Tests(ABHandler::Document& doc) {
  if (!doc.is_object()) return nullptr;
  auto it = doc.find("ABTests");
  return it != doc.end() && it->is_object() ? &*it : nullptr;
}

// Creates DefaultValues when it is absent and replaces it when it is not an object. That insertion
// can move the document's other members, so pointers into the document must be looked up again
// afterwards.
ABHandler::Document& Defaults(ABHandler::Document& doc) {
  ABHandler::Document& d = doc["DefaultValues"];
  if (!d.is_object()) d = ABHandler::Document::object();
  return d;
}

}  // namespace

// A missing entry reads as 1, so an install that has stored nothing counts as new.
bool ABHandler::isNewUser() { return AbStore().GetInt(IsNewUserKey, 1) == 1; }
void ABHandler::SetIsNewUser(bool value) { AbStore().SetInt(IsNewUserKey, value ? 1 : 0); }
std::string ABHandler::ABTestKey() { return AbStore().GetString(ABTestKeyKey, ""); }
std::string ABHandler::ABTestValue() { return AbStore().GetString(ABTestValueKey, ""); }
// Two empty strings mean no membership. Callers that need the change written at once call Save
// themselves.
void ABHandler::Store(const std::string& key, const std::string& value) {
  AbStore().SetString(ABTestKeyKey, key);
  AbStore().SetString(ABTestValueKey, value);
}

std::vector<std::string> ABHandler::TestNames(const Document& serverConfig) {
  std::vector<std::string> names;
  if (!serverConfig.is_object()) return names;
  auto it = serverConfig.find("ABTests");
  if (it == serverConfig.end() || !it->is_object()) return names;
  for (auto t = it->begin(); t != it->end(); ++t) names.push_back(t.key());
  return names;
}

ABHandler::Document& ABHandler::UpdateWithABTest(Document& serverConfig, bool fromFetched) {
  if (!serverConfig.is_object()) return serverConfig;
  Document* tests = Tests(serverConfig);
  // A new player with a document that was not fetched skips the draw and falls through to the
  // stored membership, which a forced join may have set.
  if (isNewUser() && fromFetched) {
    if (tests && !tests->empty()) {
      const Document& defaults = Defaults(serverConfig);
      auto filterAt = defaults.find(FilterName);
      if (filterAt == defaults.end() || !filterAt->is_number_integer()) {
        // Without a usable share nobody can be drawn fairly; the player stays new for a
        // document that carries one.
        ZarvoLog::LogW(TAG, "the configuration has A/B tests but no whole-number abTestsFilter; no draw");
        return serverConfig;
      }
      const int64_t filter = filterAt->get<int64_t>();
      ZarvoLog::Log(TAG, "AB Test Filter is : " + std::to_string(filter));
      const int r = Draw(100);
      // The filter is a percentage: with 50, draws 0 to 49 join and 50 to 99 do not. A filter of 0
      // lets nobody in and 100 lets everyone in.
      if (r < filter)
        DetermineABTestToJoin(serverConfig);
      else
        ZarvoLog::Log(TAG, "User is not joined to AB Test");
      // The flag is cleared whether the player joined or not, so a player left out by the filter
      // is not drawn again at the next fetch.
      SetIsNewUser(false);
    } else {
      ZarvoLog::Log(TAG, "There isnt any AB Tests running.");
    }
    return serverConfig;
  }
  const std::string key = ABTestKey();
  const std::string value = ABTestValue();
  if (IsBlank(key) || IsBlank(value)) return serverConfig;
  // When the document still has the test, its current values apply, not the stored copy. The copy
  // serves only a document that was not fetched; a fetched one without the test ends the
  // membership.
  if (!tests || !tests->contains(key)) {
    if (fromFetched) {
      ZarvoLog::Log(TAG, "User's ABTest Key Is Removed.");
      Store("", "");
      return serverConfig;
    }
    ZarvoLog::Log(TAG, "User's ABTest Key Is not found. Reading it from memory!");
    Document stored = Document::parse(value, nullptr, false);
    if (stored.is_discarded()) {
      ZarvoLog::LogW(TAG, "the stored values of " + key + " are not JSON; not applied");
      return serverConfig;
    }
    serverConfig["ABTests"][key] = std::move(stored);
    // The insertion may have created ABTests or moved it, so the earlier pointer cannot be used.
    tests = Tests(serverConfig);
  }
  Apply(key, (*tests)[key], serverConfig);
  return serverConfig;
}

ABHandler::Document& ABHandler::DetermineABTestToJoin(Document& serverConfig) {
  const std::vector<std::string> names = TestNames(serverConfig);
  // An empty list must stop here, since Draw needs at least one name to choose from.
  if (names.empty()) return serverConfig;
  const std::string& name = names[Draw(static_cast<int>(names.size()))];
  const Document& test = serverConfig["ABTests"][name];
  Store(name, test.dump());
  // The membership is stored before the event is raised, so a listener that reads ABTestKey finds
  // the new test.
  OnABTestJoined.Raise(name);
  AbStore().Save();
  ZarvoLog::Log(TAG, "User is joined to ABTest for key: " + name);
  Apply(name, test, serverConfig);
  return serverConfig;
}

void ABHandler::Apply(const std::string& testName, const Document& test, Document& serverConfig) {
  if (!test.is_object()) return;
  const Document values = test;  // the test may live inside the document being changed
  Document& defaults = Defaults(serverConfig);
  for (auto it = values.begin(); it != values.end(); ++it) {
    ZarvoLog::Log(TAG, "Change Applied from " + testName + " is " + it.key());
    // Adds a key the defaults lack and replaces one they have; defaults the test does not name
    // stay as they were.
    defaults[it.key()] = it.value();
  }
}

bool ABHandler::ForceUserToJoinABTest(const std::string& testToJoin, const Document& serverConfig) {
  const std::vector<std::string> names = TestNames(serverConfig);
  if (std::find(names.begin(), names.end(), testToJoin) == names.end()) {
    ZarvoLog::LogW(TAG, "no A/B test named " + testToJoin + " in the configuration");
    return false;
  }
  Store(testToJoin, serverConfig.at("ABTests").at(testToJoin).dump());
  AbStore().Save();
  return true;
}

void ABHandler::ClearABTest() {
  // The new-user flag is untouched, so clearing does not by itself bring a new draw.
  Store("", "");
  AbStore().Save();
}

}  // namespace ZarvoGames::Config
