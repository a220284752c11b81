/*
 * Sets up one GET on an easy handle, collects its body and turns the final code into an
 * HttpResult. The constructor leaves its first failure in setupError_, to be checked before the
 * handle is run. During the transfer libcurl passes pieces of the body to OnBody, which appends
 * them to body_ or sets overLimit_. Finish comes last and once, because it moves body_ out.
 */
#include "platform/net/CurlTransfer.h"

#include <curl/curl.h>
#include <spdlog/fmt/fmt.h>

namespace platform {
namespace {

constexpr const char* kAllowedProtocols = "http,https";
constexpr long kMaxRedirects = 5;

// Failures of the caller or of the answer's size; every other one means no usable answer arrived.
bool IsNetworkFailure(CURLcode code) {
  switch (code) {
    case CURLE_OK:
    case CURLE_URL_MALFORMAT:
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_WRITE_ERROR:
    case CURLE_FILESIZE_EXCEEDED:
    case CURLE_OUT_OF_MEMORY:
    case CURLE_BAD_FUNCTION_ARGUMENT:
      return false;
    default:
      return true;
  }
}

}  // namespace

// Keeps the first error; later options are still tried but cannot hide it. easy_setopt is
// variadic, so value must already have the exact type libcurl reads, hence 1L rather than 1.
template <typename T>
void CurlTransfer::Option(CURLoption option, T value) {
  CURLcode code = curl_.easy_setopt(easy_, option, value);
  if (setupError_ == CURLE_OK) setupError_ = code;
}

CurlTransfer::CurlTransfer(const CurlLibrary& curl, const std::string& url, long timeoutMilliseconds,
                           std::size_t maxBodyBytes)
    : curl_(curl), easy_(curl.easy_init()), maxBodyBytes_(maxBodyBytes) {
  if (easy_ == nullptr) {
    setupError_ = CURLE_FAILED_INIT;
    return;
  }
  Option(CURLOPT_ERRORBUFFER, errorText_);
  Option(CURLOPT_URL, url.c_str());
  Option(CURLOPT_HTTPGET, 1L);
  Option(CURLOPT_PROTOCOLS_STR, kAllowedProtocols);
  Option(CURLOPT_REDIR_PROTOCOLS_STR, kAllowedProtocols);
  Option(CURLOPT_FOLLOWLOCATION, 1L);
  Option(CURLOPT_MAXREDIRS, kMaxRedirects);
  Option(CURLOPT_TIMEOUT_MS, timeoutMilliseconds);  // the whole request, connecting included
  Option(CURLOPT_NOSIGNAL, 1L);                     // we run on a worker thread
  // A proxy from the environment cannot reach this machine's loopback.
  Option(CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
  // Refuses an answer by its announced length; OnBody applies the same cap to the bytes that
  // really arrive.
  Option(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBodyBytes));
  Option(CURLOPT_WRITEFUNCTION, &CurlTransfer::OnBody);
  Option(CURLOPT_WRITEDATA, this);
}

CurlTransfer::~CurlTransfer() {
  if (easy_ != nullptr) curl_.easy_cleanup(easy_);
}

// Answers a short count past the cap, which makes libcurl end the transfer.
std::size_t CurlTransfer::OnBody(char* data, std::size_t size, std::size_t count, void* self) {
  auto* transfer = static_cast<CurlTransfer*>(self);
  std::size_t bytes = size * count;
  // With a cap of 10 and 8 bytes held, a piece of 2 fits, while a piece of 3 is dropped whole.
  if (transfer->body_.size() + bytes > transfer->maxBodyBytes_) {
    transfer->overLimit_ = true;
    return 0;
  }
  transfer->body_.append(data, bytes);
  return bytes;
}

HttpResult CurlTransfer::Finish(CURLcode code) {
  HttpResult result;
  if (easy_ != nullptr) curl_.easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &result.statusCode);
  // Tested first because a stop by OnBody arrives as CURLE_WRITE_ERROR, whose own text would not
  // mention the size.
  if (overLimit_ || code == CURLE_FILESIZE_EXCEEDED) {
    result.error = fmt::format("answer larger than {} bytes", maxBodyBytes_);
  } else if (code != CURLE_OK) {
    result.error = errorText_[0] != '\0' ? errorText_ : curl_.easy_strerror(code);
    result.isNetworkError = IsNetworkFailure(code);
  } else {
    result.body = std::move(body_);
    // An HTTP error is still a completed transfer: a 404 arrives with CURLE_OK and keeps its body
    // beside the error "HTTP 404".
    if (result.statusCode >= 400) {
      result.isHttpError = true;
      result.error = fmt::format("HTTP {}", result.statusCode);
    }
  }
  return result;
}

}  // namespace platform
