// CurlLibrary: libcurl's functions, loaded on the first request instead of
// linked, so that a start that makes no request never maps libcurl and its
// TLS, name and compression libraries, nor runs their initialisers. Only
// curl/curl.h is compiled in; the library is opened by name through SDL and
// initialised (curl_global_init) once per process, and never unloaded.
//
//   std::string why;
//   const platform::CurlLibrary* curl = platform::CurlLibrary::Get(platform::CurlLibrary::kDefaultName, &why);
//   if (curl == nullptr) return Fail(why);   // logged once already
//   CURL* easy = curl->easy_init();
#pragma once

#include <curl/curl.h>

#include <string>

namespace platform {

// Every libcurl function the HTTP worker calls, each named without its curl_ prefix.
#define GAME_CURL_FUNCTIONS(X) \
  X(global_init)               \
  X(easy_init)                 \
  X(easy_setopt)               \
  X(easy_getinfo)              \
  X(easy_cleanup)              \
  X(easy_strerror)             \
  X(multi_init)                \
  X(multi_add_handle)          \
  X(multi_remove_handle)       \
  X(multi_perform)             \
  X(multi_info_read)           \
  X(multi_poll)                \
  X(multi_wakeup)              \
  X(multi_cleanup)

struct CurlLibrary {
  static constexpr const char* kDefaultName = "libcurl.so.4";

  // The library of that file name, loaded and initialised at the first call
  // for it; thread-safe. Null when it cannot be had: the reason goes to the
  // log once (the first time) and to `error` every time.
  static const CurlLibrary* Get(const std::string& name, std::string* error = nullptr);

#define GAME_CURL_POINTER(fn) decltype(&curl_##fn) fn = nullptr;
  GAME_CURL_FUNCTIONS(GAME_CURL_POINTER)
#undef GAME_CURL_POINTER
};

}  // namespace platform
