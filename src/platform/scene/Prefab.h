// Prefab: a node tree template read from a JSON file, parsed and checked
// once, instantiated as often as needed.
//
//   {"name": "UIMainView", "active": true,
//    "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
//    "components": [{"type": "CanvasGroup", "alpha": 1},
//                   {"type": "Animator", "controller": {...}}],
//    "children": [{"name": "btnStart", "rect": {"anchoredPosition": [0, -600], "sizeDelta": [480, 160]},
//                  "components": [{"type": "Image", "enabled": true, "color": "#1F4E5A"}]}]}
//
// "rect" may hold anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta,
// scale, rotation and z; what is left out keeps the default. Component
// entries hold "type", optionally "enabled", and the type's properties.
// Anything unknown is an error naming the file and the node path.
//
//   std::vector<std::string> errors;
//   auto prefab = platform::Prefab::Parse(text, "views/UIMainView.json", registry, &errors);
//   platform::Node* view = prefab->Instantiate(*uiRoot);   // Awake runs once the copy is complete
//   auto problems = platform::ValidatePrefab(text, "views/UIMainView.json", registry);
#pragma once

#include "platform/core/Math.h"
#include "platform/scene/ComponentRegistry.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Node;
class Scene;

class Prefab {
 public:
  struct ComponentTemplate {
    std::string type;
    bool enabled = true;
    ComponentRegistry::Factory factory;
    std::vector<ComponentRegistry::Applier> properties;
  };
  struct NodeTemplate {
    std::string name;
    bool active = true;
    std::optional<Vec2> anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    std::optional<Vec3> scale;
    std::optional<float> rotation, z;
    std::vector<ComponentTemplate> components;
    std::vector<NodeTemplate> children;
  };

  // Logs every error (and appends it to `errors` when given); nullopt if any.
  static std::optional<Prefab> Parse(std::string_view text, std::string_view fileName,
                                     const ComponentRegistry& registry,
                                     std::vector<std::string>* errors = nullptr);
  static std::optional<Prefab> FromJson(const nlohmann::json& json, std::string_view fileName,
                                        const ComponentRegistry& registry,
                                        std::vector<std::string>* errors = nullptr);

  const std::string& Name() const { return root_.name; }
  const std::string& FileName() const { return fileName_; }
  const NodeTemplate& Root() const { return root_; }

  // A copy as the last child of `parent`.
  Node* Instantiate(Node& parent) const;
  // A copy as a new root of `scene`.
  Node* Instantiate(Scene& scene) const;
  // A free copy, owned by the caller.
  std::unique_ptr<Node> Build() const;

 private:
  // The tree with its root switched off, so no hook runs before it is complete.
  std::unique_ptr<Node> BuildInactive() const;

  std::string fileName_;
  NodeTemplate root_;
};

// Every problem in a prefab text, each naming the file and node path; empty when fine.
std::vector<std::string> ValidatePrefab(std::string_view text, std::string_view fileName,
                                        const ComponentRegistry& registry);

}  // namespace platform
