// SaveControllerAttribute: the mark of a controller whose state is saved, with
// the preference key of its document. A controller class carries it as a
// static member named SaveMark; ControllerCatalog reads it when the class is
// registered.
//
//   class PowerAddController : public ControllerBase {
//    public:
//     static constexpr SaveControllerAttribute SaveMark{"PowerAddController"};
//     ...
//   };
#pragma once

#include <string_view>

struct SaveControllerAttribute {
  std::string_view SaveName;
};

template <typename T>
concept SavedController = requires {
  { T::SaveMark } -> std::convertible_to<SaveControllerAttribute>;
};
