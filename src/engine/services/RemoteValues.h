// Remote values by key, as a remote configuration service keeps them: defaults set by the
// game, values fetched from a RemoteDocumentSource, and the active set that reads see, which
// changes only on Activate. The document is a JSON object of named values; a text value reads
// as it stands, any other value as its compact JSON text.
//
// Fetched and active values and the time of the last fetch are kept in the key-value store
// (under "<prefix>.Fetched", "<prefix>.Active", "<prefix>.FetchedAt"), so a start without
// network reads the last activated values, and a fetch within the cache expiry of the last
// one answers from the kept values without asking the source.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/RemoteDocumentSource.h"

namespace engine {

class KeyValueStore;
class MainThreadQueue;
class WallClock;

class RemoteValues {
 public:
  using Values = std::map<std::string, std::string, std::less<>>;
  struct FetchResult {
    enum class Outcome {
      Fetched,   // the source answered with a document
      Cached,    // the last fetch is younger than the cache expiry: its values, no request
      NoSource,  // nothing to fetch from ("none")
      Failed     // the source failed or the document is not a JSON object (error says why)
    };
    Outcome outcome = Outcome::NoSource;
    std::string error;
    // Fetched or cached: there are fetched values to activate.
    bool HasValues() const { return outcome == Outcome::Fetched || outcome == Outcome::Cached; }
  };
  using FetchCallback = std::function<void(const FetchResult&)>;

  static constexpr double kDefaultCacheExpirySeconds = 3 * 3600;

  RemoteValues(std::unique_ptr<RemoteDocumentSource> source, MainThreadQueue& queue, KeyValueStore& store,
               const WallClock& clock, std::string storePrefix);
  ~RemoteValues();
  RemoteValues(const RemoteValues&) = delete;
  RemoteValues& operator=(const RemoteValues&) = delete;

  void SetDefaults(Values defaults) { defaults_ = std::move(defaults); }
  // Seconds a fetch stays fresh; 0 asks the source every time.
  void SetCacheExpiry(double seconds) { cacheExpiry_ = seconds; }
  double GetCacheExpiry() const { return cacheExpiry_; }

  // done runs once on the main thread, at a later drain (never inside this call). Fetches
  // while one is waiting on the source share its answer.
  void Fetch(FetchCallback done);
  // The fetched values become the active ones; true when that changed any value.
  bool Activate();
  // The active value, else the default, else empty.
  std::string GetString(std::string_view key) const;
  bool HasFetchedValues() const { return hasFetched_; }
  // UTC seconds of the last answered fetch; 0 when there was none.
  int64_t LastFetchUnixSeconds() const { return fetchedAt_; }
  const RemoteDocumentSource& Source() const { return *source_; }

  // The named values of a document; false with the reason when it is not a JSON object.
  static bool ParseDocument(std::string_view text, Values& out, std::string& error);

 private:
  void Answer(const FetchResult& result);
  void Keep();

  std::unique_ptr<RemoteDocumentSource> source_;
  MainThreadQueue& queue_;
  KeyValueStore& store_;
  const WallClock& clock_;
  std::string prefix_;
  double cacheExpiry_ = kDefaultCacheExpirySeconds;
  Values defaults_;
  Values fetched_;
  Values active_;
  bool hasFetched_ = false;
  int64_t fetchedAt_ = 0;
  std::vector<FetchCallback> waiting_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine
