/*
 * Looks a type up without building a std::string, which the map's transparent comparator allows;
 * an unknown name gives nullptr.
 */
#include "platform/scene/ComponentRegistry.h"

namespace platform {

const ComponentRegistry::TypeInfo* ComponentRegistry::Find(std::string_view typeName) const {
  auto it = types_.find(typeName);
  return it == types_.end() ? nullptr : &it->second;
}

}  // namespace platform
