/*
 * Converts between Json values and text; a failed parse comes back as false with the exception's
 * message, not as a throw.
 */
#include "platform/json/JsonDocument.h"

namespace platform::json {

std::string DumpText(const Json& document, int indent) {
  return document.dump(indent, ' ', false, Json::error_handler_t::replace);
}

bool TryParse(std::string_view text, Json& out, std::string& error) {
  try {
    out = Json::parse(text);
    return true;
  } catch (const Json::exception& e) {
    error = e.what();
    return false;
  }
}

}  // namespace platform::json
