/*
 * Walks a view's node tree into a name map, then runs each listed binding against that map and
 * counts the ones that found nothing.
 */
#include "ui/ChildBinder.h"

namespace {

void CollectInto(platform::Node& node, ObjectDictionary& out) {
  out[node.Name()] = &node;
  for (const auto& child : node.Children()) CollectInto(*child, out);
}

}  // namespace

ObjectDictionary ChildBinder::Collect(platform::Node& root) {
  ObjectDictionary out;
  CollectInto(root, out);
  return out;
}

int ChildBinder::Apply(const ObjectDictionary& objects, std::string_view owner) const {
  int missing = 0;
  for (const auto& bind : binders_)
    if (!bind(objects, owner)) ++missing;
  return missing;
}
