/*
 * Keeps the one installed services object together with the place that installed it, and supplies
 * the default answers used until then. Install and Reset change that shared record, and Instance
 * reads it on every call.
 */
#include "foundation/GameServices.h"

#include "foundation/InstallError.h"
#include "platform/core/Log.h"

namespace {

struct Installed {
  std::unique_ptr<GameServices> services;
  std::string installer;
};

// Built on first use, so static initialisers in other source files can already reach it.
Installed& Current() {
  static Installed installed;
  return installed;
}

}  // namespace

void GameServices::LogEvent(const std::string& name, const std::string& value) {
  platform::Log::Info("analytics (no service): {} \"{}\"", name, value);
}

bool GameServices::ShowVideo(const std::string& trigger, std::function<void()>) {
  platform::Log::Info("ShowVideo({}): no video service; nothing is rewarded", trigger);
  return false;
}

void GameServices::Curtains(std::function<void()> closed, std::function<void()> opened) {
  if (closed) closed();
  if (opened) opened();
}

bool GameServices::OpenMainView() {
  return false;
}

bool GameServices::CloseMainView() {
  return false;
}

GameServices& GameServices::Instance() {
  static GameServices none;
  Installed& installed = Current();
  return installed.services ? *installed.services : none;
}

void GameServices::Install(std::unique_ptr<GameServices> services, std::source_location at) {
  Installed& installed = Current();
  const std::string by = InstallError::Where(at);
  // The check comes before the move, so a refused install leaves the first services and their
  // recorded installer untouched.
  if (installed.services) throw InstallError("GameServices", installed.installer, by);
  installed.services = std::move(services);
  installed.installer = by;
}

bool GameServices::IsInstalled() {
  return Current().services != nullptr;
}

void GameServices::Reset() {
  // Destroys the installed object, so references taken earlier from Instance() must not be used
  // afterwards.
  Current() = {};
}
