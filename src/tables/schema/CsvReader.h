// CsvReader: splits CSV text as spreadsheets save it (RFC 4180).
//
// Fields are separated by ","; a field in double quotes may hold commas, line
// breaks and doubled quotes (""). Records end with LF or CRLF; a UTF-8 byte
// order mark at the start is skipped, and empty lines are skipped. Rows are
// numbered as the spreadsheet shows them: the first record is row 1, and a
// record with a line break inside quotes is still one row.
//
//   tables::CsvDocument doc = tables::ParseCsv("ID,Name\r\n1,\"a, b\"\r\n");
//   if (!doc.error.empty()) Report(doc.errorRow, doc.errorColumn, doc.error);
//   doc.records[1].cells[1] == "a, b";   doc.records[1].row == 2;
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tables {

struct CsvRecord {
  int row = 0;
  std::vector<std::string> cells;
};

struct CsvDocument {
  std::vector<CsvRecord> records;  // the records before the first error
  std::string error;               // empty when the whole text parsed
  int errorRow = 0;
  int errorColumn = 0;
};

CsvDocument ParseCsv(std::string_view text);

}  // namespace tables
