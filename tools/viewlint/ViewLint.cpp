/*
 * Checks templates in two stages that add to one report. Paths are first sorted into directories,
 * which are listed and sorted, and single files. Each file is validated against the component
 * registry, and one that passes is built under a canvas, where every text's box is compared with
 * its parent's. The second stage needs the first to have found nothing, since it parses and builds
 * the same text again.
 */
#include "ViewLint.h"

#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "platform/scene/Prefab.h"
#include "platform/scene/RectTransform.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Text.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Logged before the move, which would leave the message empty. It is passed as an argument to
// "{}", so braces in a template's text are not taken for placeholders.
void AddErrorTo(std::vector<std::string>& errors, std::string message) {
  platform::Log::Error("{}", message);
  errors.push_back(std::move(message));
}

void AddError(ViewLintReport& report, std::string message) {
  AddErrorTo(report.errors, std::move(message));
}

// The box of `rect` (in `node`'s space) in the space of `other`.
platform::Rect InSpaceOf(const platform::Node& node, platform::Rect rect, const platform::Node& other) {
  // Read from right to left: out of the node's space into the world, then into the space of
  // `other`.
  const platform::Affine2 to = other.Transform().WorldToLocal() * node.Transform().LocalToWorld();
  // Starts from a real corner, since starting from zero would stretch the box to the origin. All
  // four corners count because a turn can make any of them the outermost: a 10 x 20 box turned by
  // 90 degrees comes out as 20 x 10.
  platform::Vec2 lo = to.Apply(rect.Min()), hi = lo;
  for (platform::Vec2 p :
       {platform::Vec2{rect.XMax(), rect.y}, rect.Max(), platform::Vec2{rect.x, rect.YMax()}}) {
    p = to.Apply(p);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// A box a layout group or a size fitter sets: the template does not hold it.
bool Driven(const platform::Node& node) {
  // A fitter sizes the node it sits on, while a layout group places its children, so the group is
  // looked for on the parent.
  if (node.GetComponent<platform::ContentSizeFitter>() != nullptr) return true;
  const platform::Node* parent = node.Parent();
  return parent != nullptr && parent->GetComponent<platform::LayoutGroup>() != nullptr;
}

// The text's or its parent's box is set by a layout as the view fills (lists,
// rows of rewards): only a run of the game knows it.
bool LaidOutAtRunTime(const platform::Node& text) {
  // Looks one level further up as well: a label on a plate is skipped when the plate itself stands
  // in a layout group's row.
  const platform::Node* parent = text.Parent();
  return Driven(text) ||
         (parent != nullptr && (Driven(*parent) || parent->GetComponent<platform::LayoutGroup>() != nullptr));
}

}  // namespace

std::vector<std::string> ViewLint::TextsOutOfTheirBoxes(const platform::Prefab& prefab) {
  // The template on the reference canvas.
  std::unique_ptr<platform::Node> canvas = platform::Node::Create("Canvas");
  canvas->Transform().SetSizeDelta({kCanvasWidth, kCanvasHeight});
  canvas->AddChild(prefab.Build());

  std::vector<std::string> problems;
  // Passing true takes in switched-off nodes, which matters because CheckFile switches the root
  // off.
  for (platform::Text* text : canvas->GetComponentsInChildren<platform::Text>(true)) {
    const platform::Node* node = text->GetNode();
    const platform::Node* parent = node->Parent();
    // A text on the template's root has the canvas as its parent, which is no box of the
    // template's own, so it is passed over.
    if (text->GetText().empty() || parent == nullptr || parent == canvas.get() || LaidOutAtRunTime(*node))
      continue;
    const platform::Rect box = InSpaceOf(*node, text->TextBox(), *parent);
    const platform::Rect room = parent->Transform().GetRect();
    // A line's box holds the face's room above and below its characters: that much may overhang.
    const float leading = text->Style().size * kLineLeading;
    // A text of size 40 has a leading of 8, so with the tolerance it may pass the top and bottom
    // by 9 units, but the sides by 1.
    const bool inside = box.x >= room.x - kTolerance && box.XMax() <= room.XMax() + kTolerance &&
                        box.y >= room.y - leading - kTolerance &&
                        box.YMax() <= room.YMax() + leading + kTolerance;
    if (inside) continue;
    std::string path = node->Path();
    if (const size_t at = path.find('/'); at != std::string::npos)
      path = path.substr(at + 1);  // without "Canvas/"
    problems.push_back(fmt::format(
        "node \"{}\": text \"{}\" ({:.0f} x {:.0f} at {:.0f}, {:.0f}) does not lie inside its parent's box "
        "({:.0f} x {:.0f} at {:.0f}, {:.0f})",
        path, text->ShownText(), box.width, box.height, box.x, box.y, room.width, room.height, room.x,
        room.y));
  }
  return problems;
}

// The comparison is case-sensitive. It filters directory listings; a file named directly is
// checked whatever its extension.
bool ViewLint::IsTemplate(const fs::path& file) {
  const fs::path extension = file.extension();
  return extension == ".json" || extension == ".prefab";
}

ViewLintReport ViewLint::Check(const std::vector<fs::path>& paths) const {
  ViewLintReport report;
  for (const fs::path& path : paths) {
    // With an error code, a path that does not exist gives false and does not throw. It then goes
    // to CheckFile, which reports it as unreadable.
    std::error_code error;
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
  // increment(error) reports a failure through the code, where ++ would throw. The loop then ends,
  // and the files found so far are still checked.
  for (fs::recursive_directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
    if (it->is_regular_file() && IsTemplate(it->path())) files.push_back(it->path());
  }
  if (error)
    AddError(report, fmt::format("{}: cannot list the directory: {}", dir.string(), error.message()));
  // Directory iteration has no fixed order; sorting keeps the report the same from run to run.
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) CheckFile(file, report);
}

void ViewLint::CheckFile(const fs::path& file, ViewLintReport& report) const {
  // Counted before opening, so an unreadable file is among the files as well as the files with
  // errors.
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
  if (errors.empty()) {
    // Switched off, the copy is laid out without any of its components waking.
    nlohmann::json tree = nlohmann::json::parse(text);
    tree["active"] = false;
    if (std::optional<platform::Prefab> prefab = platform::Prefab::FromJson(tree, file.string(), registry_))
      for (std::string& problem : TextsOutOfTheirBoxes(*prefab))
        AddErrorTo(errors, fmt::format("{}: {}", file.string(), problem));
  }
  if (errors.empty()) return;
  ++report.filesWithErrors;
  // Moved straight into the report, not through AddError, because these problems are already in
  // the log.
  std::move(errors.begin(), errors.end(), std::back_inserter(report.errors));
}
