/*
 * Steps a small state machine that moves queued events to the collector. Tick copies the oldest
 * rows into batch_, joins their bodies into one JSON document and hands it to the client; OnAnswer
 * later removes, rejects or keeps those rows and sets the time before which Tick stays idle.
 * batch_ must not change between the two, since OnAnswer applies the verdict to it, so inFlight_
 * holds Tick back while a request is out.
 */
#include "engine/services/EventUploader.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

EventUploader::EventUploader(MainThreadQueue& queue, EventQueue& events, Settings settings)
    : events_(events), settings_(std::move(settings)), client_(queue) {
  // With 0, Peek would hand back no rows and nothing would ever be sent.
  settings_.batchSize = std::max(1, settings_.batchSize);
}

// With the defaults the waits run 1, 2, 4, 8, 16, 32 and then 60 s, as the seventh failure gives
// 64 and is cut. The exponent stops at 30, so the power stays finite however long the failures go
// on.
double EventUploader::RetryDelay(int failures) const {
  if (failures <= 0) return 0;
  const double d = settings_.firstRetrySeconds * std::pow(2.0, std::min(failures - 1, 30));
  return std::min(d, settings_.maxRetrySeconds);
}

void EventUploader::Tick(double now) {
  now_ = now;
  if (inFlight_ || now < nextAttempt_ || events_.Count() == 0) return;
  if (!events_.Peek(settings_.batchSize, batch_) || batch_.empty()) return;
  body_.assign("{\"events\":[");
  for (size_t i = 0; i < batch_.size(); ++i) {
    if (i) body_ += ',';
    body_ += batch_[i].body;
  }
  body_ += "]}";
  HttpClient::Request request;
  request.method = "POST";
  request.url = settings_.url;
  request.timeoutSeconds = settings_.timeoutSeconds;
  request.maxBodyBytes = 64 << 10;  // the collector's answer is short
  request.headers.push_back("Content-Type: application/json");
  if (!settings_.apiKey.empty()) request.headers.push_back("X-Api-Key: " + settings_.apiKey);
  request.body = body_;
  inFlight_ = true;
  client_.Send(std::move(request), [this](const HttpClient::Response& r) { OnAnswer(r); });
}

void EventUploader::OnAnswer(const HttpClient::Response& r) {
  inFlight_ = false;
  const int n = static_cast<int>(batch_.size());
  if (r.Ok()) {
    events_.Remove(batch_);
    accepted_ += n;
    failures_ = 0;
    // A full batch may have left more behind: send on at once; otherwise wait the interval.
    nextAttempt_ = n >= settings_.batchSize ? now_ : now_ + settings_.intervalSeconds;
    Log::Debug("EventUploader: %d events accepted by %s", n, settings_.url.c_str());
    return;
  }
  // A time-out carries an error text and so is never lasting. A 404 is; 408, 429 and 503 go on to
  // the retry below, with their rows still queued.
  const bool lasting = r.error.empty() && r.status >= 400 && r.status < 500 && r.status != 408 && r.status != 429;
  if (lasting) {
    events_.Reject(batch_, r.status);
    failures_ = 0;
    nextAttempt_ = now_;
    Log::Warning("EventUploader: %s refused %d events (HTTP %d); they are kept aside, not sent again",
                 settings_.url.c_str(), n, r.status);
    return;
  }
  ++failures_;
  const double wait = RetryDelay(failures_);
  nextAttempt_ = now_ + wait;
  const std::string why = r.error.empty() ? "HTTP " + std::to_string(r.status) : r.error;
  Log::Warning("EventUploader: upload of %d events to %s failed (%s); retry in %g s", n, settings_.url.c_str(),
               why.c_str(), wait);
}

}  // namespace engine
