/*
 * Runs HttpClient against a small server on the local machine and checks how each outcome shows in
 * HttpResult. Get only starts a request; its result and callback are delivered by Poll, so most
 * tests go through WaitFor, which polls until the handle is done. The server counts what reaches
 * it, which tells a request that was refused or kept back from one that was sent and failed. The
 * last test checks the starting state of InternetReachability.
 */
#include "platform/core/Log.h"
#include "platform/net/HttpClient.h"
#include "platform/net/InternetReachability.h"

#include "TestHttpServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Polls like the engine's frame loop until the request is delivered (or a generous deadline passes).
// Answers a copy: the caller may have let go of the handle.
HttpResult WaitFor(HttpClient& client, const HttpRequestHandle& request) {
  // The deadline turns a hang into a failed check. After it the returned result is not done, which
  // is why callers look at done before the other fields.
  const auto deadline = Clock::now() + 10s;
  while (!request.IsDone() && Clock::now() < deadline) {
    client.Poll();
    std::this_thread::sleep_for(2ms);
  }
  return request.Result();
}

// Waits without polling the client, so a test can know that requests have arrived while nothing
// has been delivered yet. It returns silently after 10 s; the caller's own checks must notice.
void WaitForRequests(const TestHttpServer& server, int count) {
  const auto deadline = Clock::now() + 10s;
  while (server.RequestCount() < count && Clock::now() < deadline) std::this_thread::sleep_for(2ms);
}

// The server itself is passed in because the redirect to ftp needs its port, which is known only
// once it has been built.
std::optional<std::string> Route(const TestHttpServer* self, const std::string& path) {
  if (path == "/time") return TestHttpServer::Response(200, "1700000000123");
  if (path == "/missing") return TestHttpServer::Response(404, "no such page");
  if (path == "/broken") return TestHttpServer::Response(500, "");
  if (path == "/big") return TestHttpServer::Response(200, std::string(4096, 'x'));
  if (path == "/big-undelimited") return TestHttpServer::UndelimitedResponse(std::string(4096, 'x'));
  if (path == "/moved") return "HTTP/1.1 302 Found\r\nLocation: /time\r\nContent-Length: 0\r\n\r\n";
  // The target is this server's own port, so a client that followed the redirect would come back
  // here rather than go to some other host.
  if (path == "/to-ftp")
    return "HTTP/1.1 302 Found\r\nLocation: ftp://127.0.0.1:" + std::to_string(self->Port()) +
           "/x\r\nContent-Length: 0\r\n\r\n";
  return std::nullopt;  // silent
}

// An HTTP error is still an answer: the 404 keeps its status and body and also sets an error text.
// An answer over the cap keeps status 200 but loses its body, and counts as neither an HTTP nor a
// network error.
TEST(HttpClientTest, AnswersBecomeResults) {
  struct Case {
    const char* path;
    std::size_t maxBody;
    long status;
    std::string body;
    bool httpError;
    bool failed;
    int requests;  // reaching the server, redirects included
  };
  const std::size_t big = HttpClient::kDefaultMaxBodyBytes;
  const Case cases[] = {
      {"/time", big, 200, "1700000000123", false, false, 1},
      {"/missing", big, 404, "no such page", true, true, 1},
      {"/broken", big, 500, "", true, true, 1},
      {"/big", big, 200, std::string(4096, 'x'), false, false, 1},
      {"/big", 1024, 200, "", false, true, 1},              // declared length over the cap
      {"/big-undelimited", 1024, 200, "", false, true, 1},  // the cap holds while reading too
      {"/moved", big, 200, "1700000000123", false, false, 2},
      {"/to-ftp", big, 302, "", false, true, 1},  // never followed off http
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " cap " + std::to_string(c.maxBody));
    const TestHttpServer* self = nullptr;
    // Captures the pointer by reference since the server does not exist yet. It is set on the next
    // line, before any request can call the handler.
    TestHttpServer server([&self](const std::string& path) { return Route(self, path); });
    self = &server;
    // The cap is fixed at construction, so each case needs its own client.
    HttpClient client(c.maxBody);
    const HttpResult result = WaitFor(client, client.Get(server.Url(c.path), 5.0));
    ASSERT_TRUE(result.done);
    EXPECT_EQ(result.statusCode, c.status);
    EXPECT_EQ(result.body, c.body);
    EXPECT_EQ(result.isHttpError, c.httpError);
    EXPECT_FALSE(result.isNetworkError);
    EXPECT_EQ(!result.error.empty(), c.failed) << result.error;
    // The followed redirect counts twice, once for /moved and once for /time; the ftp one stops
    // after the first answer.
    EXPECT_EQ(server.RequestCount(), c.requests);
  }
}

// Nothing listens on the port, so no answer ever arrives. That is why the status stays 0 and only
// the network flag is set.
TEST(HttpClientTest, RefusedConnectionIsANetworkError) {
  HttpClient client;
  const HttpResult result =
      WaitFor(client, client.Get("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/time", 2.0));
  ASSERT_TRUE(result.done);
  EXPECT_TRUE(result.isNetworkError);
  EXPECT_FALSE(result.isHttpError);
  EXPECT_FALSE(result.error.empty());
  EXPECT_EQ(result.statusCode, 0);
}

TEST(HttpClientTest, OfflineEveryRequestFailsAsANetworkErrorUntilTheNetworkIsBack) {
  TestHttpServer server([](const std::string&) { return TestHttpServer::Response(200, "ok"); });
  const std::string url = "http://127.0.0.1:" + std::to_string(server.Port()) + "/time";
  HttpClient client;
  client.SetOffline(true);
  const HttpResult offline = WaitFor(client, client.Get(url, 2.0));
  EXPECT_TRUE(offline.done);
  EXPECT_TRUE(offline.isNetworkError);
  EXPECT_FALSE(offline.Succeeded());
  // The server is up and would answer, so a count of 0 shows that the failure comes from the
  // offline switch and not from the connection.
  EXPECT_EQ(server.RequestCount(), 0) << "nothing leaves the device";
  // The same client must recover; the switch may not leave it broken for later requests.
  client.SetOffline(false);
  EXPECT_TRUE(WaitFor(client, client.Get(url, 2.0)).Succeeded());
  EXPECT_EQ(server.RequestCount(), 1);
}

TEST(HttpClientTest, SilentServerEndsAtTheTimeOut) {
  TestHttpServer server([](const std::string&) { return std::nullopt; });
  HttpClient client;
  const auto start = Clock::now();
  // The 0.5 s time-out must end the wait well before the 10 s deadline in WaitFor, which would
  // leave done false.
  const HttpResult result = WaitFor(client, client.Get(server.Url("/time"), 0.5));
  ASSERT_TRUE(result.done);
  EXPECT_TRUE(result.isNetworkError);
  EXPECT_LT(Clock::now() - start, 3s);  // generous: only shows that the time-out is honoured
}

// A refusal carries an error text but is not a network error, so a caller can tell a bad request
// from a bad connection. NaN has its own case because each ordered comparison with it is false: a
// check for "zero or less" alone would let it through.
TEST(HttpClientTest, RefusesWithoutARequestWhatIsNotAnHttpGetWithATimeOut) {
  TestHttpServer server([](const std::string&) { return TestHttpServer::Response(200, "ok"); });
  const std::string port = std::to_string(server.Port());
  struct Case {
    std::string url;
    double timeout;
  };
  const Case cases[] = {
      {"ftp://127.0.0.1:" + port + "/time", 2.0},
      {"file:///etc/hostname", 2.0},
      {"gopher://127.0.0.1:" + port + "/", 2.0},
      {"127.0.0.1:" + port + "/time", 2.0},  // no scheme at all
      {"", 2.0},
      {server.Url("/time"), 0.0},
      {server.Url("/time"), -1.0},
      {server.Url("/time"), std::nan("")},
  };
  HttpClient client;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url + " timeout " + std::to_string(c.timeout));
    int calls = 0;
    HttpRequestHandle request = client.Get(c.url, c.timeout, [&calls](const HttpResult&) { ++calls; });
    EXPECT_FALSE(request.IsDone());  // even a refusal is delivered by Poll
    // One call is enough, as a refusal has no network answer to wait for.
    client.Poll();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(request.IsDone());
    EXPECT_FALSE(request.Result().error.empty());
    EXPECT_FALSE(request.Result().isNetworkError);
  }
  // Upper-case schemes are still http.
  EXPECT_TRUE(WaitFor(client, client.Get("HTTP://127.0.0.1:" + port + "/time", 2.0)).Succeeded());
  // The one request is the upper-case one just above, so none of the refused cases reached the
  // server.
  EXPECT_EQ(server.RequestCount(), 1);
}

TEST(HttpClientTest, CallbacksRunOnlyInsidePollOnThePollingThread) {
  TestHttpServer server([](const std::string&) { return TestHttpServer::Response(200, "ok"); });
  HttpClient client;
  bool insidePoll = false;
  std::vector<std::thread::id> callers;
  std::vector<HttpRequestHandle> requests;
  for (int i = 0; i < 3; ++i) {
    requests.push_back(client.Get(server.Url("/time"), 5.0, [&](const HttpResult& result) {
      // The flag is true only while the loop below is inside Poll, so a callback made from Get or
      // from another thread while the test sleeps fails here.
      EXPECT_TRUE(insidePoll);
      EXPECT_TRUE(result.done);
      callers.push_back(std::this_thread::get_id());
    }));
  }
  // Polling here would defeat the test: the answers must be able to arrive with nobody collecting
  // them.
  WaitForRequests(server, 3);
  std::this_thread::sleep_for(50ms);  // give the answers time to arrive; still nothing may run
  EXPECT_TRUE(callers.empty());
  for (const HttpRequestHandle& request : requests) EXPECT_FALSE(request.IsDone());

  const auto deadline = Clock::now() + 10s;
  // Reading the list without a lock relies on the very rule being tested, that callbacks run on
  // this thread.
  while (callers.size() < 3 && Clock::now() < deadline) {
    insidePoll = true;
    client.Poll();
    insidePoll = false;
    std::this_thread::sleep_for(2ms);
  }
  ASSERT_EQ(callers.size(), 3u);
  for (std::thread::id caller : callers) EXPECT_EQ(caller, std::this_thread::get_id());
  EXPECT_EQ(client.PendingCount(), 0);
}

// A dropped request never calls back, yet its handle still becomes done without success, so code
// that watches a handle does not wait forever.
TEST(HttpClientTest, DestroyingTheClientAbortsRequestsInFlight) {
  TestHttpServer server([](const std::string&) { return std::nullopt; });
  int calls = 0;
  // Declared outside the block so that the handles outlive the client and can be read after it is
  // gone.
  HttpRequestHandle first;
  HttpRequestHandle second;
  const auto start = Clock::now();
  {
    HttpClient client;
    first = client.Get(server.Url("/a"), 60.0, [&calls](const HttpResult&) { ++calls; });
    second = client.Get(server.Url("/b"), 60.0, [&calls](const HttpResult&) { ++calls; });
    // Both transfers must really be under way; otherwise the destructor would have nothing to
    // abort and the test would show little.
    WaitForRequests(server, 2);
    client.Poll();
  }
  EXPECT_LT(Clock::now() - start, 10s);  // far below the 60 s time-out: the transfers were aborted
  EXPECT_EQ(calls, 0);
  for (const HttpRequestHandle* request : {&first, &second}) {
    EXPECT_TRUE(request->IsDone());
    EXPECT_FALSE(request->Result().Succeeded());
  }
}

// Without libcurl every request fails, none as a success, and the log says why once.
TEST(HttpClientTest, MissingCurlLibraryFailsEveryRequestAndIsLoggedOnce) {
  TestHttpServer server([](const std::string&) { return TestHttpServer::Response(200, "ok"); });
  const std::string missing = "libno-such-curl.so.4";
  LogCapture capture;
  int calls = 0;
  // Two rounds of two requests give four callbacks but one log line, so the report is made once
  // across clients and not once for each of them.
  for (int round = 0; round < 2; ++round) {  // a second client asks for the library again
    HttpClient client(HttpClient::kDefaultMaxBodyBytes, missing);
    std::vector<HttpRequestHandle> requests;
    for (int i = 0; i < 2; ++i)
      requests.push_back(client.Get(server.Url("/time"), 2.0, [&calls](const HttpResult&) { ++calls; }));
    for (const HttpRequestHandle& request : requests) {
      const HttpResult result = WaitFor(client, request);
      ASSERT_TRUE(result.done);
      EXPECT_FALSE(result.Succeeded());
      EXPECT_TRUE(result.isNetworkError);
      EXPECT_EQ(result.statusCode, 0);
      // The error of each request names the library, not only the log, so a caller can show the
      // cause.
      EXPECT_NE(result.error.find(missing), std::string::npos) << result.error;
    }
    EXPECT_EQ(client.PendingCount(), 0);
  }
  EXPECT_EQ(calls, 4);
  EXPECT_EQ(server.RequestCount(), 0);
  EXPECT_EQ(capture.Count(LogLevel::Error), 1);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "cannot load " + missing));
}

// Reachable is the starting state, so code that asks before anything has been reported does not
// act as if offline.
TEST(InternetReachabilityTest, ReachableUntilATestSaysOtherwise) {
  InternetReachability reachability;
  EXPECT_TRUE(reachability.IsReachable());
  reachability.SetReachable(false);
  EXPECT_FALSE(reachability.IsReachable());
}

}  // namespace
}  // namespace platform
