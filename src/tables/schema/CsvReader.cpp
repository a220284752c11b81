/*
 * Turns CSV text into records in one forward pass over a view of the input. ParseCsv builds a
 * parser for a single run; Run reads record after record, and each field is read as quoted or
 * plain depending on its first character. The steps share the position, the row count and the
 * document being built. The first error ends the run, and the record it lies in is dropped.
 */
#include "tables/schema/CsvReader.h"

namespace tables {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

class CsvParser {
 public:
  explicit CsvParser(std::string_view text) : text_(text) {
    if (text_.starts_with(kByteOrderMark)) {
      text_.remove_prefix(kByteOrderMark.size());
    }
  }

  CsvDocument Run() {
    while (pos_ < text_.size() && doc_.error.empty()) {
      ReadRecord();
    }
    return std::move(doc_);
  }

 private:
  bool AtLineEnd() const {
    // A carriage return without a line feed after it is ordinary field text. Callers must check
    // that pos_ is inside the text first.
    return text_[pos_] == '\n' || (text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n');
  }

  void SkipLineEnd() { pos_ += text_[pos_] == '\r' ? 2 : 1; }

  void Fail(std::string message, int column) {
    doc_.error = std::move(message);
    doc_.errorRow = row_;
    doc_.errorColumn = column;
  }

  void ReadRecord() {
    ++row_;
    CsvRecord record{row_, {}};
    bool quotedAny = false;
    while (doc_.error.empty()) {
      std::string cell;
      // The bounds check matters after a trailing comma: for "a," at the end of the text the loop
      // comes round once more and adds an empty second cell.
      const bool quoted = pos_ < text_.size() && text_[pos_] == '"';
      quotedAny = quotedAny || quoted;
      const int column = static_cast<int>(record.cells.size()) + 1;
      if (!(quoted ? ReadQuoted(cell, column) : ReadPlain(cell, column))) {
        return;
      }
      record.cells.push_back(std::move(cell));
      if (pos_ >= text_.size()) {
        break;
      }
      if (AtLineEnd()) {
        SkipLineEnd();
        break;
      }
      ++pos_;  // the comma
    }
    // An empty line has already been counted in row_, so later rows keep their numbers. A line
    // holding just "" is a real record with one empty cell.
    const bool blank = !quotedAny && record.cells.size() == 1 && record.cells[0].empty();
    if (!blank) {
      doc_.records.push_back(std::move(record));
    }
  }

  bool ReadPlain(std::string& cell, int column) {
    const size_t start = pos_;
    while (pos_ < text_.size() && text_[pos_] != ',' && !AtLineEnd()) {
      if (text_[pos_] == '"') {
        Fail("a quote inside an unquoted field (quote the whole field and double the quote)", column);
        return false;
      }
      ++pos_;
    }
    cell.assign(text_.substr(start, pos_ - start));
    return true;
  }

  bool ReadQuoted(std::string& cell, int column) {
    const int startRow = row_;
    ++pos_;  // opening quote
    while (true) {
      const size_t close = text_.find('"', pos_);
      if (close == std::string_view::npos) {
        row_ = startRow;
        Fail("a quoted field is not closed before the end of the file", column);
        return false;
      }
      cell.append(text_.substr(pos_, close - pos_));
      pos_ = close + 1;
      // A quote right after a quote stands for one quote: "a""b" appends a, then a quote, then b.
      if (pos_ < text_.size() && text_[pos_] == '"') {
        cell.push_back('"');
        ++pos_;
        continue;
      }
      break;
    }
    if (pos_ < text_.size() && text_[pos_] != ',' && !AtLineEnd()) {
      Fail("text after the closing quote of a field", column);
      return false;
    }
    return true;
  }

  std::string_view text_;
  size_t pos_ = 0;
  int row_ = 0;
  CsvDocument doc_;
};

}  // namespace

CsvDocument ParseCsv(std::string_view text) {
  return CsvParser(text).Run();
}

}  // namespace tables
