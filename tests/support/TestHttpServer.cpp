/*
 * Answers HTTP requests on loopback from one background thread. The constructor binds and listens
 * before it starts Run, which polls for a connection, accepts it and hands it to Serve; Serve
 * reads the head, asks the handler and either answers and closes or keeps the socket open in
 * silent_. The handler runs on the server thread, so state it shares with a test needs its own
 * synchronisation. The destructor joins that thread before it closes the sockets.
 */
#include "TestHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

namespace platform {
namespace {

// Run wakes this often to look at stopping_, so an idle server delays the destructor's join by
// about 20 ms at most.
constexpr int kStopCheckMilliseconds = 20;

// Binding port 0 lets the system pick a free port, which getsockname reads back. The socket is
// bound but not yet listening, and the caller must close it; on failure the result is -1 and
// `port` is left as it was.
int ListenOnLoopback(int& port) {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  socklen_t length = sizeof address;
  if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    if (fd >= 0) close(fd);
    return -1;
  }
  port = ntohs(address.sin_port);
  return fd;
}

// Reads up to the blank line that ends the request head (or until the peer stops).
std::string ReadHead(int connection) {
  std::string head;
  char buffer[1024];
  // The whole head is searched after each read, so a blank line split over two reads is still
  // found. The two seconds limit each wait, not the head as a whole.
  while (head.find("\r\n\r\n") == std::string::npos) {
    pollfd ready{connection, POLLIN, 0};
    if (poll(&ready, 1, 2000) <= 0) break;
    ssize_t got = read(connection, buffer, sizeof buffer);
    if (got <= 0) break;
    head.append(buffer, static_cast<std::size_t>(got));
  }
  return head;
}

// "GET /path HTTP/1.1" -> "/path".
std::string PathOf(const std::string& head) {
  std::size_t start = head.find(' ');
  // A missing first space passes npos on to `end`, so both malformed cases return an empty path.
  // For "GET /time HTTP/1.1" the spaces are at 3 and 9, and substr(4, 5) gives "/time".
  std::size_t end = start == std::string::npos ? start : head.find(' ', start + 1);
  if (end == std::string::npos) return {};
  return head.substr(start + 1, end - start - 1);
}

void WriteAll(int connection, const std::string& bytes) {
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    // MSG_NOSIGNAL turns a write to a closed peer into an error return; otherwise SIGPIPE could
    // end the whole test program.
    ssize_t wrote = send(connection, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (wrote <= 0) return;
    sent += static_cast<std::size_t>(wrote);
  }
}

}  // namespace

TestHttpServer::TestHttpServer(Handler handler) : handler_(std::move(handler)) {
  listener_ = ListenOnLoopback(port_);
  if (listener_ >= 0 && listen(listener_, 16) == 0) thread_ = std::thread([this] { Run(); });
}

TestHttpServer::~TestHttpServer() {
  stopping_ = true;
  // The server thread fills silent_ without a lock, so the list may be read only after the join.
  if (thread_.joinable()) thread_.join();
  for (int connection : silent_) close(connection);
  if (listener_ >= 0) close(listener_);
}

std::string TestHttpServer::Url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

std::string TestHttpServer::Response(int status, std::string_view body) {
  return "HTTP/1.1 " + std::to_string(status) + " Test\r\nContent-Length: " + std::to_string(body.size()) +
         "\r\nConnection: close\r\n\r\n" + std::string(body);
}

std::string TestHttpServer::UndelimitedResponse(std::string_view body) {
  return "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + std::string(body);
}

void TestHttpServer::Run() {
  while (!stopping_) {
    pollfd ready{listener_, POLLIN, 0};
    if (poll(&ready, 1, kStopCheckMilliseconds) <= 0) continue;
    int connection = accept(listener_, nullptr, nullptr);
    if (connection >= 0) Serve(connection);
  }
}

void TestHttpServer::Serve(int connection) {
  std::string head = ReadHead(connection);
  ++requests_;
  std::optional<std::string> answer = handler_(PathOf(head));
  if (!answer) {
    silent_.push_back(connection);
    return;
  }
  WriteAll(connection, *answer);
  close(connection);
}

int ClosedPort() {
  int port = 0;
  int fd = ListenOnLoopback(port);
  if (fd >= 0) close(fd);
  return port;
}

}  // namespace platform
