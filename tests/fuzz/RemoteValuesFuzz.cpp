// The remote configuration over any document and any kept state: what an earlier run kept in
// the save (however damaged) never stops a start, a fetched document is taken whole or not at
// all, and the values activated from it read the same after a restart.
#include <memory>

#include "FuzzTarget.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/MainThreadQueue.h"
#include "engine/services/RemoteValues.h"
#include "engine/store/KeyValueStore.h"
#include "engine/system/WallClock.h"

namespace {

using engine::RemoteValues;

// Answers every fetch with one document, at the next drain.
class FixedSource : public engine::RemoteDocumentSource {
 public:
  FixedSource(engine::MainThreadQueue& queue, std::string body) : queue_(queue), body_(std::move(body)) {}
  void Fetch(Callback done) override {
    queue_.Post([this, done = std::move(done)] {
      if (!cancelled_) done({Result::Kind::Document, body_, {}, 200});
    });
  }
  void Cancel() override { cancelled_ = true; }
  const std::string& Describe() const override { return name_; }

 private:
  engine::MainThreadQueue& queue_;
  std::string body_;
  std::string name_ = "fuzz";
  bool cancelled_ = false;
};

}  // namespace

FUZZ_TARGET(remote_values) {
  static const bool quiet = (engine::Log::SetLevel(engine::LogLevel::Error), true);
  (void)quiet;
  fuzz::Input in(data, size);
  const int64_t fetchedAt = static_cast<int64_t>(in.Bits64());
  const std::string keptFetched(in.Until(0));
  const std::string keptActive(in.Until(0));
  const std::string document(in.Rest());

  engine::World world;
  engine::KeyValueStore store(world);
  engine::MainThreadQueue queue;
  engine::WallClock clock;
  clock.SetFakeFileTime(133000000000000000);
  store.SetString("Remote.Fetched", keptFetched);
  store.SetString("Remote.Active", keptActive);
  store.SetInt64("Remote.FetchedAt", fetchedAt);

  RemoteValues::Values parsed;
  std::string why;
  const bool isDocument = RemoteValues::ParseDocument(document, parsed, why);
  FUZZ_CHECK(isDocument == why.empty());

  auto values = std::make_unique<RemoteValues>(std::make_unique<FixedSource>(queue, document), queue, store, clock,
                                               "Remote");
  values->SetDefaults({{"default", "d"}});
  values->SetCacheExpiry(0);  // always ask the source
  bool answered = false;
  RemoteValues::FetchResult result;
  values->Fetch([&](const RemoteValues::FetchResult& r) {
    answered = true;
    result = r;
  });
  for (int i = 0; i < 4 && !answered; ++i) queue.Drain();
  FUZZ_CHECK(answered);
  FUZZ_CHECK((result.outcome == RemoteValues::FetchResult::Outcome::Fetched) == isDocument);
  if (!isDocument) return 0;
  values->Activate();
  for (const auto& [key, value] : parsed) FUZZ_CHECK(values->GetString(key) == value);
  if (!parsed.contains("default")) FUZZ_CHECK(values->GetString("default") == "d");

  // A restart reads what was kept.
  values.reset();
  RemoteValues again(std::make_unique<FixedSource>(queue, "{}"), queue, store, clock, "Remote");
  FUZZ_CHECK(again.HasFetchedValues());
  for (const auto& [key, value] : parsed) FUZZ_CHECK(again.GetString(key) == value);
  return 0;
}
