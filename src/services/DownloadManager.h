// DownloadManager: fetches a small document as text over HTTP with a
// 2-second time-out, on a routine of the engine's task runner. The callback
// gets (false, "") on any failure: an error, no answer in time, an HTTP
// error status or a body over kMaxDocumentBytes.
//
//   DownloadManager::getInstance().GetAddressJson(url, [](bool ok, const std::string& text) {
//     if (ok) Read(text);
//   });
#pragma once

#include "foundation/SingleBase.h"
#include "platform/engine/RoutineScope.h"
#include "platform/routine/Task.h"

#include <cstddef>
#include <functional>
#include <string>

class DownloadManager : public SingleBase<DownloadManager> {
 public:
  static constexpr double kTimeoutSeconds = 2;
  static constexpr std::size_t kMaxDocumentBytes = 64 * 1024;
  using DownloadCallBack = std::function<void(bool ok, const std::string& text)>;
  using ProgressEvent = std::function<void(float progress)>;

  // The progress callback is never called: the documents are small.
  void GetAddressJson(const std::string& url, DownloadCallBack downloadCallBack,
                      ProgressEvent progressEvent = {});

  static void Release() { instance.reset(); }

 private:
  static platform::Task<void> YieldDownload(std::string url, DownloadCallBack downloadCallBack);

  platform::RoutineScope routines;  // the last member: stopped first
};
