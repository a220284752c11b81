// LintFinding: one problem that contentlint found, pointing at a table, a
// row (counted as the spreadsheet shows it: the header is row 1) and a field.
//
//   FindingList findings("chapter-games");
//   findings.Add("Chapters_Item", 3, "ChapterContent", "chapter game 12 has no ChapterGame_Item row");
//   FormatFinding(findings.All().front());
//   // "Chapters_Item row 3 field ChapterContent: chapter game 12 has no ChapterGame_Item row"
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace contentlint {

struct Finding {
  std::string check;
  std::string table;
  int row = 0;  // 0: the table as a whole
  std::string field;
  std::string message;
};

std::string FormatFinding(const Finding& finding);

// Collects findings on behalf of one named check.
class FindingList {
 public:
  explicit FindingList(std::string_view check = {}) : check_(check) {}

  void SetCheck(std::string_view check) { check_ = check; }
  void Add(std::string_view table, int row, std::string_view field, std::string message);
  void AddTable(std::string_view table, std::string message) { Add(table, 0, {}, std::move(message)); }

  const std::vector<Finding>& All() const { return findings_; }

 private:
  std::string check_;
  std::vector<Finding> findings_;
};

}  // namespace contentlint
