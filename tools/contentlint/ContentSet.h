// ContentSet: every table sheet of the content directory, read through the
// schema list, for the checks to look at.
//
// A sheet that is missing or whose header does not match its schema is left
// out (and the problem remembered); a row with a bad cell is left out of its
// table. Files that are no table of the game are remembered too, since they
// are usually a misspelt table name.
//
//   contentlint::ContentSet content = contentlint::ContentSet::Load("content/tables");
//   if (const tables::TableData* levels = content.Find("Level_Item")) { ... }
//   content.LoadFindings();   // what went wrong while reading
#pragma once

#include "LintFinding.h"

#include "tables/schema/TableData.h"

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace contentlint {

class ContentSet {
 public:
  static ContentSet Load(const std::filesystem::path& tablesDir);

  // The table, or nullptr when its sheet was missing or its header wrong.
  const tables::TableData* Find(std::string_view table) const;
  const std::vector<Finding>& LoadFindings() const { return loadFindings_.All(); }
  size_t TableCount() const { return tables_.size(); }

  // Adds a table directly, for checks run on tables built in memory.
  void Put(tables::TableData table);

 private:
  std::map<std::string, tables::TableData, std::less<>> tables_;
  FindingList loadFindings_{"table-files"};
};

}  // namespace contentlint
