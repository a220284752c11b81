// JsonCodec: the value conventions of the game's JSON documents, and the rule
// for reading a document into an object that its constructor already set up.
//
//   platform::json::Json doc = platform::json::Write(profile);
//   std::string error;
//   bool ok = platform::json::Read(doc, profile, platform::json::Path{nullptr, "PlayerInfo"}, error);
//
// Most code wants JsonDocument.h (ToJsonText, FillFrom) instead of these.
//
// Written forms: bool, integers and floating point as JSON numbers; enums as
// their integers; std::string as text; std::vector as an array; std::map,
// std::unordered_map and tsl::ordered_map as an object whose keys are the map
// keys as text (integers and enums as decimal digits), in the map's order;
// std::optional as its value or null; DateTime as its round-trip text (exact to
// the tick, with its kind); listed classes (JsonMembers.h) as objects.
//
// Reading into an existing value: a plain value is replaced; a list keeps its
// items and the stored ones are appended; a map keeps its entries and takes
// the stored ones (a stored key replaces an equal one); a listed class fills
// member by member, leaving missing members alone and ignoring unknown names.
// A map key that does not read as the key type skips that entry with a
// warning. A value of the wrong type fails: Read returns false, sets `error`
// and leaves the value as it was (a listed class instead logs the failing
// member and goes on with the next one). Every member kept and entry skipped
// is counted on the root path's `lost`, so a caller can tell a document that
// read whole from one that lost something on the way.
#pragma once

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/DateTime.h"
#include "platform/json/JsonMembers.h"

namespace platform::json {

// Insertion-ordered, so documents keep the order of their members and maps.
using Json = nlohmann::ordered_json;

// Where a value sits in a document, for messages: "StoryController.dicStory.3[0]".
struct Path {
  const Path* parent = nullptr;
  std::string_view name;
  long index = -1;     // an array element when >= 0
  int* lost = nullptr;  // on the root: members kept and entries skipped below it
  std::string ToString() const;
  // Notes one value below this path that could not be read.
  void NoteLost() const;
};

// Non-template pieces (JsonCodec.cpp).
std::string Mismatch(const Path& path, std::string_view expected, const Json& found);
void WarnMemberKept(const Path& path, const std::string& error);
void WarnKeySkipped(const Path& path, std::string_view key);
Json WriteFloat(float value);
Json WriteDateTime(const DateTime& value);
bool ReadDateTime(const Json& in, DateTime& out, const Path& path, std::string& error);

namespace detail {

inline bool Fail(std::string& error, std::string message) {
  error = std::move(message);
  return false;
}

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
concept MapLike = requires(T map, typename T::key_type key, typename T::mapped_type value) {
  map.insert_or_assign(std::move(key), std::move(value));
};

template <class T>
concept Integer = std::is_integral_v<T> && !std::is_same_v<T, bool>;

template <class>
constexpr bool kUnsupported = false;

template <class K>
std::string KeyToText(const K& key) {
  if constexpr (std::is_enum_v<K>) {
    return std::to_string(static_cast<std::underlying_type_t<K>>(key));
  } else if constexpr (Integer<K>) {
    return std::to_string(key);
  } else {
    static_assert(std::is_convertible_v<const K&, std::string>, "map keys are integers, enums or strings");
    return std::string(key);
  }
}

template <class K>
bool TextToKey(std::string_view text, K& key) {
  if constexpr (std::is_enum_v<K>) {
    std::underlying_type_t<K> raw{};
    if (!TextToKey(text, raw)) return false;
    key = static_cast<K>(raw);
    return true;
  } else if constexpr (Integer<K>) {
    const char* end = text.data() + text.size();
    auto [stop, code] = std::from_chars(text.data(), end, key);
    return code == std::errc() && stop == end && !text.empty();
  } else {
    key = K(text);
    return true;
  }
}

template <Integer T>
bool ReadInteger(const Json& in, T& out) {
  if (in.is_number_unsigned()) {
    auto value = in.get<uint64_t>();
    if (value > static_cast<uint64_t>(std::numeric_limits<T>::max())) return false;
    out = static_cast<T>(value);
    return true;
  }
  if (in.is_number_integer()) {
    auto value = in.get<int64_t>();
    if constexpr (std::is_signed_v<T>) {
      if (value < std::numeric_limits<T>::min() || value > std::numeric_limits<T>::max()) return false;
    } else {
      if (value < 0 || static_cast<uint64_t>(value) > std::numeric_limits<T>::max()) return false;
    }
    out = static_cast<T>(value);
    return true;
  }
  if (in.is_number_float()) {
    // An integral float such as 3.0 reads; 3.5, NaN and anything out of range do not.
    double number = in.get<double>();
    double upper = std::ldexp(1.0, std::numeric_limits<T>::digits);
    double lower = std::is_signed_v<T> ? -upper : 0.0;
    if (!(number >= lower && number < upper) || std::trunc(number) != number) return false;
    out = static_cast<T>(number);
    return true;
  }
  return false;
}

}  // namespace detail

template <class T>
Json Write(const T& value);
template <class T>
bool Read(const Json& in, T& value, const Path& path, std::string& error);

template <Listed T>
Json WriteObject(const T& object) {
  Json out = Json::object();
  std::apply([&](const auto&... member) { ((out[member.name] = Write(object.*member.pointer)), ...); },
             Access::Members<T>());
  return out;
}

template <Listed T>
bool ReadObject(const Json& in, T& object, const Path& path, std::string& error) {
  if (!in.is_object()) {
    error = Mismatch(path, "an object", in);
    return false;
  }
  auto readMember = [&](const auto& member) {
    auto it = in.find(member.name);
    if (it == in.end()) return;
    Path here{&path, member.name};
    std::string memberError;
    if (!Read(*it, object.*member.pointer, here, memberError)) WarnMemberKept(here, memberError);
  };
  std::apply([&](const auto&... member) { (readMember(member), ...); }, Access::Members<T>());
  return true;
}

template <class T>
Json Write(const T& value) {
  if constexpr (Listed<T>) {
    return WriteObject(value);
  } else if constexpr (std::is_enum_v<T>) {
    return Json(static_cast<std::underlying_type_t<T>>(value));
  } else if constexpr (std::is_same_v<T, float>) {
    return WriteFloat(value);
  } else if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
    return Json(value);
  } else if constexpr (std::is_same_v<T, DateTime>) {
    return WriteDateTime(value);
  } else if constexpr (detail::IsOptional<T>::value) {
    return value ? Write(*value) : Json(nullptr);
  } else if constexpr (detail::IsVector<T>::value) {
    Json out = Json::array();
    for (const auto& item : value) out.push_back(Write(static_cast<const typename T::value_type&>(item)));
    return out;
  } else if constexpr (detail::MapLike<T>) {
    Json out = Json::object();
    for (const auto& [key, item] : value) out[detail::KeyToText(key)] = Write(item);
    return out;
  } else if constexpr (std::is_constructible_v<Json, const T&>) {
    return Json(value);
  } else if constexpr (std::is_constructible_v<nlohmann::json, const T&>) {
    // to_json written for nlohmann's default type only (its intrusive macros are).
    return Json(nlohmann::json(value));
  } else {
    static_assert(detail::kUnsupported<T>, "list the class with GAME_JSON_MEMBERS or give it to_json");
  }
}

template <class T>
bool Read(const Json& in, T& value, const Path& path, std::string& error) {
  if constexpr (Listed<T>) {
    return ReadObject(in, value, path, error);
  } else if constexpr (std::is_same_v<T, bool>) {
    if (!in.is_boolean()) return detail::Fail(error, Mismatch(path, "a bool", in));
    value = in.get<bool>();
    return true;
  } else if constexpr (std::is_enum_v<T>) {
    std::underlying_type_t<T> raw{};
    if (!detail::ReadInteger(in, raw)) return detail::Fail(error, Mismatch(path, "an enum integer", in));
    value = static_cast<T>(raw);
    return true;
  } else if constexpr (detail::Integer<T>) {
    if (!detail::ReadInteger(in, value))
      return detail::Fail(error, Mismatch(path, "an integer in range", in));
    return true;
  } else if constexpr (std::is_floating_point_v<T>) {
    if (!in.is_number()) return detail::Fail(error, Mismatch(path, "a number", in));
    double number = in.get<double>();
    // 1e300 is a number, but not a float: it would come back as infinity.
    if (std::isfinite(number) && std::fabs(number) > static_cast<double>(std::numeric_limits<T>::max()))
      return detail::Fail(error, Mismatch(path, "a number in range", in));
    value = static_cast<T>(number);
    return true;
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!in.is_string()) return detail::Fail(error, Mismatch(path, "a string", in));
    value = in.get<std::string>();
    return true;
  } else if constexpr (std::is_same_v<T, DateTime>) {
    return ReadDateTime(in, value, path, error);
  } else if constexpr (detail::IsOptional<T>::value) {
    if (in.is_null()) {
      value.reset();
      return true;
    }
    typename T::value_type inner = value ? *value : typename T::value_type{};
    if (!Read(in, inner, path, error)) return false;
    value = std::move(inner);
    return true;
  } else if constexpr (detail::IsVector<T>::value) {
    if (!in.is_array()) return detail::Fail(error, Mismatch(path, "an array", in));
    std::vector<typename T::value_type> stored;
    stored.reserve(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
      typename T::value_type item{};
      if (!Read(in[i], item, Path{&path, {}, static_cast<long>(i)}, error)) return false;
      stored.push_back(std::move(item));
    }
    value.insert(value.end(), std::make_move_iterator(stored.begin()), std::make_move_iterator(stored.end()));
    return true;
  } else if constexpr (detail::MapLike<T>) {
    if (!in.is_object()) return detail::Fail(error, Mismatch(path, "an object", in));
    std::vector<std::pair<typename T::key_type, typename T::mapped_type>> stored;
    for (const auto& [text, item] : in.items()) {
      typename T::key_type key{};
      if (!detail::TextToKey(text, key)) {
        WarnKeySkipped(path, text);
        continue;
      }
      typename T::mapped_type mapped{};
      if (!Read(item, mapped, Path{&path, text}, error)) return false;
      stored.emplace_back(std::move(key), std::move(mapped));
    }
    for (auto& [key, mapped] : stored) value.insert_or_assign(std::move(key), std::move(mapped));
    return true;
  } else if constexpr (requires { in.template get<T>(); }) {
    try {
      value = in.template get<T>();
      return true;
    } catch (const std::exception& e) {
      return detail::Fail(error, path.ToString() + ": " + e.what());
    }
  } else if constexpr (requires(const nlohmann::json& plain) { plain.template get<T>(); }) {
    try {
      value = nlohmann::json(in).template get<T>();
      return true;
    } catch (const std::exception& e) {
      return detail::Fail(error, path.ToString() + ": " + e.what());
    }
  } else {
    static_assert(detail::kUnsupported<T>, "list the class with GAME_JSON_MEMBERS or give it from_json");
  }
}

}  // namespace platform::json
