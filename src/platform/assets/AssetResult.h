// AssetResult: what a synchronous load gives back, a value or an error message
// that names the address.
//
//   platform::AssetResult<std::string> text = loader.Load<std::string>(address);
//   if (!text) platform::Log::Error("{}", text.error);
#pragma once

#include <optional>
#include <string>

namespace platform {

template <typename T>
struct AssetResult {
  std::optional<T> value;
  std::string error;  // empty on success

  static AssetResult Fail(std::string message) { return {std::nullopt, std::move(message)}; }
  bool Ok() const { return value.has_value(); }
  explicit operator bool() const { return Ok(); }
};

}  // namespace platform
