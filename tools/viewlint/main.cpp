// viewlint: checks the view and item templates against every component type
// the game registers, and exits 1 when any has a problem. Each problem is one
// line naming the file and the node path.
//
//   viewlint content/views
//   viewlint content/views/meta/UIMainView.json content/views/battle/items
#include "GameComponents.h"
#include "ViewLint.h"

#include "platform/core/Log.h"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>
#include <vector>

int main(int argc, char** argv) {
  CLI::App app{"viewlint: checks view and item templates against the game's component types"};
  std::vector<std::filesystem::path> paths;
  app.add_option("paths", paths, "template files (*.json, *.prefab) or directories of them")->required();
  CLI11_PARSE(app, argc, argv);

  // The headless engine's start-up lines are noise in a build log; problems are errors.
  platform::Log::SetConsoleLevel(platform::LogLevel::Warning);
  GameComponents game;
  const ViewLintReport report = ViewLint(game.Registry()).Check(paths);
  if (report.ok()) {
    std::cout << "viewlint: " << report.files << " templates checked\n";
    return 0;
  }
  std::cerr << "viewlint: " << report.errors.size() << " problems in " << report.filesWithErrors << " of "
            << report.files << " templates\n";
  return 1;
}
