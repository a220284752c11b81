/*
 * Stores findings and renders them as single lines; Add copies in the list's current check name,
 * which FormatFinding leaves out of its text.
 */
#include "LintFinding.h"

namespace contentlint {

std::string FormatFinding(const Finding& finding) {
  std::string text = finding.table;
  if (finding.row > 0) {
    text += " row " + std::to_string(finding.row);
  }
  if (!finding.field.empty()) {
    text += " field " + finding.field;
  }
  return text + ": " + finding.message;
}

void FindingList::Add(std::string_view table, int row, std::string_view field, std::string message) {
  findings_.push_back({check_, std::string(table), row, std::string(field), std::move(message)});
}

}  // namespace contentlint
