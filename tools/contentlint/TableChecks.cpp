/*
 * Checks single cells against the form their schema field declares, and keys against the other
 * rows of their table. CheckValueForms walks schemas, rows and fields, and CheckField sends each
 * cell to the helper for its form. Problems met while loading are passed on into the same
 * FindingList, so they come out like the rest.
 */
#include "LintChecks.h"
#include "ValueLists.h"

#include "tables/schema/TableSchemas.h"

#include <spdlog/fmt/fmt.h>

#include <map>

namespace contentlint {
namespace {

void CheckIntList(const tables::TableData& table, const tables::TableRow& row,
                  const tables::FieldSchema& field, FindingList& findings) {
  const std::string& text = table.Text(row, field.name);
  // Each rejected piece gets its own finding, while empty pieces give none: "3,,x,y" leads to two.
  // A number outside 32 bits is rejected as well, because ParseIntList reads with the default
  // bounds.
  for (const std::string& bad : ParseIntList(text).bad) {
    findings.Add(table.schema->name, row.sourceRow, field.name,
                 fmt::format("'{}' in the comma list '{}' is not an integer", bad, text));
  }
}

void CheckParallel(const tables::TableData& table, const tables::TableRow& row,
                   const tables::FieldSchema& keys, FindingList& findings) {
  const IntList keyList = ParseIntList(table.Text(row, keys.name));
  const IntList valueList = ParseIntList(table.Text(row, keys.partner));
  // The counts are compared only if both lists are fully readable. A rejected piece is missing
  // from values, so the difference would merely repeat that problem in another form.
  if (keyList.bad.empty() && valueList.bad.empty() && keyList.values.size() != valueList.values.size()) {
    findings.Add(table.schema->name, row.sourceRow, keys.partner,
                 fmt::format("{} values for the {} keys in {}", valueList.values.size(),
                             keyList.values.size(), keys.name));
  }
}

void CheckPairList(const tables::TableData& table, const tables::TableRow& row,
                   const tables::FieldSchema& field, FindingList& findings) {
  const std::string& text = table.Text(row, field.name);
  // In "1,100;2,x;3" both "2,x" and "3" are rejected, the latter because it has no value.
  for (const std::string& bad : ParsePairList(text).bad) {
    findings.Add(table.schema->name, row.sourceRow, field.name,
                 fmt::format("the pair '{}' in '{}' is not two integers 'key,value'", bad, text));
  }
}

void CheckInteger(const tables::TableData& table, const tables::TableRow& row,
                  const tables::FieldSchema& field, FindingList& findings) {
  const std::string& text = table.Text(row, field.name);
  // Takes the full 64-bit range. An empty cell is a finding here, whereas an empty list passes.
  if (!ParseInteger(text, INT64_MIN, INT64_MAX)) {
    findings.Add(table.schema->name, row.sourceRow, field.name,
                 fmt::format("'{}' is not a decimal integer", text));
  }
}

void CheckField(const tables::TableData& table, const tables::TableRow& row, const tables::FieldSchema& field,
                FindingList& findings) {
  // There is no default case, so a compiler can warn when a form is added but not handled here;
  // such a form would otherwise go unchecked.
  switch (field.form) {
    case tables::ValueForm::Plain:
      return;
    case tables::ValueForm::IntList:
    case tables::ValueForm::ParallelValues:
      CheckIntList(table, row, field, findings);
      return;
    // Only the key side compares the lengths, so a mismatch is reported once and not again from
    // the values field.
    case tables::ValueForm::ParallelKeys:
      CheckIntList(table, row, field, findings);
      CheckParallel(table, row, field, findings);
      return;
    case tables::ValueForm::PairList:
      CheckPairList(table, row, field, findings);
      return;
    case tables::ValueForm::Integer:
      CheckInteger(table, row, field, findings);
      return;
  }
}

}  // namespace

void CheckTableFiles(const LintContext& context, FindingList& findings) {
  for (const Finding& finding : context.content.LoadFindings()) {
    findings.Add(finding.table, finding.row, finding.field, finding.message);
  }
}

void CheckUniqueKeys(const LintContext& context, FindingList& findings) {
  for (const tables::TableSchema& schema : tables::AllTableSchemas()) {
    const tables::TableData* table = context.content.Find(schema.name);
    // A schema without uniqueKey may repeat its key across rows.
    if (table == nullptr || !schema.uniqueKey) {
      continue;
    }
    std::map<std::int64_t, int> firstRow;
    for (const tables::TableRow& row : table->rows) {
      const std::int64_t key = table->Int(row, schema.key);
      // emplace leaves the first row in place, so every repeat refers to it: if rows 2, 5 and 9
      // share a key, the findings for 5 and 9 both name row 2.
      const auto [it, fresh] = firstRow.emplace(key, row.sourceRow);
      if (!fresh) {
        findings.Add(
            schema.name, row.sourceRow, schema.key,
            fmt::format("key {} repeats row {}; the game keeps only the last row of a key", key, it->second));
      }
    }
  }
}

void CheckValueForms(const LintContext& context, FindingList& findings) {
  for (const tables::TableSchema& schema : tables::AllTableSchemas()) {
    const tables::TableData* table = context.content.Find(schema.name);
    if (table == nullptr) {
      continue;
    }
    for (const tables::TableRow& row : table->rows) {
      for (const tables::FieldSchema& field : schema.fields) {
        CheckField(*table, row, field, findings);
      }
    }
  }
}

}  // namespace contentlint
