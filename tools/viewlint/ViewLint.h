// ViewLint: checks view and item templates (prefab JSON, *.json or *.prefab)
// against a component registry. Every problem names the file and the node
// path, as the prefab reader reports it, and is also written to the log.
// A template that reads is also laid out on the 1080 x 1920 canvas, and every
// text it gives a label must lie inside its parent's box (a title inside its
// banner, a price inside its plate): its width wholly, its height but for the
// room the face keeps above and below the characters. Boxes that a layout
// group or a size fitter sets as the view fills are left to the game.
//
//   GameComponents game;
//   ViewLint lint(game.Registry());
//   ViewLintReport report = lint.Check({"content/views"});   // files or directories
//   if (!report.ok()) for (const std::string& e : report.errors) std::cerr << e << "\n";
#pragma once

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Prefab.h"

#include <filesystem>
#include <string>
#include <vector>

struct ViewLintReport {
  int files = 0;  // templates checked
  int filesWithErrors = 0;
  std::vector<std::string> errors;
  bool ok() const { return errors.empty(); }
};

class ViewLint {
 public:
  explicit ViewLint(const platform::ComponentRegistry& registry) : registry_(registry) {}

  // Each path is a template file or a directory searched recursively for
  // *.json and *.prefab, in name order. A path that cannot be read is an error.
  ViewLintReport Check(const std::vector<std::filesystem::path>& paths) const;

  static bool IsTemplate(const std::filesystem::path& file);

  static constexpr float kCanvasWidth = 1080;
  static constexpr float kCanvasHeight = 1920;
  // Canvas units a text may pass its parent's edge by (rounding).
  static constexpr float kTolerance = 1;
  // Of the size: the room of a line above and below its characters.
  static constexpr float kLineLeading = 0.2f;
  // Each text of the laid-out template whose box leaves its parent's: "node "...": text ...".
  // The template's root should be switched off, so that no component of the copy wakes.
  static std::vector<std::string> TextsOutOfTheirBoxes(const platform::Prefab& prefab);

 private:
  void CheckFile(const std::filesystem::path& file, ViewLintReport& report) const;
  void CheckDirectory(const std::filesystem::path& dir, ViewLintReport& report) const;

  const platform::ComponentRegistry& registry_;
};
