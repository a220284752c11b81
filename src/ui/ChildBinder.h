// ChildBinder: fills a view's fields with its named child elements, once,
// when the view is created. Each view lists its fields in its constructor;
// the list is applied to the view's tree of named nodes.
//
//   class PopupBoxTipUI : public PopupBoxUIBase {
//    public:
//     PopupBoxTipUI() { Bind(lblText, "lblText"); }
//     platform::Text* lblText = nullptr;
//   };
//
// A child that is missing, or lacks the component, is an error naming the
// view and the child; the field stays empty and the view still works.
#pragma once

#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "ui/ViewName.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// Every node of a view tree by object name; a later node of the same name wins.
using ObjectDictionary = std::map<std::string, platform::Node*, std::less<>>;

class ChildBinder {
 public:
  // Root first, each parent before its children, in child order.
  static ObjectDictionary Collect(platform::Node& root);

  // The node itself for T = platform::Node, else its T component; null when absent.
  template <typename T>
  static T* Find(const ObjectDictionary& objects, std::string_view name) {
    auto it = objects.find(name);
    if (it == objects.end()) return nullptr;
    if constexpr (std::is_same_v<T, platform::Node>)
      return it->second;
    else
      return it->second->GetComponent<T>();
  }

  template <typename T>
  void Bind(T*& field, std::string childName) {
    binders_.push_back([&field, childName](const ObjectDictionary& objects, std::string_view owner) {
      field = Find<T>(objects, childName);
      if (!field)
        platform::Log::Error("{}: the template has no child \"{}\" with a {}", owner, childName,
                             ViewNameOf<T>());
      return field != nullptr;
    });
  }

  // Number of fields that stayed empty.
  int Apply(const ObjectDictionary& objects, std::string_view owner) const;

 private:
  std::vector<std::function<bool(const ObjectDictionary&, std::string_view)>> binders_;
};
