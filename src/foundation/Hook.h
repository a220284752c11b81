// Hook: one seam from a lower folder to a later one. The lower folder
// declares the hook in a hook struct and calls it; the folder that can answer
// sets it once while the game is assembled. Setting it again throws an
// InstallError naming both places; an empty hook is an empty stage, which the
// caller checks and skips.
//
//   struct RoomHooks { Hook<void(int, int)> RecordChapterGameWin; };   // battle declares
//   RoomManager::Hooks.RecordChapterGameWin.Set([](int c, int g) { ... });  // story's install sets
//   if (RoomManager::Hooks.RecordChapterGameWin) RoomManager::Hooks.RecordChapterGameWin(c, g);
//
// Tests start from empty hooks by assigning a fresh struct (`Hooks = {}`).
#pragma once

#include "foundation/InstallError.h"

#include <functional>
#include <source_location>
#include <string>
#include <utility>

template <typename Signature>
class Hook;

template <typename R, typename... Args>
class Hook<R(Args...)> {
 public:
  using Function = std::function<R(Args...)>;

  Hook() = default;

  void Set(Function function, std::source_location at = std::source_location::current()) {
    const std::string by = InstallError::Where(at);
    if (function_) throw InstallError("a hook", installer_, by);
    function_ = std::move(function);
    installer_ = by;
  }

  explicit operator bool() const { return static_cast<bool>(function_); }
  R operator()(Args... args) const { return function_(std::forward<Args>(args)...); }
  // Where it was set; empty while it is empty.
  const std::string& Installer() const { return installer_; }

 private:
  Function function_;
  std::string installer_;
};
