// CsvWriter: writes records in the CSV form that CsvReader reads back.
//
// A field is quoted only when it must be: when it holds a comma, a quote, a
// carriage return or a line feed. Records end with LF.
//
//   std::string out;
//   tables::AppendCsvRecord(out, {"1", "a, b", "say \"hi\""});
//   // out == "1,\"a, b\",\"say \"\"hi\"\"\"\n"
#pragma once

#include <string>
#include <vector>

namespace tables {

void AppendCsvRecord(std::string& out, const std::vector<std::string>& cells);

}  // namespace tables
