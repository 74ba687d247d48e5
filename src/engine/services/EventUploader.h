// Sends the queued analytics events to a collector in batches: a POST of
// {"events": [event, ...]} to the collector's address, one batch at a time on the
// HttpClient's worker. Events leave the queue only when the collector answers 2xx. A failed
// batch (no answer, a 5xx, 408 or 429) is sent again after a delay that doubles from the
// first retry delay up to the longest; a batch the collector refuses for good (any other 4xx)
// is moved to the queue's rejected table so it cannot block the rest.
//
// An optional key goes in the "X-Api-Key" header, and nowhere else: not in the events, not
// in a log line.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/services/EventQueue.h"
#include "engine/services/HttpClient.h"

namespace engine {

class MainThreadQueue;

class EventUploader {
 public:
  struct Settings {
    std::string url;                // http(s) address of the collector
    std::string apiKey;             // sent as X-Api-Key when not empty
    int batchSize = 50;             // events per request
    double intervalSeconds = 5;     // at most one batch this often, unless a full batch left more
    double timeoutSeconds = 10;
    double firstRetrySeconds = 1;
    double maxRetrySeconds = 60;
  };

  EventUploader(MainThreadQueue& queue, EventQueue& events, Settings settings);
  const Settings& GetSettings() const { return settings_; }

  // Main thread, with the frame clock: sends the next batch when one is due.
  void Tick(double now);
  bool InFlight() const { return inFlight_; }
  // Failed batches in a row (0 after a success).
  int Failures() const { return failures_; }
  double NextAttemptTime() const { return nextAttempt_; }
  // Events the collector accepted during this run.
  int64_t Accepted() const { return accepted_; }
  // The wait before the retry that follows the given number of failures in a row.
  double RetryDelay(int failures) const;

 private:
  void OnAnswer(const HttpClient::Response& r);

  EventQueue& events_;
  Settings settings_;
  HttpClient client_;
  std::vector<EventQueue::Row> batch_;
  std::string body_;
  double now_ = 0;
  double nextAttempt_ = 0;
  int failures_ = 0;
  bool inFlight_ = false;
  int64_t accepted_ = 0;
};

}  // namespace engine
