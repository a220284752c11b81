// PropertyReader: turns JSON values from prefab files into typed component
// property values. Each ReadProperty overload answers false with a short
// message on a value of the wrong shape. Add an overload in your own type's
// namespace to make that type usable as a registered property.
//
//   float alpha;  std::string error;
//   platform::ReadProperty(json, alpha, error);            // number
//   platform::Vec2 size;   platform::ReadProperty(json, size, error);     // [x, y]
//   platform::Color tint;  platform::ReadProperty(json, tint, error);     // "#RRGGBB(AA)" or [r, g, b, a]
#pragma once

#include "platform/core/Math.h"
#include "platform/scene/AnimatorController.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace platform {

bool ReadProperty(const nlohmann::json& json, float& out, std::string& error);
bool ReadProperty(const nlohmann::json& json, int& out, std::string& error);
bool ReadProperty(const nlohmann::json& json, bool& out, std::string& error);
bool ReadProperty(const nlohmann::json& json, std::string& out, std::string& error);
bool ReadProperty(const nlohmann::json& json, Vec2& out, std::string& error);
// [x, y] keeps z at 0; a single number is uniform.
bool ReadProperty(const nlohmann::json& json, Vec3& out, std::string& error);
bool ReadProperty(const nlohmann::json& json, Color& out, std::string& error);
bool ReadProperty(const nlohmann::json& json, std::vector<int>& out, std::string& error);
bool ReadProperty(const nlohmann::json& json, std::vector<float>& out, std::string& error);
bool ReadProperty(const nlohmann::json& json, std::vector<std::string>& out, std::string& error);
// Any JSON value, for components that read their own structures.
bool ReadProperty(const nlohmann::json& json, nlohmann::json& out, std::string& error);
bool ReadProperty(const nlohmann::json& json, AnimatorControllerRef& out, std::string& error);

}  // namespace platform
