// JsonMembers: how a class opts in to JSON documents by listing the members
// it writes and reads, under their own names.
//
//   class RankController : public ControllerBase {
//    public:
//     ...
//    private:
//     tsl::ordered_map<int, std::vector<int>> dicReceived;
//     int LastCompetitionSeasonId = 0;
//     int LastRank = 0;
//     GAME_JSON_MEMBERS_WITH_BASE(RankController, ControllerBase, dicReceived, LastCompetitionSeasonId,
//     LastRank)
//   };
//
// The macro may stand in any access section and reaches private members.
// A class that persists only some members (opt-in mode) lists those; a class
// that persists all of them lists all of them. A derived class lists its base
// with GAME_JSON_MEMBERS_WITH_BASE so the base's members come first, as in the
// stored documents; a derived class without its own list uses its base's.
// Classes without a list fall back to nlohmann's own to_json/from_json.
// See JsonDocument.h for writing and filling.
#pragma once

#include <tuple>

namespace platform::json {

template <class Class, class T>
struct Member {
  const char* name;
  T Class::*pointer;
};

template <class Class, class T>
constexpr Member<Class, T> MakeMember(const char* name, T Class::*pointer) {
  return {name, pointer};
}

// The one door to the private member lists; the macros make it a friend.
struct Access {
  template <class T>
  static constexpr bool kListed = requires {
    T::GameJsonMembers();
  };

  template <class T>
  static auto Members() {
    return T::GameJsonMembers();
  }
  template <class T>
  static const char* ClassName() {
    return T::GameJsonClassName();
  }
};

template <class T>
concept Listed = Access::kListed<T>;

}  // namespace platform::json

// Turns every member name into a MakeMember entry (up to 256 names), rescanning
// through GAME_JSON_EXPAND because a macro cannot recurse directly.
#define GAME_JSON_PARENS ()
#define GAME_JSON_EXPAND(...) \
  GAME_JSON_EXPAND3(GAME_JSON_EXPAND3(GAME_JSON_EXPAND3(GAME_JSON_EXPAND3(__VA_ARGS__))))
#define GAME_JSON_EXPAND3(...) \
  GAME_JSON_EXPAND2(GAME_JSON_EXPAND2(GAME_JSON_EXPAND2(GAME_JSON_EXPAND2(__VA_ARGS__))))
#define GAME_JSON_EXPAND2(...) \
  GAME_JSON_EXPAND1(GAME_JSON_EXPAND1(GAME_JSON_EXPAND1(GAME_JSON_EXPAND1(__VA_ARGS__))))
#define GAME_JSON_EXPAND1(...) __VA_ARGS__
#define GAME_JSON_MEMBER_ENTRIES(Type, ...) \
  __VA_OPT__(GAME_JSON_EXPAND(GAME_JSON_MEMBER_STEP(Type, __VA_ARGS__)))
#define GAME_JSON_MEMBER_STEP(Type, member, ...)       \
  ::platform::json::MakeMember(#member, &Type::member) \
      __VA_OPT__(, GAME_JSON_MEMBER_AGAIN GAME_JSON_PARENS(Type, __VA_ARGS__))
#define GAME_JSON_MEMBER_AGAIN() GAME_JSON_MEMBER_STEP

#define GAME_JSON_MEMBERS(Type, ...)                                     \
  friend struct ::platform::json::Access;                                \
  static const char* GameJsonClassName() {                               \
    return #Type;                                                        \
  }                                                                      \
  static auto GameJsonMembers() {                                        \
    return std::make_tuple(GAME_JSON_MEMBER_ENTRIES(Type, __VA_ARGS__)); \
  }

#define GAME_JSON_MEMBERS_WITH_BASE(Type, Base, ...)                                     \
  friend struct ::platform::json::Access;                                                \
  static const char* GameJsonClassName() {                                               \
    return #Type;                                                                        \
  }                                                                                      \
  static auto GameJsonMembers() {                                                        \
    return std::tuple_cat(::platform::json::Access::Members<Base>(),                     \
                          std::make_tuple(GAME_JSON_MEMBER_ENTRIES(Type, __VA_ARGS__))); \
  }
