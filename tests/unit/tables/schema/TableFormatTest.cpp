/*
 * Fixes the binary table format from both sides. TableWriter must produce the exact bytes for
 * given values and refuse rows that do not fit, and TableDecoder must read such bytes back, keep
 * the good rows of a damaged file and never run past its end. Numbers are big-endian: a four-byte
 * row count, then rows that each begin with a two-byte length, as strings also do. Damage that
 * stops decoding is reported in error, while oddities it can read past become warnings.
 */
#include "tables/schema/TableDecoder.h"
#include "tables/schema/TableSchemas.h"
#include "tables/schema/TableWriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace tables {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& part : parts) {
    out.insert(out.end(), part.begin(), part.end());
  }
  return out;
}

// One field of every primitive kind the row reader knows.
const TableSchema& ProbeSchema() {
  static const TableSchema schema{"Probe",
                                  {{"a", FieldType::Short},
                                   {"b", FieldType::Bool},
                                   {"c", FieldType::Int},
                                   {"d", FieldType::Long},
                                   {"e", FieldType::Float},
                                   {"f", FieldType::Double},
                                   {"g", FieldType::Date},
                                   {"h", FieldType::String}},
                                  "a"};
  return schema;
}

// Level_Item rows are int, int, string, int, int.
Bytes LevelRow(std::uint8_t id, Bytes text) {
  // The text must already carry its own two-byte prefix. An empty string gives a row of 2 + 4 + 4
  // + 2 + 4 + 4 = 20 bytes, and the nine-byte Chinese text gives 29. The length is kept in one
  // byte, so a row must stay below 256 bytes.
  const auto length = static_cast<std::uint8_t>(2 + 4 + 4 + text.size() + 4 + 4);
  return Concat({{0x00, length, 0, 0, 0, id, 0, 0, 0, 3}, text, {0, 0, 0, 60, 0, 0, 0, 2}});
}

TEST(TableFormatTest, WriterProducesTheExactBytes) {
  TableWriter writer(ProbeSchema());
  std::string error;
  ASSERT_TRUE(writer.AddRow({std::int64_t{-2}, std::int64_t{1}, std::int64_t{-2}, std::int64_t{1}, 1.0f, -2.0,
                             std::int64_t{1000}, std::string("三个字")},
                            error))
      << error;
  ASSERT_TRUE(writer.AddRow({std::int64_t{0}, std::int64_t{0}, std::int64_t{0}, std::int64_t{0}, 0.0f, 0.0,
                             std::int64_t{0}, std::string()},
                            error))
      << error;
  // The first row adds up to 2 + 2 + 2 + 4 + 8 + 4 + 8 + 8 + 11 = 49 bytes. The second differs
  // only in its empty text, which takes 2 bytes instead of 11, giving 40.
  const Bytes expected = {
      0x00, 0x00, 0x00, 0x02,                          // two rows
      0x00, 0x31,                                      // row length 49, its own 2 bytes included
      0xFF, 0xFE,                                      // short -2
      0x00, 0x01,                                      // bool true
      0xFF, 0xFF, 0xFF, 0xFE,                          // int -2
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01,  // long 1
      0x3F, 0x80, 0x00, 0x00,                          // float 1.0
      0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // double -2.0
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x03, 0xE8,  // date 1000 ms
      0x00, 0x0B, 0xE4, 0xB8, 0x89, 0xE4, 0xB8, 0xAA, 0xE5, 0xAD, 0x97,  // 2 + 9 bytes of text
      0x00, 0x28,                                                        // row length 40
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02,  // the empty string is its
                                                                               // length alone
  };
  EXPECT_EQ(writer.Bytes(), expected);

  // Decoding the expected bytes rather than the writer's output keeps the reader's check
  // independent of the writer.
  const DecodedTable decoded = TableDecoder::Decode(ProbeSchema(), expected);
  EXPECT_TRUE(decoded.ok()) << decoded.error;
  EXPECT_TRUE(decoded.warnings.empty());
  ASSERT_EQ(decoded.table.rows.size(), 2u);
  const auto& row = decoded.table.rows[0].values;
  // Short, bool, int, long and date values are all held as std::int64_t, whatever their width in
  // the file.
  EXPECT_EQ(std::get<std::int64_t>(row[2]), -2);
  EXPECT_EQ(std::get<float>(row[4]), 1.0f);
  EXPECT_EQ(std::get<std::string>(row[7]), "三个字");
  EXPECT_EQ(std::get<std::string>(decoded.table.rows[1].values[7]), "");
}

TEST(TableFormatTest, WriterRefusesValuesThatDoNotFit) {
  const TableSchema& level = *FindTableSchema("Level_Item");
  // Each 20000-byte text fits a string field on its own. Together the row needs 2 + 4 + 20002 +
  // 20002 = 40010 bytes, so only the row limit can refuse it.
  const TableSchema wide{
      "Wide", {{"ID", FieldType::Int}, {"A", FieldType::String}, {"B", FieldType::String}}, "ID"};
  struct Case {
    const TableSchema* schema;
    std::vector<FieldValue> values;
    const char* errorPart;
  };
  // Level_Item has five fields, so four values are one short, and 1 << 31 is one more than the
  // largest int.
  const Case cases[] = {
      {&level, {std::int64_t{1}, std::int64_t{2}, std::string(), std::int64_t{3}}, "4 values"},
      {&level,
       {std::int64_t{1}, std::int64_t{1} << 31, std::string(), std::int64_t{3}, std::int64_t{4}},
       "field PrefabItemId: 2147483648 is out of range"},
      {&level, {std::int64_t{1}, 2.0f, std::string(), std::int64_t{3}, std::int64_t{4}}, "needs an integer"},
      {&wide, {std::int64_t{1}, std::string(20000, 'x'), std::string(20000, 'y')}, "over the 32767-byte row"},
  };
  for (const Case& c : cases) {
    TableWriter writer(*c.schema);
    std::string error;
    EXPECT_FALSE(writer.AddRow(c.values, error));
    EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
    // The four bytes are a row count of zero, so a refused row neither adds bytes nor raises the
    // count.
    EXPECT_EQ(writer.Bytes(), (Bytes{0, 0, 0, 0})) << "a refused row leaves nothing behind";
  }
}

TEST(TableFormatTest, DecoderStaysInsideTheBytes) {
  const TableSchema& level = *FindTableSchema("Level_Item");
  const Bytes empty = {0x00, 0x02};
  const Bytes chinese = {0x00, 0x0B, 0xE4, 0xB8, 0x89, 0xE4, 0xB8, 0xAA, 0xE5, 0xAD, 0x97};
  const Bytes plainRow = LevelRow(1, empty);
  // The fields without their row length, so that a case can put a wrong length in front of them.
  const Bytes plainFields(plainRow.begin() + 2, plainRow.end());
  struct Case {
    const char* name;
    Bytes bytes;
    size_t rows;
    const char* errorPart;    // "" when the load succeeds
    const char* warningPart;  // "" when there is no warning
  };
  // With a count of 3, the count and two rows fill 4 + 20 + 29 = 53 bytes, which is where the
  // third length is missed. The cut string announces 9 - 2 = 7 bytes of text but has one. A wrong
  // row length only warns, since the fields themselves decide where the row ends. Zero and
  // negative counts decode to an empty table here, although the registry refuses to start with
  // one.
  const Case cases[] = {
      {"count zero", {0, 0, 0, 0}, 0, "", ""},
      {"negative count", {0xFF, 0xFF, 0xFF, 0xFB}, 0, "", "row count is -5"},
      {"too short for a count", {0, 0, 1}, 0, "too few", ""},
      {"count 3, two rows", Concat({{0, 0, 0, 3}, LevelRow(1, empty), LevelRow(2, chinese)}), 2,
       "row 3 of 3: the file ends in its length at byte 53; kept the 2 rows", ""},
      {"cut inside a string",
       Concat({{0, 0, 0, 2}, LevelRow(1, chinese), {0, 0x1B, 0, 0, 0, 2, 0, 0, 0, 3, 0, 9, 0xE4}}), 1,
       "the text of field SpecialIcon", ""},
      {"negative string length", Concat({{0, 0, 0, 1}, {0, 0x14, 0, 0, 0, 1, 0, 0, 0, 3, 0x80, 0x00}}), 0,
       "string length -32768", ""},
      {"row length disagrees", Concat({{0, 0, 0, 1}, {0, 99}, plainFields}), 1, "",
       "length says 99 bytes, the row holds 20"},
      {"bytes after the last row", Concat({{0, 0, 0, 1}, LevelRow(1, empty), {7, 7}}), 1, "",
       "2 bytes after"},
      {"text that is not UTF-8", Concat({{0, 0, 0, 1}, LevelRow(1, {0, 4, 0xC3, 0x28})}), 1, "",
       "not valid UTF-8, read as empty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const DecodedTable decoded = TableDecoder::Decode(level, c.bytes);
    EXPECT_EQ(decoded.table.rows.size(), c.rows);
    if (*c.errorPart == '\0') {
      EXPECT_TRUE(decoded.ok()) << decoded.error;
    } else {
      EXPECT_NE(decoded.error.find(c.errorPart), std::string::npos) << decoded.error;
    }
    // Only the first warning is compared, and the emptiness check is needed because front() on an
    // empty vector is undefined.
    const std::string warnings = decoded.warnings.empty() ? "" : decoded.warnings.front();
    if (*c.warningPart == '\0') {
      EXPECT_EQ(warnings, "");
    } else {
      EXPECT_NE(warnings.find(c.warningPart), std::string::npos) << warnings;
    }
  }
}

TEST(TableFormatTest, DecoderReadsValuesAsTheGameDoes) {
  // A bool is true only for 1; a 2 reads as false.
  const Bytes probe = {0, 0, 0, 1, 0, 40, 0xFF, 0xFE, 0x00, 0x02, 0xFF, 0xFF, 0xFF, 0xFE, 0,
                       0, 0, 0, 0, 0, 0,  0,    0x3F, 0x80, 0,    0,    0,    0,    0,    0,
                       0, 0, 0, 0, 0, 0,  0,    0,    0,    0,    0,    0,    0,    2};
  const DecodedTable decoded = TableDecoder::Decode(ProbeSchema(), probe);
  ASSERT_TRUE(decoded.ok()) << decoded.error;
  ASSERT_EQ(decoded.table.rows.size(), 1u);
  const auto& row = decoded.table.rows[0].values;
  // The stored 2 in field b comes out as 0, so the original number survives only in the warning.
  EXPECT_EQ(row, (std::vector<FieldValue>{std::int64_t{-2}, std::int64_t{0}, std::int64_t{-2},
                                          std::int64_t{0}, 1.0f, 0.0, std::int64_t{0}, std::string()}));
  ASSERT_EQ(decoded.warnings.size(), 1u);
  EXPECT_NE(decoded.warnings[0].find("field b holds 2, read as false"), std::string::npos);
  EXPECT_EQ(decoded.table.rows[0].sourceRow, 2) << "first data row is sheet row 2";
}

}  // namespace
}  // namespace tables
