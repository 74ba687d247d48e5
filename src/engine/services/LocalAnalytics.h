// The analytics back-end that runs on this machine: every event becomes one JSON line
//   {"id":"<session>-<n>","session":"<session>","time":"<UTC>","uptime":<s>,
//    "channel":"app","name":"...","params":{...},"value":<v>}
// ("params" and "value" only when given) appended to the event record, and, when a
// collector is set, queued in the SQLite outbox and uploaded in batches. Events of a frame
// are written at its end in one go (one queue transaction); the session id is new every run,
// so event ids never repeat.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/services/AnalyticsSink.h"
#include "engine/services/EventJournal.h"
#include "engine/services/EventQueue.h"
#include "engine/services/EventUploader.h"

namespace engine {

class MainThreadQueue;
class World;

class LocalAnalytics : public AnalyticsSink {
 public:
  struct Settings {
    std::string journalPath;  // the JSON lines; empty: none
    std::string queuePath;    // the outbox; used only with an upload address
    EventUploader::Settings upload;  // an empty url: no upload
  };

  LocalAnalytics(World& world, const Settings& settings);
  ~LocalAnalytics() override;  // writes what is pending
  LocalAnalytics(const LocalAnalytics&) = delete;
  LocalAnalytics& operator=(const LocalAnalytics&) = delete;

  using AnalyticsSink::Track;
  void Track(std::string_view channel, std::string_view name, const nlohmann::json& params,
             std::optional<double> value) override;

  // Writes the pending events now (the end of every frame does it too).
  void Flush();
  const std::string& SessionId() const { return session_; }
  int64_t TrackedCount() const { return seq_; }
  // Tracked, not written yet (until the frame ends).
  int PendingCount() const { return static_cast<int>(pending_.size()); }
  EventQueue& Queue() { return queue_; }
  EventUploader* Uploader() { return uploader_.get(); }
  const EventJournal& Journal() const { return journal_; }

  // 32 hexadecimal digits from the system's random source.
  static std::string NewSessionId();

 private:
  World& world_;
  EventJournal journal_;
  EventQueue queue_;
  std::unique_ptr<EventUploader> uploader_;
  std::string session_;
  int64_t seq_ = 0;
  std::vector<std::pair<std::string, std::string>> pending_;  // id, line
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine
