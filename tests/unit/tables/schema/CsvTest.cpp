/*
 * Checks the CSV reader and writer against each other and against fixed texts. ParseCsv turns text
 * into records with their sheet rows, or reports an error with its position, and AppendCsvRecord
 * must produce text that parses back to the same cells.
 */
#include "tables/schema/CsvReader.h"
#include "tables/schema/CsvWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tables {
namespace {

using Cells = std::vector<std::vector<std::string>>;

// Drops the row numbers so that whole documents can be compared as nested lists.
Cells CellsOf(const CsvDocument& doc) {
  Cells out;
  for (const CsvRecord& record : doc.records) {
    out.push_back(record.cells);
  }
  return out;
}

TEST(CsvTest, ReadsSpreadsheetForms) {
  struct Case {
    const char* name;
    std::string text;
    Cells cells;
  };
  const Case cases[] = {
      {"lf", "a,b\n1,2\n", {{"a", "b"}, {"1", "2"}}},
      {"crlf, no final break", "a,b\r\n1,2", {{"a", "b"}, {"1", "2"}}},
      {"byte order mark",
       "\xEF\xBB\xBF"
       "ID\n",
       {{"ID"}}},
      {"empty cells", ",x,\n", {{"", "x", ""}}},
      {"quoted comma and quote", "\"a,b\",\"say \"\"hi\"\"\"\n", {{"a,b", "say \"hi\""}}},
      {"break inside quotes kept", "\"one\r\ntwo\",3\r\n", {{"one\r\ntwo", "3"}}},
      {"quoted empty cell", "\"\"\n", {{""}}},
      {"empty lines skipped", "a\n\n\nb\n", {{"a"}, {"b"}}},
      {"lone carriage return is text", "a\rb,c\n", {{"a\rb", "c"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CsvDocument doc = ParseCsv(c.text);
    EXPECT_EQ(doc.error, "");
    EXPECT_EQ(CellsOf(doc), c.cells);
  }
}

TEST(CsvTest, RowsCountRecordsNotLines) {
  const CsvDocument doc = ParseCsv("h\n\"a\nb\"\n\nc\n");
  ASSERT_EQ(doc.records.size(), 3u);
  EXPECT_EQ(doc.records[1].row, 2);
  // The empty line is row 3 of the sheet even though it holds nothing.
  EXPECT_EQ(doc.records[2].row, 4);
}

TEST(CsvTest, ReportsWhereQuotingBreaks) {
  struct Case {
    std::string text;
    int row;
    int column;
    const char* errorPart;
  };
  // Rows and columns count from 1. For the unclosed quote the position is that of the cell where
  // it opens, row 3 column 2, not the end of the text where the lack is noticed.
  const Case cases[] = {
      {"a,b\n1,x\"y\n", 2, 2, "quote inside an unquoted field"},
      {"a,b\n1,\"x\"y\n", 2, 2, "text after the closing quote"},
      {"a,b\n1,2\n3,\"open\nstill open\n", 3, 2, "not closed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const CsvDocument doc = ParseCsv(c.text);
    EXPECT_NE(doc.error.find(c.errorPart), std::string::npos) << doc.error;
    EXPECT_EQ(doc.errorRow, c.row);
    EXPECT_EQ(doc.errorColumn, c.column);
  }
}

TEST(CsvTest, WriterQuotesOnlyWhatNeedsItAndReadsBack) {
  const std::vector<std::string> cells = {"plain", "a,b", "q\"q", "line\nbreak", "", " spaced "};
  std::string out;
  AppendCsvRecord(out, cells);
  // Commas, quotes and line breaks force quoting; surrounding spaces and empty cells do not.
  EXPECT_EQ(out, "plain,\"a,b\",\"q\"\"q\",\"line\nbreak\",, spaced \n");
  EXPECT_EQ(CellsOf(ParseCsv(out)), Cells{cells});

  // A record of one empty cell cannot be written as a bare line break, because the reader skips
  // empty lines and the record would vanish.
  std::string lone;
  AppendCsvRecord(lone, {""});
  EXPECT_EQ(CellsOf(ParseCsv(lone)), Cells{{""}});
}

}  // namespace
}  // namespace tables
