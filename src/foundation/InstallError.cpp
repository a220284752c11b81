/*
 * Builds the message for a second install and shortens the call sites it names.
 */
#include "foundation/InstallError.h"

#include <spdlog/fmt/fmt.h>

InstallError::InstallError(std::string_view slot, std::string_view first, std::string_view second)
    : std::logic_error(fmt::format("{} is installed twice: by {}, then by {}", slot, first, second)) {}

std::string InstallError::Where(const std::source_location& at) {
  std::string_view file = at.file_name();
  // Paths inside the repository read from the source folder on: "battle/room/RoomManager.cpp".
  for (std::string_view root : {"/src/", "/tests/", "/tools/"}) {
    // The last match counts, as a folder above the repository may bear the same name. A path with
    // none of these folders stays whole.
    if (std::size_t found = file.rfind(root); found != std::string_view::npos) {
      file.remove_prefix(found + 1);
      break;
    }
  }
  return fmt::format("{}:{}", file, at.line());
}
