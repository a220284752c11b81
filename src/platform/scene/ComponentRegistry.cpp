/*
 * Stores each component type's factory and property parsers under a unique name, and looks them up
 * by it.
 */
#include "platform/scene/ComponentRegistry.h"

namespace platform {

ComponentRegistry::TypeInfo& ComponentRegistry::Add(std::string typeName) {
  auto [it, added] = types_.try_emplace(typeName);
  if (!added) throw std::logic_error("component type \"" + typeName + "\" is registered twice");
  // Map entries never move, so a TypeBuilder's reference survives later registrations.
  return it->second;
}

const ComponentRegistry::TypeInfo* ComponentRegistry::Find(std::string_view typeName) const {
  auto it = types_.find(typeName);
  return it == types_.end() ? nullptr : &it->second;
}

}  // namespace platform
