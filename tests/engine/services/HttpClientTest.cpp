/*
 * Checks that HTTP results come back as jobs on the thread that drains the queue, and that a
 * request ends in an answer, in an error or, once cancelled, in silence. The first test pins the
 * queue's own rules of order and thread. The others send requests to a local TestHttpServer and
 * pump the queue with DrainUntil until the callback has run. The queue is declared before the
 * client that is given it, and so is destroyed after it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "TestHttpServer.h"
#include "engine/services/HttpClient.h"
#include "engine/services/MainThreadQueue.h"

using namespace engine;
using services_test::DrainUntil;
using services_test::TestHttpServer;

namespace {

TEST(MainThreadQueueTest, JobsRunInOrderOnTheDrainingThreadAndLaterPostsWait) {
  MainThreadQueue queue;
  std::vector<int> ran;
  std::thread worker([&] {
    for (int i = 0; i < 3; ++i) queue.Post([&ran, i] { ran.push_back(i); });
  });
  // Joining first fixes the order, with jobs 0, 1 and 2 queued ahead of job 3, and lets the vector
  // be read with no other thread running.
  worker.join();
  EXPECT_TRUE(ran.empty());  // nothing runs off the draining thread
  queue.Post([&] {
    ran.push_back(3);
    queue.Post([&] { ran.push_back(4); });  // posted while draining: the next drain
    EXPECT_EQ(queue.Drain(), 0);             // and a drain from a job does nothing
  });
  // Drain returns how many jobs it ran: the worker's three and the one above. The job posted from
  // inside is left out and makes the 1 of the next drain.
  EXPECT_EQ(queue.Drain(), 4);
  EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(queue.Drain(), 1);
  EXPECT_EQ(ran.back(), 4);
}

HttpClient::Request Get(const std::string& url) {
  HttpClient::Request r;
  r.url = url;
  return r;
}

// One row of the table below. The name is also the path asked for, so it has to match what the
// server's handler tests; "missing" matches nothing there and gets the 404.
struct Case {
  const char* name;
  double timeout;
  size_t cap;
  int status;           // expected
  const char* body;     // expected
  const char* error;    // a part of the expected error; empty for none
};

TEST(HttpClientTest, AnswersFailuresAndLimitsReachTheMainThread) {
  // The third value of a Reply is its delay in seconds: "/slow" would answer after 5 s, where its
  // row allows 0.3 s. "/big" sends 4096 bytes against a cap of 1024.
  TestHttpServer server([](const TestHttpServer::Request& r) {
    if (r.path == "/ok") return TestHttpServer::Reply{200, "{\"a\":1}"};
    if (r.path == "/big") return TestHttpServer::Reply{200, std::string(4096, 'x')};
    if (r.path == "/slow") return TestHttpServer::Reply{200, "late", 5};
    return TestHttpServer::Reply{404, "missing"};
  });
  const std::string refused = "http://127.0.0.1:" + std::to_string(TestHttpServer::UnusedPort()) + "/";
  const Case cases[] = {
      {"ok", 5, 1024, 200, "{\"a\":1}", ""},
      {"missing", 5, 1024, 404, "missing", ""},
      {"big", 5, 1024, 0, "", "longer than 1024 bytes"},
      {"slow", 0.3, 1024, 0, "", "no answer within 300 ms"},
  };
  MainThreadQueue queue;
  HttpClient client(queue);
  const auto main = std::this_thread::get_id();
  for (const Case& c : cases) {
    std::optional<HttpClient::Response> got;
    HttpClient::Request request;
    request.url = server.Url(std::string("/") + c.name);
    request.timeoutSeconds = c.timeout;
    request.maxBodyBytes = c.cap;
    // The callback writes to a local of this loop turn, so the wait below has to see it run before
    // the turn ends.
    client.Send(request, [&](const HttpClient::Response& r) {
      EXPECT_EQ(std::this_thread::get_id(), main);
      got = r;
    });
    ASSERT_TRUE(DrainUntil(queue, [&] { return got.has_value(); })) << c.name;
    // A 404 is still an answer: its status and body come through and only Ok() is false. Status 0
    // stands for a request that got no usable answer, and the body is then empty, even for "/big".
    EXPECT_EQ(got->status, c.status) << c.name;
    EXPECT_EQ(got->body, c.body) << c.name;
    EXPECT_NE(got->error.find(c.error), std::string::npos) << c.name << ": " << got->error;
    EXPECT_EQ(got->Ok(), c.status == 200) << c.name;
  }

  // No listener, and addresses that are not the web's: failures, never a hang.
  for (const std::string& url : {refused, std::string("file:///etc/passwd"), std::string("ftp://127.0.0.1/"),
                                std::string("http:///nohost")}) {
    std::optional<HttpClient::Response> got;
    client.Send(Get(url), [&](const HttpClient::Response& r) { got = r; });
    ASSERT_TRUE(DrainUntil(queue, [&] { return got.has_value(); })) << url;
    EXPECT_FALSE(got->Ok()) << url;
    EXPECT_EQ(got->status, 0) << url;
    EXPECT_FALSE(got->error.empty()) << url;
  }
  EXPECT_EQ(client.Pending(), 0);
}

TEST(HttpClientTest, PostCarriesBodyAndHeaders) {
  // Answers 202 rather than 200. The callback sets its flag from Ok(), so the wait succeeds only
  // if 202 counts as success too.
  TestHttpServer server([](const TestHttpServer::Request&) { return TestHttpServer::Reply{202, "{}"}; });
  MainThreadQueue queue;
  HttpClient client(queue);
  bool done = false;
  HttpClient::Request request = Get(server.Url("/in"));
  request.method = "POST";
  request.headers = {"Content-Type: application/json", "X-Api-Key: k1"};
  request.body = "[1,2]";
  client.Send(request, [&](const HttpClient::Response& r) { done = r.Ok(); });
  ASSERT_TRUE(DrainUntil(queue, [&] { return done; }));
  const auto seen = server.Requests();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].method, "POST");
  EXPECT_EQ(seen[0].path, "/in");
  EXPECT_EQ(seen[0].body, "[1,2]");
  // Sent as X-Api-Key and looked up in lower case; HTTP header names do not depend on case.
  EXPECT_EQ(seen[0].headers.at("x-api-key"), "k1");
}

TEST(HttpClientTest, CancelledOrOrphanedRequestsNeverCallBack) {
  TestHttpServer server([](const TestHttpServer::Request&) { return TestHttpServer::Reply{200, "x", 0.4}; });
  MainThreadQueue queue;
  int calls = 0;
  auto client = std::make_unique<HttpClient>(queue);
  const auto first = client->Send(Get(server.Url("/1")), [&](const HttpClient::Response&) { ++calls; });
  client->Send(Get(server.Url("/2")), [&](const HttpClient::Response&) { ++calls; });
  client->Cancel(first);
  // The first request was cancelled with its answer still 0.4 s away, so the one call awaited here
  // is the second's.
  ASSERT_TRUE(DrainUntil(queue, [&] { return calls == 1; }));
  // A slow request in flight when the client ends: the end aborts it rather than waiting.
  client->Send(Get(server.Url("/3")), [&](const HttpClient::Response&) { ++calls; });
  // Lets the request get under way but leaves about 0.35 s of the server's delay. An end that
  // waited for the answer would take about that long and miss the bound below.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  const auto start = std::chrono::steady_clock::now();
  client.reset();
  EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 0.35);
  // Sleeps past the time the third answer was due, then drains, so that a late callback would show
  // as a second call.
  std::this_thread::sleep_for(std::chrono::milliseconds(600));
  queue.Drain();
  EXPECT_EQ(calls, 1);
}

}  // namespace
