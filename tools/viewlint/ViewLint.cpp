/*
 * Validates prefab templates against a component registry and gathers the results for all given
 * paths into one ViewLintReport. Check sends directories to CheckDirectory, which collects the
 * matching files and passes them to CheckFile; files named directly go straight there. Failures to
 * list or open go through AddError, while the problems ValidatePrefab returns are appended as they
 * are.
 */
#include "ViewLint.h"

#include "platform/core/Log.h"
#include "platform/scene/Prefab.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

void AddError(ViewLintReport& report, std::string message) {
  // Logged first, because the move below gives `message` away.
  platform::Log::Error("{}", message);
  report.errors.push_back(std::move(message));
}

}  // namespace

bool ViewLint::IsTemplate(const fs::path& file) {
  const fs::path extension = file.extension();
  return extension == ".json" || extension == ".prefab";
}

ViewLintReport ViewLint::Check(const std::vector<fs::path>& paths) const {
  ViewLintReport report;
  for (const fs::path& path : paths) {
    std::error_code error;
    // A path that does not exist is no directory either, so it reaches CheckFile and becomes a
    // read error. Files named here are not put through IsTemplate.
    if (fs::is_directory(path, error))
      CheckDirectory(path, report);
    else
      CheckFile(path, report);
  }
  return report;
}

void ViewLint::CheckDirectory(const fs::path& dir, ViewLintReport& report) const {
  std::vector<fs::path> files;
  std::error_code error;
  for (fs::recursive_directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
    if (it->is_regular_file() && IsTemplate(it->path())) files.push_back(it->path());
  }
  // After a listing that fails partway, the files found so far are still checked.
  if (error)
    AddError(report, fmt::format("{}: cannot list the directory: {}", dir.string(), error.message()));
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) CheckFile(file, report);
}

void ViewLint::CheckFile(const fs::path& file, ViewLintReport& report) const {
  // Counted before opening, so an unreadable file appears in both totals.
  ++report.files;
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    ++report.filesWithErrors;
    AddError(report, fmt::format("{}: cannot be read", file.string()));
    return;
  }
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The prefab reader logs each problem itself.
  std::vector<std::string> errors = platform::ValidatePrefab(text, file.string(), registry_);
  if (errors.empty()) return;
  ++report.filesWithErrors;
  std::move(errors.begin(), errors.end(), std::back_inserter(report.errors));
}
