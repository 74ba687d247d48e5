// HTTP(S) requests with libcurl on a worker thread of the client's own. Requests run one at a
// time in the order sent; each result is handed to the main thread through a MainThreadQueue
// and its callback runs there, exactly once, unless the request was cancelled or the client
// destroyed first. Only http:// and https:// addresses are fetched (redirects included), each
// request has a time limit and a cap on the size of the body it accepts.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class MainThreadQueue;

class HttpClient {
 public:
  struct Request {
    std::string method = "GET";  // GET or POST
    std::string url;
    std::vector<std::string> headers;  // "Name: value"
    std::string body;                  // sent with POST
    double timeoutSeconds = 10;        // the whole exchange, connecting included
    size_t maxBodyBytes = 1 << 20;     // a longer answer fails
  };
  struct Response {
    int status = 0;     // the HTTP status; 0 when no answer came
    std::string body;
    std::string error;  // empty when an answer came (whatever its status)
    // An answer with a 2xx status.
    bool Ok() const { return error.empty() && status >= 200 && status < 300; }
  };
  using Callback = std::function<void(const Response&)>;
  using RequestId = uint64_t;

  explicit HttpClient(MainThreadQueue& queue);
  // Aborts the transfer in flight, drops those waiting and joins the worker; no callback runs
  // after this.
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Main thread. An address that is not http(s) fails at the next drain without a request.
  RequestId Send(Request request, Callback done);
  // Main thread: the callback of this request never runs; a transfer in flight is aborted.
  void Cancel(RequestId id);
  // Requests sent whose callback has not run yet.
  int Pending() const { return static_cast<int>(callbacks_->size()); }

 private:
  struct Worker;
  using Callbacks = std::map<RequestId, Callback>;
  // The main-thread job that runs a request's callback, if it is still wanted.
  static std::function<void()> Delivery(std::weak_ptr<Callbacks> callbacks, RequestId id, Response response);

  MainThreadQueue& queue_;
  std::shared_ptr<Callbacks> callbacks_;  // main thread only; results reach it through a weak handle
  std::unique_ptr<Worker> worker_;
  RequestId nextId_ = 0;
};

}  // namespace engine
