// JsonDocument: writing objects as JSON text and filling objects from stored
// documents, for everything the game keeps in the preference store.
//
//   struct StoryState {
//     tsl::ordered_map<int, int> dicStory;
//     std::vector<int> listComplateStory;
//     GAME_JSON_MEMBERS(StoryState, dicStory, listComplateStory)
//   };
//
//   std::string text = platform::json::ToJsonText(state);   // {"dicStory":{"1":0},"listComplateStory":[]}
//   StoryState restored;                                    // the constructor's values come first
//   platform::json::FillFromText(restored, text);           // then the stored ones (JsonCodec.h rules)
//
// Nothing here throws on bad input: damaged text and wrong types are logged as
// warnings, and what could not be read keeps the value it had.
#pragma once

#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/core/Log.h"
#include "platform/json/JsonCodec.h"
#include "platform/json/JsonMembers.h"

namespace platform::json {

template <class T>
Json ToJson(const T& value) {
  return Write(value);
}

// Compact text (indent < 0) or indented; invalid UTF-8 in strings is replaced, never thrown.
std::string DumpText(const Json& document, int indent = -1);

template <class T>
std::string ToJsonText(const T& value, int indent = -1) {
  return DumpText(Write(value), indent);
}

// False with a readable `error` for anything that is not one complete JSON value.
bool TryParse(std::string_view text, Json& out, std::string& error);

namespace detail {
template <class T>
std::string_view RootName() {
  if constexpr (Listed<T>) {
    return Access::ClassName<T>();
  } else {
    return "document";
  }
}
}  // namespace detail

// Fills `object` from `document` and answers whether it read whole. False
// (with a warning) when the document as a whole does not fit, for example null
// or an array for a listed class: nothing is read. Also false when single
// members did not fit (a text for a number, 1e300 for a float): those are
// logged and keep their values, the rest is read, and the caller keeps the
// stored text aside before it is written over.
template <class T>
bool FillFrom(T& object, const Json& document) {
  int lost = 0;
  Path root{nullptr, detail::RootName<T>(), -1, &lost};
  std::string error;
  if (!Read(document, object, root, error)) {
    Log::Warning("json: {}; nothing read", error);
    return false;
  }
  return lost == 0;
}

template <class T>
bool FillFrom(T& object, const nlohmann::json& document) {
  return FillFrom(object, Json(document));
}

// The listed members of T that the object `document` lacks, in list order;
// every one of them for anything that is not an object.
template <Listed T>
std::vector<std::string_view> MissingMembers(const Json& document) {
  std::vector<std::string_view> missing;
  std::apply(
      [&](const auto&... member) {
        ((document.is_object() && document.contains(member.name) ? void() : missing.push_back(member.name)), ...);
      },
      Access::Members<T>());
  return missing;
}

template <Listed T>
constexpr size_t MemberCount() {
  return std::tuple_size_v<decltype(Access::Members<T>())>;
}

// TryParse, then FillFrom; damaged text is a warning and leaves `object` alone.
template <class T>
bool FillFromText(T& object, std::string_view text) {
  Json document;
  std::string error;
  if (!TryParse(text, document, error)) {
    Log::Warning("json: {} document is damaged ({}); nothing read", detail::RootName<T>(), error);
    return false;
  }
  return FillFrom(object, document);
}

}  // namespace platform::json
