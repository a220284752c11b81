/*
 * Runs each fetch as its own routine and folds transport errors, HTTP errors and oversized bodies
 * into one ok flag. GetAddressJson starts the routine, which waits for the request, checks the
 * result and then calls back. With no engine the callback runs before GetAddressJson returns, so a
 * caller must have its state ready first.
 */
#include "services/DownloadManager.h"

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/net/HttpClient.h"
#include "platform/routine/Waits.h"

void DownloadManager::GetAddressJson(const std::string& url, DownloadCallBack downloadCallBack,
                                     ProgressEvent) {
  platform::Engine* engine = platform::Engine::Get();
  if (engine == nullptr) {
    if (downloadCallBack) downloadCallBack(false, "");
    return;
  }
  routines.Start(YieldDownload(url, std::move(downloadCallBack)), "DownloadManager::YieldDownload");
}

// The address and callback are taken by value because the coroutine outlives the caller's
// arguments.
platform::Task<void> DownloadManager::YieldDownload(std::string url, DownloadCallBack downloadCallBack) {
  platform::HttpRequestHandle request = platform::Engine::Get()->Http().Get(url, kTimeoutSeconds);
  co_await platform::WaitUntil([&request] { return request.IsDone(); });
  const platform::HttpResult& result = request.Result();
  // A body of exactly 65536 bytes passes; 65537 is refused.
  const bool ok = result.Succeeded() && !result.isNetworkError && !result.isHttpError &&
                  result.body.size() <= kMaxDocumentBytes;
  if (!ok) {
    platform::Log::Warning("DownloadManager: a document could not be fetched ({})",
                           !result.error.empty() ? result.error
                           : result.isHttpError  ? "HTTP " + std::to_string(result.statusCode)
                                                 : "over " + std::to_string(kMaxDocumentBytes) + " bytes");
  }
  if (downloadCallBack) downloadCallBack(ok, ok ? result.body : std::string());
}
