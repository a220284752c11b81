// HttpWorker in the browser build: each job is one fetch() of the page, with
// an AbortController for its time-out; the answer comes back through
// game_http_done on the page's one thread and waits in `completed_` for the
// client's Poll. A worker destroyed with transfers in flight aborts them, and
// their late answers are dropped.
#include "platform/net/HttpWorker.h"

#include <emscripten.h>
#include <spdlog/fmt/fmt.h>

#include <cstdlib>
#include <unordered_map>
#include <utility>

// clang-format off
// An answer over `maxBytes` is not copied into the module: only its length goes back.
EM_JS(void, game_http_get, (int token, double id, const char* url, int timeoutMs, double maxBytes), {
  const http = Module.gameHttp || (Module.gameHttp = { workers: {} });
  const requests = http.workers[token] || (http.workers[token] = new Map());
  const controller = new AbortController();
  requests.set(id, controller);
  let timedOut = false;
  const timer = setTimeout(function () { timedOut = true; controller.abort(); }, timeoutMs);
  const text = function (value) {
    const size = lengthBytesUTF8(value) + 1;
    const buffer = _malloc(size);
    stringToUTF8(value, buffer, size);
    return buffer;
  };
  const finish = function (status, bytes, error) {
    clearTimeout(timer);
    if (http.workers[token] !== requests || !requests.delete(id)) return;
    let body = 0;
    if (bytes && bytes.length > 0 && bytes.length <= maxBytes) {
      body = _malloc(bytes.length);
      HEAPU8.set(bytes, body);
    }
    _game_http_done(token, id, status, body, bytes ? bytes.length : 0, error === null ? 0 : text(error));
  };
  fetch(UTF8ToString(url), { signal: controller.signal, redirect: "follow", cache: "no-store" })
    .then(function (response) {
      return response.arrayBuffer().then(function (buffer) { finish(response.status, new Uint8Array(buffer), null); });
    })
    .catch(function (e) { finish(0, null, timedOut ? "timed out after " + timeoutMs + " ms" : String(e)); });
});

EM_JS(void, game_http_abort, (int token), {
  const http = Module.gameHttp;
  const requests = http && http.workers[token];
  if (!requests) return;
  delete http.workers[token];
  requests.forEach(function (controller) { controller.abort(); });
});
// clang-format on

namespace platform {
namespace {

std::unordered_map<int, HttpWorker*>& Workers() {
  static std::unordered_map<int, HttpWorker*> workers;
  return workers;
}

int NextToken() {
  static int next = 0;
  return ++next;
}

}  // namespace

void CompleteFetch(int token, std::uint64_t id, int status, const char* body, int length, const char* error) {
  auto found = Workers().find(token);
  if (found == Workers().end()) return;
  HttpWorker& worker = *found->second;
  HttpResult result;
  result.statusCode = status;
  if (error != nullptr) {
    result.error = error;
    result.isNetworkError = true;
  } else if (static_cast<std::size_t>(length) > worker.maxBodyBytes_) {
    result.error = fmt::format("answer larger than {} bytes", worker.maxBodyBytes_);
  } else {
    if (length > 0) result.body.assign(body, static_cast<std::size_t>(length));
    if (status >= 400) {
      result.isHttpError = true;
      result.error = fmt::format("HTTP {}", status);
    }
  }
  worker.completed_.push_back({id, std::move(result)});
}

HttpWorker::HttpWorker(std::size_t maxBodyBytes, std::string /*curlLibrary*/)
    : maxBodyBytes_(maxBodyBytes), token_(NextToken()) {
  Workers()[token_] = this;
}

HttpWorker::~HttpWorker() {
  Workers().erase(token_);
  game_http_abort(token_);
}

void HttpWorker::Submit(Job job) {
  game_http_get(token_, static_cast<double>(job.id), job.url.c_str(),
                static_cast<int>(job.timeoutMilliseconds), static_cast<double>(maxBodyBytes_));
}

std::vector<HttpWorker::Completion> HttpWorker::TakeCompleted() {
  return std::exchange(completed_, {});
}

}  // namespace platform

// The page's answer to game_http_get: `status` 0 and `error` set when no
// answer came. Takes both buffers (made with malloc).
extern "C" EMSCRIPTEN_KEEPALIVE void game_http_done(int token, double id, int status, char* body, int length,
                                                    char* error) {
  platform::CompleteFetch(token, static_cast<std::uint64_t>(id), status, body, length, error);
  std::free(body);
  std::free(error);
}
