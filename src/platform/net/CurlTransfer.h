// CurlTransfer: one HTTP GET as a libcurl easy handle, used by the HttpWorker
// thread. It fixes the rules every request follows (http and https only, also
// on redirects; one time-out for the whole request; a cap on the body) and
// turns libcurl's outcome into an HttpResult.
//
//   platform::CurlTransfer transfer(curl, url, 2000, platform::HttpClient::kDefaultMaxBodyBytes);
//   if (transfer.SetupError() == CURLE_OK) curl.multi_add_handle(multi, transfer.Easy());
//   ... when libcurl reports it done with `code`:
//   platform::HttpResult result = transfer.Finish(code);
#pragma once

#include "platform/net/CurlLibrary.h"
#include "platform/net/HttpResult.h"

#include <curl/curl.h>

#include <cstddef>
#include <string>

namespace platform {

class CurlTransfer {
 public:
  // `curl` outlives the transfer (the library is never unloaded).
  CurlTransfer(const CurlLibrary& curl, const std::string& url, long timeoutMilliseconds, std::size_t maxBodyBytes);
  ~CurlTransfer();
  CurlTransfer(const CurlTransfer&) = delete;
  CurlTransfer& operator=(const CurlTransfer&) = delete;

  CURL* Easy() const { return easy_; }
  // CURLE_OK when the handle exists and took every option.
  CURLcode SetupError() const { return setupError_; }
  HttpResult Finish(CURLcode code);

 private:
  static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* self);
  template <typename T>
  void Option(CURLoption option, T value);

  const CurlLibrary& curl_;
  CURL* easy_ = nullptr;
  CURLcode setupError_ = CURLE_OK;
  std::size_t maxBodyBytes_;
  bool overLimit_ = false;
  std::string body_;
  char errorText_[CURL_ERROR_SIZE] = {};
};

}  // namespace platform
