/*
 * Decodes every table the caller can supply into one content set, then runs the lint's table
 * checks over it and returns their findings as text.
 */
#include "tables/lint/TableReferences.h"

#include "ContentSet.h"
#include "LintChecks.h"
#include "tables/schema/TableDecoder.h"
#include "tables/schema/TableSchemas.h"

#include <span>

std::vector<std::string> TableReferences::Check(const BytesOf& bytesOf) {
  contentlint::ContentSet content;
  for (const tables::TableSchema& schema : tables::AllTableSchemas()) {
    const std::shared_ptr<const Bytes> bytes = bytesOf(schema.name);
    if (!bytes) continue;  // the row count check refuses a missing table first
    tables::DecodedTable decoded = tables::TableDecoder::Decode(schema, std::span(*bytes));
    content.Put(std::move(decoded.table));
  }
  // Checks follow references from one table into another, so they start only once the loop has
  // stored all tables.
  const contentlint::LintContext context{content, {}};
  contentlint::FindingList findings;
  for (const contentlint::LintCheck& check : contentlint::TableLintChecks()) {
    // The list holds one current check name, so it must change before each run.
    findings.SetCheck(check.name);
    check.run(context, findings);
  }
  std::vector<std::string> lines;
  for (const contentlint::Finding& finding : findings.All()) lines.push_back(contentlint::FormatFinding(finding));
  return lines;
}
