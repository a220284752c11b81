// ViewLint: checks view and item templates (prefab JSON, *.json or *.prefab)
// against a component registry. Every problem names the file and the node
// path, as the prefab reader reports it, and is also written to the log.
//
//   GameComponents game;
//   ViewLint lint(game.Registry());
//   ViewLintReport report = lint.Check({"content/views"});   // files or directories
//   if (!report.ok()) for (const std::string& e : report.errors) std::cerr << e << "\n";
#pragma once

#include "platform/scene/ComponentRegistry.h"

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

 private:
  void CheckFile(const std::filesystem::path& file, ViewLintReport& report) const;
  void CheckDirectory(const std::filesystem::path& dir, ViewLintReport& report) const;

  const platform::ComponentRegistry& registry_;
};
