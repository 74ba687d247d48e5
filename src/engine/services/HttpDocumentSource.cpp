/*
 * Turns a GET through the HttpClient into a document or a reason for failure. Each Fetch adds its
 * request id to inFlight_ and the answer takes it out again, so several fetches may be open at
 * once and Cancel reaches them all.
 */
#include "engine/services/HttpDocumentSource.h"

#include <algorithm>

namespace engine {

HttpDocumentSource::HttpDocumentSource(MainThreadQueue& queue, std::string url, double timeoutSeconds,
                                       size_t maxBytes)
    : client_(queue), url_(std::move(url)), timeoutSeconds_(timeoutSeconds), maxBytes_(maxBytes) {}

void HttpDocumentSource::Fetch(Callback done) {
  HttpClient::Request request;
  request.url = url_;
  request.timeoutSeconds = timeoutSeconds_;
  request.maxBodyBytes = maxBytes_;
  request.headers.push_back("Accept: application/json");
  // The id is known only once Send returns; the callback runs at a later drain, so it is set.
  auto id = std::make_shared<HttpClient::RequestId>(0);
  *id = client_.Send(std::move(request), [this, id, done = std::move(done)](const HttpClient::Response& r) {
    std::erase(inFlight_, *id);
    Result result;
    if (r.Ok()) {
      result.kind = Result::Kind::Document;
      result.body = r.body;
    } else {
      result.kind = Result::Kind::Failed;
      // A 404 has no error text and becomes "HTTP status 404"; a time-out brings its own text,
      // with status 0.
      result.error = r.error.empty() ? "HTTP status " + std::to_string(r.status) : r.error;
    }
    result.status = r.status;
    if (done) done(result);
  });
  inFlight_.push_back(*id);
}

void HttpDocumentSource::Cancel() {
  for (HttpClient::RequestId id : inFlight_) client_.Cancel(id);
  inFlight_.clear();
}

}  // namespace engine
