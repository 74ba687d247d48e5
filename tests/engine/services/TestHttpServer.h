// A tiny HTTP/1.1 server on 127.0.0.1 for tests: one connection at a time on a thread of its
// own, each answered by the handler (which may ask for a delay before the answer) and then
// closed. It records every request it read in full.
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cctype>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace services_test {

// The socket is listening before the constructor returns, so a client may connect at once. The
// handler runs on the server's thread, so state it shares with the test needs its own guard.
// mutex_ guards stop_ and requests_, and wake_ cuts a delayed reply short at shutdown.
class TestHttpServer {
 public:
  struct Request {
    std::string method, path, body;
    // A header sent twice keeps its last value.
    std::map<std::string, std::string> headers;  // names in lower case
  };
  struct Reply {
    int status = 200;
    std::string body;
    double delaySeconds = 0;  // wait before answering (a slow server)
  };
  using Handler = std::function<Reply(const Request&)>;

  explicit TestHttpServer(Handler handler) : handler_(std::move(handler)) {
    listen_ = socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, so servers can run side by side; getsockname below
    // tells which one it was.
    addr.sin_port = 0;
    bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    listen(listen_, 16);
    socklen_t len = sizeof addr;
    getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    // Started last, because Serve uses listen_ and the members declared after thread_ straight
    // away.
    thread_ = std::thread([this] { Serve(); });
  }
  ~TestHttpServer() {
    {
      // Setting stop_ under the lock keeps a delayed reply from missing the wake-up between its
      // check and its sleep.
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    // Joined before the close so that Serve is not left polling a closed descriptor.
    thread_.join();
    close(listen_);
  }

  int Port() const { return port_; }
  std::string Url(const std::string& path = "/") const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  std::vector<Request> Requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
  }
  size_t RequestCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_.size();
  }

  // A loopback port nothing listens on (bound, then closed again).
  static int UnusedPort() {
    int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
    close(s);
    return ntohs(addr.sin_port);
  }

 private:
  bool Stopping() {
    std::lock_guard<std::mutex> lock(mutex_);
    return stop_;
  }

  void Serve() {
    while (!Stopping()) {
      pollfd p{listen_, POLLIN, 0};
      // The 20 ms limit lets the loop notice stop_ when no client comes; a bare accept would block
      // the destructor's join.
      if (poll(&p, 1, 20) <= 0) continue;
      const int c = accept(listen_, nullptr, nullptr);
      if (c < 0) continue;
      Handle(c);
      close(c);
    }
  }

  // Reads one request; false when the peer went away first.
  static bool ReadRequest(int c, Request& r) {
    std::string data;
    char buf[4096];
    size_t headerEnd = std::string::npos;
    size_t length = 0;
    for (;;) {
      if (headerEnd == std::string::npos) {
        // Searches all the data so far, so a blank line split between two reads is still found.
        // Once it is found, the headers are not parsed again.
        headerEnd = data.find("\r\n\r\n");
        if (headerEnd != std::string::npos) {
          std::string head = data.substr(0, headerEnd);
          size_t lineEnd = head.find("\r\n");
          std::string first = head.substr(0, lineEnd);
          // For "GET /config HTTP/1.1" the spaces are at 3 and 11, so the path is the 11 - 3 - 1 =
          // 7 characters from 4.
          size_t sp1 = first.find(' '), sp2 = first.find(' ', sp1 + 1);
          r.method = first.substr(0, sp1);
          r.path = first.substr(sp1 + 1, sp2 - sp1 - 1);
          size_t pos = lineEnd == std::string::npos ? head.size() : lineEnd + 2;
          while (pos < head.size()) {
            size_t e = head.find("\r\n", pos);
            // The last header has no line break, since head was cut just before the blank line.
            if (e == std::string::npos) e = head.size();
            std::string line = head.substr(pos, e - pos);
            size_t colon = line.find(':');
            if (colon != std::string::npos) {
              std::string name = line.substr(0, colon);
              // Lower case makes the content-length lookup work for any spelling. The unsigned
              // cast is needed because tolower is undefined for negative values.
              for (char& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
              size_t v = line.find_first_not_of(' ', colon + 1);
              r.headers[name] = v == std::string::npos ? "" : line.substr(v);
            }
            pos = e + 2;
          }
          if (auto it = r.headers.find("content-length"); it != r.headers.end()) length = std::stoul(it->second);
        }
      }
      // The 4 is the blank line's own length: headers ending at 50 with a 10-byte body need 64
      // bytes. Without a content-length the body is empty.
      if (headerEnd != std::string::npos && data.size() >= headerEnd + 4 + length) {
        r.body = data.substr(headerEnd + 4, length);
        return true;
      }
      pollfd p{c, POLLIN, 0};
      // The two seconds count from the last data received, not from the start of the request.
      if (poll(&p, 1, 2000) <= 0) return false;
      const ssize_t n = recv(c, buf, sizeof buf, 0);
      if (n <= 0) return false;
      data.append(buf, static_cast<size_t>(n));
    }
  }

  void Handle(int c) {
    Request r;
    if (!ReadRequest(c, r)) return;
    {
      // Recorded before the handler runs, so a request shows up even while its reply is delayed.
      // The lock is released first, so the handler may call Requests itself.
      std::lock_guard<std::mutex> lock(mutex_);
      requests_.push_back(r);
    }
    Reply reply = handler_(r);
    if (reply.delaySeconds > 0) {
      std::unique_lock<std::mutex> lock(mutex_);
      // Waiting releases the mutex, so the test can read the requests during the delay. At
      // shutdown the connection closes without a reply.
      wake_.wait_for(lock, std::chrono::duration<double>(reply.delaySeconds), [this] { return stop_; });
      if (stop_) return;
    }
    std::string out = "HTTP/1.1 " + std::to_string(reply.status) + " X\r\nContent-Type: application/json\r\n" +
                      "Content-Length: " + std::to_string(reply.body.size()) + "\r\nConnection: close\r\n\r\n" +
                      reply.body;
    size_t sent = 0;
    while (sent < out.size()) {
      // send may take only part of the reply, hence the loop. MSG_NOSIGNAL turns a vanished peer
      // into an error instead of a signal that would end the test process.
      const ssize_t n = send(c, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) break;
      sent += static_cast<size_t>(n);
    }
  }

  Handler handler_;
  int listen_ = -1;
  int port_ = 0;
  std::thread thread_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  bool stop_ = false;
  std::vector<Request> requests_;
};

// Drains the queue until done() holds or the time runs out; true when it held.
template <class Queue, class Done>
bool DrainUntil(Queue& queue, Done done, double seconds = 10) {
  // The condition is checked before the first drain, so one that already holds returns true
  // without touching the queue.
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    queue.Drain();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

}  // namespace services_test
