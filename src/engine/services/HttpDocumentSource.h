// The remote document at an HTTP(S) address, fetched with a GET on the HttpClient's worker.
// A 2xx answer is the document; any other status, a time-out, a refused connection or an
// answer over the size cap fails with the reason.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "engine/services/HttpClient.h"
#include "engine/services/RemoteDocumentSource.h"

namespace engine {

class HttpDocumentSource : public RemoteDocumentSource {
 public:
  HttpDocumentSource(MainThreadQueue& queue, std::string url, double timeoutSeconds, size_t maxBytes = 1 << 20);
  void Fetch(Callback done) override;
  void Cancel() override;
  const std::string& Describe() const override { return url_; }

 private:
  HttpClient client_;
  std::string url_;
  double timeoutSeconds_;
  size_t maxBytes_;
  std::vector<HttpClient::RequestId> inFlight_;
};

}  // namespace engine
