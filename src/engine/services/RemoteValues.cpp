/*
 * Keeps three maps of text values. Fetch replaces fetched_ when the source delivers a valid
 * document, Activate copies fetched_ to active_, and GetString looks in active_ before defaults_.
 * Callers queue in waiting_: the first one starts the request and Answer calls them all. Keep
 * saves both sets after either changes, and the constructor reads them back.
 */
#include "engine/services/RemoteValues.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/services/MainThreadQueue.h"
#include "engine/store/KeyValueStore.h"
#include "engine/system/WallClock.h"

namespace engine {

namespace {

std::string Serialise(const RemoteValues::Values& values) {
  nlohmann::json j = nlohmann::json::object();
  for (const auto& [k, v] : values) j[k] = v;
  return j.dump();
}

}  // namespace

// Parsing with exceptions off yields a discarded value for bad text, and out is cleared only once
// an object is certain. {"a": "x", "b": 3} gives x and 3; dumping the string too would add quotes.
bool RemoteValues::ParseDocument(std::string_view text, Values& out, std::string& error) {
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    error = "the document is not a JSON object";
    return false;
  }
  out.clear();
  for (auto it = j.begin(); it != j.end(); ++it)
    out[it.key()] = it->is_string() ? it->get<std::string>() : it->dump();
  return true;
}

RemoteValues::RemoteValues(std::unique_ptr<RemoteDocumentSource> source, MainThreadQueue& queue, KeyValueStore& store,
                           const WallClock& clock, std::string storePrefix)
    : source_(std::move(source)), queue_(queue), store_(store), clock_(clock), prefix_(std::move(storePrefix)) {
  // What an earlier run kept; a damaged entry is dropped, as if never fetched.
  std::string error;
  const std::string fetched = store_.GetString(prefix_ + ".Fetched");
  if (!fetched.empty() && ParseDocument(fetched, fetched_, error)) {
    // Set only when the values parse, so a dropped entry makes the next Fetch ask the source.
    hasFetched_ = true;
    fetchedAt_ = store_.GetInt64(prefix_ + ".FetchedAt");
  }
  const std::string active = store_.GetString(prefix_ + ".Active");
  if (!active.empty() && !ParseDocument(active, active_, error)) active_.clear();
}

RemoteValues::~RemoteValues() {
  *alive_ = false;
  // The source's callback captures this unchecked, so it must be cancelled here; a queued cached
  // answer checks alive_ itself.
  source_->Cancel();
}

void RemoteValues::Fetch(FetchCallback done) {
  waiting_.push_back(std::move(done));
  if (waiting_.size() > 1) return;  // shares the answer of the fetch already asked for
  const int64_t age = clock_.NowUnixSeconds() - fetchedAt_;
  // With an expiry of 10800 s, an age of 10799 is answered from the kept values and 10800 is not.
  // A negative age, after the clock was set back, also asks the source.
  if (hasFetched_ && cacheExpiry_ > 0 && age >= 0 && static_cast<double>(age) < cacheExpiry_) {
    std::weak_ptr<bool> alive = alive_;
    queue_.Post([this, alive] {
      if (auto a = alive.lock(); a && *a) Answer({FetchResult::Outcome::Cached, {}});
    });
    return;
  }
  source_->Fetch([this](const RemoteDocumentSource::Result& r) {
    FetchResult result;
    switch (r.kind) {
      case RemoteDocumentSource::Result::Kind::NoSource:
        result.outcome = FetchResult::Outcome::NoSource;
        break;
      case RemoteDocumentSource::Result::Kind::Failed:
        result.outcome = FetchResult::Outcome::Failed;
        result.error = r.error;
        break;
      case RemoteDocumentSource::Result::Kind::Document: {
        // Parsed into a local, so a bad document leaves the earlier fetched values as they were.
        Values values;
        if (!ParseDocument(r.body, values, result.error)) {
          result.outcome = FetchResult::Outcome::Failed;
          break;
        }
        result.outcome = FetchResult::Outcome::Fetched;
        fetched_ = std::move(values);
        hasFetched_ = true;
        fetchedAt_ = clock_.NowUnixSeconds();
        Keep();
        break;
      }
    }
    if (result.outcome == FetchResult::Outcome::Failed)
      Log::Warning("RemoteValues: fetch from %s failed: %s", source_->Describe().c_str(), result.error.c_str());
    Answer(result);
  });
}

void RemoteValues::Answer(const FetchResult& result) {
  std::vector<FetchCallback> callbacks;
  // Emptied before the calls, so a callback that calls Fetch starts a new request instead of
  // growing the list being walked.
  callbacks.swap(waiting_);
  for (auto& cb : callbacks)
    if (cb) cb(result);
}

bool RemoteValues::Activate() {
  if (!hasFetched_ || fetched_ == active_) return false;
  active_ = fetched_;
  Keep();
  return true;
}

std::string RemoteValues::GetString(std::string_view key) const {
  // An active value that is empty text still hides the default.
  if (auto it = active_.find(key); it != active_.end()) return it->second;
  if (auto it = defaults_.find(key); it != defaults_.end()) return it->second;
  return {};
}

void RemoteValues::Keep() {
  store_.SetString(prefix_ + ".Fetched", Serialise(fetched_));
  store_.SetInt64(prefix_ + ".FetchedAt", fetchedAt_);
  store_.SetString(prefix_ + ".Active", Serialise(active_));
}

}  // namespace engine
