// ComponentRegistry: maps the component type names used in prefab files to
// factories and typed property readers. The engine registers its own types
// (RegisterSceneComponents); the UI module and the game add theirs.
//
//   platform::ComponentRegistry registry;
//   platform::RegisterSceneComponents(registry);
//   registry.Register<LevelItem>("LevelItem")
//       .Property("ItemId", &LevelItem::ItemId)              // public field, type deduced
//       .Property("MaxScale", &LevelItem::MaxScale)
//       .Setter<std::string>("sprite", [](Image& image, const std::string& name) { image.SetSprite(name); });
//
// A property's value is read and checked when the prefab is parsed; the
// parsed value is then applied to every instance.
//
// A type is registered once: the game is assembled before its first frame, so
// a second Register of the same name is a wiring fault and throws a
// std::logic_error naming the type ("component type \"LevelItem\" is
// registered twice"); nothing is ever silently replaced.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/PropertyReader.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace platform {

class ComponentRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;
  using Applier = std::function<void(Component&)>;
  // Reads a value; on success answers an applier holding the parsed value.
  using PropertyParser = std::function<std::optional<Applier>(const nlohmann::json&, std::string& error)>;

  struct TypeInfo {
    Factory factory;
    std::map<std::string, PropertyParser, std::less<>> properties;
  };

  template <typename T>
  class TypeBuilder {
   public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <typename V>
    TypeBuilder& Property(std::string name, V T::*member) {
      return Setter<V>(std::move(name),
                       [member](T& component, const V& value) { component.*member = value; });
    }
    template <typename V, typename F>
    TypeBuilder& Setter(std::string name, F setter) {
      info_.properties[std::move(name)] = [setter](const nlohmann::json& json,
                                                   std::string& error) -> std::optional<Applier> {
        V value{};
        if (!ReadProperty(json, value, error)) return std::nullopt;
        return Applier([setter, value](Component& c) { setter(static_cast<T&>(c), value); });
      };
      return *this;
    }

   private:
    TypeInfo& info_;
  };

  // Registers a type made with its default constructor; throws when the name
  // is registered already.
  template <typename T>
  TypeBuilder<T> Register(std::string typeName) {
    return Register<T>(std::move(typeName), [] { return std::make_unique<T>(); });
  }
  template <typename T>
  TypeBuilder<T> Register(std::string typeName, std::function<std::unique_ptr<T>()> factory) {
    TypeInfo& info = Add(std::move(typeName));
    info.factory = [factory]() -> std::unique_ptr<Component> { return factory(); };
    return TypeBuilder<T>(info);
  }

  const TypeInfo* Find(std::string_view typeName) const;

 private:
  // The new, empty entry for typeName; throws when it exists.
  TypeInfo& Add(std::string typeName);

  std::map<std::string, TypeInfo, std::less<>> types_;
};

}  // namespace platform
