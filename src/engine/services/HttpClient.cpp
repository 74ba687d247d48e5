/*
 * Runs transfers one by one on a thread started at the first valid request and brings the results
 * back to the main thread. Send files the callback in a map under a fresh id and queues a job; the
 * worker takes the job, blocks in Perform and posts a Delivery closure, which looks the id up
 * again and runs the callback. The map belongs to the main thread, while the job list, current and
 * stop are guarded by the worker's mutex. Taking an id out of the map is what silences a callback,
 * however far its request has got.
 */
#include "engine/services/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/services/MainThreadQueue.h"
#include "engine/system/UrlOpener.h"

namespace engine {

namespace {

// libcurl's global state: set up once, from the main thread (it is not safe to do from
// several threads at once), and released when the process ends.
struct CurlGlobal {
  CurlGlobal() { ok = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }
  ~CurlGlobal() {
    if (ok) curl_global_cleanup();
  }
  bool ok = false;
};

// The first call does the set-up and fixes the answer for the whole run; a failed start is not
// tried again.
bool CurlReady() {
  static CurlGlobal global;
  return global.ok;
}

struct Transfer {
  std::string* body = nullptr;
  size_t cap = 0;
  bool tooLong = false;
  const std::atomic<bool>* abort = nullptr;
};

// The size is tested before the append, so the body never grows past the cap: with a cap of 100
// and 90 bytes held, a chunk of 10 still fits and one of 20 ends the transfer. This also covers
// answers that do not announce their length.
size_t OnData(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t n = size * count;
  if (t->body->size() + n > t->cap) {
    t->tooLong = true;
    return 0;  // ends the transfer with a write error
  }
  t->body->append(data, n);
  return n;
}

// A non-zero result makes libcurl stop with CURLE_ABORTED_BY_CALLBACK. It calls this about once a
// second even when no data moves, so an abort can take that long to be noticed.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<Transfer*>(user)->abort->load() ? 1 : 0;
}

HttpClient::Response Perform(const HttpClient::Request& r, const std::atomic<bool>& abort) {
  HttpClient::Response out;
  if (!CurlReady()) {
    out.error = "the HTTP library could not start";
    return out;
  }
  CURL* curl = curl_easy_init();
  if (!curl) {
    out.error = "the HTTP library could not start";
    return out;
  }
  char errorText[CURL_ERROR_SIZE] = {};
  Transfer t{&out.body, r.maxBodyBytes, false, &abort};
  // libcurl reads a time-out of 0 as no limit, so 0.0004 s, which truncates to 0, is raised to 1
  // ms.
  const long timeoutMs = std::max(1L, static_cast<long>(r.timeoutSeconds * 1000.0));
  curl_easy_setopt(curl, CURLOPT_URL, r.url.c_str());
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // no SIGALRM from a worker thread
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r.maxBodyBytes));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnData);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
  // libcurl calls the progress function only with NOPROGRESS off; without this line a cancel could
  // not reach a running transfer.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
  curl_easy_setopt(curl, CURLOPT_USERAGENT, "pressmora");
  curl_slist* headers = nullptr;
  for (const std::string& h : r.headers) headers = curl_slist_append(headers, h.c_str());
  if (headers) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  if (r.method == "POST") {
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    // libcurl keeps this pointer and makes no copy, so the request has to outlive the transfer;
    // Run holds the job until Perform returns. The explicit size lets the body contain zero bytes.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, r.body.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
  } else if (r.method != "GET") {
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, r.method.c_str());
  }

  const CURLcode code = curl_easy_perform(curl);
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  if (code == CURLE_OK) {
    out.status = static_cast<int>(status);
  } else {
    // Part of an answer may have arrived before the failure; it is dropped so that nobody takes it
    // for a whole one. The status stays 0.
    out.body.clear();
    // tooLong is asked first because stopping in OnData shows up as a plain write error, which
    // would hide the real reason.
    if (t.tooLong || code == CURLE_FILESIZE_EXCEEDED)
      out.error = "the answer is longer than " + std::to_string(r.maxBodyBytes) + " bytes";
    else if (code == CURLE_OPERATION_TIMEDOUT)
      out.error = "no answer within " + std::to_string(timeoutMs) + " ms";
    else if (code == CURLE_ABORTED_BY_CALLBACK)
      out.error = "cancelled";
    else
      out.error = errorText[0] ? errorText : curl_easy_strerror(code);
  }
  // The handle refers to this list without copying it, so it can be freed only after the transfer.
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
  return out;
}

}  // namespace

// The mutex guards jobs, current and stop. abortCurrent is atomic because OnProgress reads it
// during a transfer, when the lock is not held.
struct HttpClient::Worker {
  struct Job {
    RequestId id;
    Request request;
  };

  std::mutex mutex;
  std::condition_variable wake;
  std::deque<Job> jobs;
  RequestId current = 0;
  std::atomic<bool> abortCurrent{false};
  bool stop = false;
  std::thread thread;

  void Run(MainThreadQueue& queue, std::weak_ptr<Callbacks> callbacks) {
    for (;;) {
      Job job;
      {
        std::unique_lock<std::mutex> lock(mutex);
        wake.wait(lock, [&] { return stop || !jobs.empty(); });
        if (stop) return;
        job = std::move(jobs.front());
        jobs.pop_front();
        current = job.id;
        // Clears what a cancel of the previous job may have left, which would otherwise abort this
        // one. It happens under the same lock that sets current, so a Cancel for this job comes
        // after it and is not wiped out.
        abortCurrent = false;
      }
      Response response = Perform(job.request, abortCurrent);
      {
        std::lock_guard<std::mutex> lock(mutex);
        // From here a Cancel for this id no longer matches and raises no flag; ids start at 1, so
        // 0 means idle.
        current = 0;
        if (stop) return;
      }
      queue.Post(Delivery(callbacks, job.id, std::move(response)));
    }
  }
};

std::function<void()> HttpClient::Delivery(std::weak_ptr<Callbacks> callbacks, RequestId id, Response response) {
  return [callbacks = std::move(callbacks), id, response = std::move(response)] {
    auto map = callbacks.lock();
    if (!map) return;  // the client is gone
    auto it = map->find(id);
    if (it == map->end()) return;  // cancelled
    // The callback is moved out and its entry erased before it runs, so it may itself call Send or
    // Cancel, and Pending no longer counts it. The local handle keeps the map alive meanwhile.
    Callback done = std::move(it->second);
    map->erase(it);
    if (done) done(response);
  };
}

HttpClient::HttpClient(MainThreadQueue& queue) : queue_(queue), callbacks_(std::make_shared<Callbacks>()) {
  CurlReady();  // on the main thread, before any worker
}

// The flags are set under the lock before the wake-up, so an idle worker wakes to see stop and a
// busy one is aborted through OnProgress. The join must come before worker_ is freed, because the
// thread uses it through a raw pointer.
HttpClient::~HttpClient() {
  callbacks_->clear();
  if (!worker_) return;
  {
    std::lock_guard<std::mutex> lock(worker_->mutex);
    worker_->stop = true;
    worker_->jobs.clear();
    worker_->abortCurrent = true;
  }
  worker_->wake.notify_all();
  if (worker_->thread.joinable()) worker_->thread.join();
}

HttpClient::RequestId HttpClient::Send(Request request, Callback done) {
  const RequestId id = ++nextId_;
  (*callbacks_)[id] = std::move(done);
  // Even this failure goes through the queue, so the callback does not run inside Send, before the
  // caller has the id.
  if (!UrlOpener::IsWebAddress(request.url)) {
    Response refused;
    refused.error = "not an http(s) address: '" + request.url + "'";
    queue_.Post(Delivery(callbacks_, id, std::move(refused)));
    return id;
  }
  if (!worker_) {
    worker_ = std::make_unique<Worker>();
    worker_->thread = std::thread([w = worker_.get(), &q = queue_, weak = std::weak_ptr<Callbacks>(callbacks_)] {
      w->Run(q, weak);
    });
  }
  {
    std::lock_guard<std::mutex> lock(worker_->mutex);
    worker_->jobs.push_back({id, std::move(request)});
  }
  worker_->wake.notify_one();
  return id;
}

// Covers each stage a request can be in: still waiting, it leaves the job list; running, it is
// aborted; already posted, its Delivery finds no entry in the map.
void HttpClient::Cancel(RequestId id) {
  callbacks_->erase(id);
  if (!worker_) return;
  std::lock_guard<std::mutex> lock(worker_->mutex);
  std::erase_if(worker_->jobs, [id](const Worker::Job& j) { return j.id == id; });
  if (worker_->current == id) worker_->abortCurrent = true;
}

}  // namespace engine
