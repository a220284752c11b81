// TestHttpServer: a tiny HTTP server on 127.0.0.1 for tests, one thread, one
// connection at a time. For every request the handler gets the path and answers
// the raw response bytes, or nothing to accept and stay silent (the connection
// stays open until the server goes away).
//
//   platform::TestHttpServer server([](const std::string& path) -> std::optional<std::string> {
//     return platform::TestHttpServer::Response(200, "1700000000123");
//   });
//   client.Get(server.Url("/time"), 2.0, ...);
#pragma once

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace platform {

class TestHttpServer {
 public:
  using Handler = std::function<std::optional<std::string>(const std::string& path)>;

  explicit TestHttpServer(Handler handler);
  ~TestHttpServer();
  TestHttpServer(const TestHttpServer&) = delete;
  TestHttpServer& operator=(const TestHttpServer&) = delete;

  int Port() const { return port_; }
  std::string Url(std::string_view path) const;
  // Requests whose request line arrived, silent ones included.
  int RequestCount() const { return requests_.load(); }

  // A complete answer with a Content-Length.
  static std::string Response(int status, std::string_view body);
  // An answer whose body simply runs until the connection closes.
  static std::string UndelimitedResponse(std::string_view body);

 private:
  void Run();
  void Serve(int connection);

  Handler handler_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<int> requests_{0};
  std::vector<int> silent_;
  std::thread thread_;
};

// A port on 127.0.0.1 that nothing listens on: bound once, then closed again.
int ClosedPort();

}  // namespace platform
