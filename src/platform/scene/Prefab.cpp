/*
 * Turns prefab JSON into a checked template and builds node trees from it. PrefabReader walks the
 * JSON once, converts each value and gathers errors without stopping at the first; FromJson gives
 * out a Prefab only when there were none. BuildNode then creates switched-off nodes from the
 * template, with properties applied before components are attached. The public build methods set
 * the root's own flag last, and that step is what wakes the finished tree.
 */
#include "platform/scene/Prefab.h"

#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

#include <nlohmann/json.hpp>

namespace platform {

namespace {

// Lives for one FromJson call and keeps a reference to the registry, which must outlast it. The
// read methods recurse through the tree and report into the shared errors list, so one pass shows
// every problem they find.
class PrefabReader {
 public:
  PrefabReader(std::string_view fileName, const ComponentRegistry& registry)
      : fileName_(fileName), registry_(registry) {}

  std::vector<std::string> errors;

  void Error(const std::string& path, const std::string& message) {
    errors.push_back(fmt::format("{}: node \"{}\": {}", fileName_, path, message));
  }

  Prefab::NodeTemplate ReadNode(const nlohmann::json& json, const std::string& parentPath) {
    Prefab::NodeTemplate node;
    if (!json.is_object()) {
      // The entry has no name to report, so the parent's path is given. The empty template
      // returned here is never built, because the recorded error rejects the whole prefab.
      Error(parentPath, "a node must be a JSON object");
      return node;
    }
    std::string error;
    // Read ahead of the loop because the path in later messages needs it. nlohmann::json walks
    // object keys in sorted order, so "children" would otherwise be read before "name".
    if (auto it = json.find("name"); it != json.end() && !ReadProperty(*it, node.name, error))
      Error(parentPath, "\"name\": " + error);
    std::string path = parentPath.empty() ? node.name : parentPath + "/" + node.name;
    // A name of the wrong type is reported twice: once for its type and once here, as node.name
    // stayed empty.
    if (node.name.empty()) Error(path, "a node needs a \"name\"");

    for (const auto& [key, value] : json.items()) {
      if (key == "name") continue;
      if (key == "active")
        Read(value, node.active, path, "active");
      else if (key == "rect")
        ReadRect(value, node, path);
      else if (key == "components")
        ReadComponents(value, node, path);
      else if (key == "children")
        ReadChildren(value, node, path);
      else
        Error(path, "unknown key \"" + key + "\"");
    }
    return node;
  }

 private:
  template <typename V>
  void Read(const nlohmann::json& json, V& out, const std::string& path, const std::string& what) {
    std::string error;
    if (!ReadProperty(json, out, error)) Error(path, "\"" + what + "\": " + error);
  }
  // Chosen for the optional rect fields. The field is set only when the value reads well; a key
  // that is left out stays empty, and ApplyRect then leaves the transform's default alone.
  template <typename V>
  void Read(const nlohmann::json& json, std::optional<V>& out, const std::string& path,
            const std::string& what) {
    V value{};
    std::string error;
    if (ReadProperty(json, value, error))
      out = value;
    else
      Error(path, "rect \"" + what + "\": " + error);
  }

  void ReadRect(const nlohmann::json& json, Prefab::NodeTemplate& node, const std::string& path) {
    if (!json.is_object()) return Error(path, "\"rect\" must be an object");
    for (const auto& [key, value] : json.items()) {
      if (key == "anchorMin")
        Read(value, node.anchorMin, path, key);
      else if (key == "anchorMax")
        Read(value, node.anchorMax, path, key);
      else if (key == "pivot")
        Read(value, node.pivot, path, key);
      else if (key == "anchoredPosition")
        Read(value, node.anchoredPosition, path, key);
      else if (key == "sizeDelta")
        Read(value, node.sizeDelta, path, key);
      else if (key == "scale")
        Read(value, node.scale, path, key);
      else if (key == "rotation")
        Read(value, node.rotation, path, key);
      else if (key == "z")
        Read(value, node.z, path, key);
      else
        Error(path, "unknown rect key \"" + key + "\"");
    }
  }

  void ReadComponents(const nlohmann::json& json, Prefab::NodeTemplate& node, const std::string& path) {
    if (!json.is_array()) return Error(path, "\"components\" must be an array");
    for (const auto& entry : json) {
      // An entry that is not an object gets an empty type and so the same message as one without
      // "type".
      std::string type = entry.is_object() ? entry.value("type", "") : "";
      if (type.empty()) {
        Error(path, "a component needs a \"type\"");
        continue;
      }
      const ComponentRegistry::TypeInfo* info = registry_.Find(type);
      if (!info) {
        Error(path, "unknown component type \"" + type + "\"");
        continue;
      }
      // The factory is stored in the template, so building a copy needs no lookup by type name.
      Prefab::ComponentTemplate component{type, true, info->factory, {}};
      std::string where = path;
      for (const auto& [key, value] : entry.items()) {
        if (key == "type") continue;
        if (key == "enabled") {
          Read(value, component.enabled, path, "component \"" + type + "\" enabled");
          continue;
        }
        // Keys are checked against this type's own properties, so a misspelt name is an error and
        // not silently ignored.
        auto property = info->properties.find(key);
        if (property == info->properties.end()) {
          Error(path, "component \"" + type + "\" has no property \"" + key + "\"");
          continue;
        }
        std::string error;
        // The JSON value is converted once, here. What is kept is an applier that BuildNode runs
        // on each new component, so bad values show up at parse time and not when a copy is made.
        if (auto applier = property->second(value, error))
          component.properties.push_back(std::move(*applier));
        else
          Error(path, "component \"" + type + "\" property \"" + key + "\": " + error);
      }
      node.components.push_back(std::move(component));
    }
  }

  void ReadChildren(const nlohmann::json& json, Prefab::NodeTemplate& node, const std::string& path) {
    if (!json.is_array()) return Error(path, "\"children\" must be an array");
    // Children keep their order in the file, which becomes their sibling order. Passing this
    // node's path makes a message read like "UIMainView/btnStart".
    for (const auto& child : json) node.children.push_back(ReadNode(child, path));
  }

  std::string fileName_;
  const ComponentRegistry& registry_;
};

void ApplyRect(const Prefab::NodeTemplate& t, RectTransform& rt) {
  if (t.anchorMin) rt.SetAnchorMin(*t.anchorMin);
  if (t.anchorMax) rt.SetAnchorMax(*t.anchorMax);
  if (t.pivot) rt.SetPivot(*t.pivot);
  if (t.sizeDelta) rt.SetSizeDelta(*t.sizeDelta);
  if (t.anchoredPosition) rt.SetAnchoredPosition(*t.anchoredPosition);
  if (t.scale) rt.SetLocalScale(*t.scale);
  if (t.rotation) rt.SetLocalRotation(*t.rotation);
  if (t.z) {
    // Only z comes from the template, so x and y are read back after the setters above have placed
    // the node. With x 10, y 20 and "z" 5 the result is 10, 20, 5.
    Vec3 p = rt.LocalPosition();
    rt.SetLocalPosition({p.x, p.y, *t.z});
  }
}

// Built switched off; children get their own flags once attached, so no
// component wakes before the nodes below it exist.
std::unique_ptr<Node> BuildNode(const Prefab::NodeTemplate& t) {
  auto node = Node::Create(t.name);
  // A fresh node counts as active, and AddComponent refreshes components on an active node at
  // once. Without this line they would wake before the children exist.
  node->SetActive(false);
  ApplyRect(t, node->Transform());
  for (const auto& c : t.components) {
    std::unique_ptr<Component> component = c.factory();
    // Properties and the enabled flag go in before the component is attached, so its hooks find
    // the values from the file.
    for (const auto& apply : c.properties) apply(*component);
    component->SetEnabled(c.enabled);
    node->AddComponent(std::move(component));
  }
  // The parent is still off at this point, so SetActive just records the child's flag. A child
  // with active true has ActiveSelf true but stays inactive in the hierarchy until its ancestors
  // are switched on.
  for (const auto& child : t.children) node->AddChild(BuildNode(child))->SetActive(child.active);
  return node;
}

}  // namespace

std::optional<Prefab> Prefab::Parse(std::string_view text, std::string_view fileName,
                                    const ComponentRegistry& registry, std::vector<std::string>* errors) {
  // The last argument turns exceptions off; bad text gives a discarded value, which is tested
  // next.
  nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded()) {
    std::string message = fmt::format("{}: not valid JSON", fileName);
    Log::Error("{}", message);
    if (errors) errors->push_back(message);
    return std::nullopt;
  }
  return FromJson(json, fileName, registry, errors);
}

std::optional<Prefab> Prefab::FromJson(const nlohmann::json& json, std::string_view fileName,
                                       const ComponentRegistry& registry, std::vector<std::string>* errors) {
  PrefabReader reader(fileName, registry);
  Prefab prefab;
  prefab.fileName_ = std::string(fileName);
  prefab.root_ = reader.ReadNode(json, "");
  for (const std::string& e : reader.errors) Log::Error("{}", e);
  // Appended, so a caller can gather the problems of several prefabs in one list.
  if (errors) errors->insert(errors->end(), reader.errors.begin(), reader.errors.end());
  if (!reader.errors.empty()) return std::nullopt;
  return prefab;
}

std::unique_ptr<Node> Prefab::BuildInactive() const {
  // Built switched off, so every value is in place before the first Awake.
  return BuildNode(root_);
}

Node* Prefab::Instantiate(Node& parent) const {
  Node* node = parent.AddChild(BuildInactive());
  // Switched on after attaching, so hooks can already reach the parent and its scene. Under an
  // inactive parent they wait until that parent is activated.
  node->SetActive(root_.active);
  return node;
}

Node* Prefab::Instantiate(Scene& scene) const {
  Node* node = scene.AddRoot(BuildInactive());
  node->SetActive(root_.active);
  return node;
}

std::unique_ptr<Node> Prefab::Build() const {
  std::unique_ptr<Node> node = BuildInactive();
  // The tree has no parent or scene yet, so an active root runs its hooks right here, and GetScene
  // returns nullptr inside them.
  node->SetActive(root_.active);
  return node;
}

std::vector<std::string> ValidatePrefab(std::string_view text, std::string_view fileName,
                                        const ComponentRegistry& registry) {
  std::vector<std::string> errors;
  // The parsed prefab is dropped and no node is built. Parse also logs each problem, so the list
  // is not the sole output.
  Prefab::Parse(text, fileName, registry, &errors);
  return errors;
}

}  // namespace platform
