// ViewName: the class name of a view type, which is also the name of its
// template and its key in UIManager. Read from the compiler's signature of a
// function template, so no view has to repeat its own name.
//
//   ViewNameOf<PopupBoxYesUI>() == "PopupBoxYesUI";
//   ViewNameOf<platform::Text>() == "platform::Text";
#pragma once

#include <string>
#include <string_view>

namespace ui_detail {

template <typename T>
constexpr std::string_view Signature() {
  return __PRETTY_FUNCTION__;
}

// "... [with T = Name]" (GCC) or "... [T = Name]" (Clang).
constexpr std::string_view TypeFromSignature(std::string_view signature) {
  const size_t from = signature.find("T = ");
  if (from == std::string_view::npos) return signature;
  std::string_view rest = signature.substr(from + 4);
  return rest.substr(0, rest.find_first_of(";]"));
}

}  // namespace ui_detail

template <typename T>
std::string ViewNameOf() {
  return std::string(ui_detail::TypeFromSignature(ui_detail::Signature<T>()));
}
