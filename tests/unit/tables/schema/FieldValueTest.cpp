/*
 * Checks the conversion between cell text and typed field values. ParseFieldText must accept
 * exactly what fits the field's type and explain each refusal, and FormatFieldValue must print
 * floats so that parsing restores the same bits.
 */
#include "tables/schema/FieldValue.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace tables {
namespace {

TEST(FieldValueTest, ParsesCellsStrictly) {
  struct Case {
    FieldType type;
    const char* text;
    bool ok;
    const char* errorPart;  // when !ok
  };
  // Integer types are tried at their limits and just past them. Surrounding spaces are accepted,
  // but trailing letters, fractions and empty text are not.
  const Case cases[] = {
      {FieldType::Int, "-2147483648", true, ""},
      {FieldType::Int, "2147483647", true, ""},
      {FieldType::Int, " 12 ", true, ""},
      {FieldType::Int, "2147483648", false, "out of range for int"},
      {FieldType::Int, "99999999999999999999", false, "out of range"},
      {FieldType::Int, "", false, "is not an integer"},
      {FieldType::Int, "1.5", false, "is not an integer"},
      {FieldType::Int, "12abc", false, "is not an integer"},
      {FieldType::Short, "-32768", true, ""},
      {FieldType::Short, "32768", false, "out of range for short"},
      {FieldType::Bool, "1", true, ""},
      {FieldType::Bool, "2", false, "out of range for bool"},
      {FieldType::Long, "-9223372036854775808", true, ""},
      {FieldType::Float, "0.1", true, ""},
      {FieldType::Float, "-3.5e2", true, ""},
      {FieldType::Float, "1e50", false, "out of range for float"},
      {FieldType::Float, "nan", false, "not a finite float"},
      {FieldType::Float, "1,5", false, "is not a number"},
      {FieldType::Double, "1e300", true, ""},
      {FieldType::String, "线索, \"引号\"", true, ""},
      {FieldType::String, "\xC3\x28", false, "not valid UTF-8"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const FieldSchema field{"F", c.type};
    std::string error;
    const auto value = ParseFieldText(field, c.text, error);
    EXPECT_EQ(value.has_value(), c.ok);
    if (c.ok) {
      EXPECT_EQ(error, "");
    } else {
      EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
    }
  }
}

// The stored length is a signed short that counts its own two bytes, so 32767 - 2 = 32765 bytes of
// text is the most that fits.
TEST(FieldValueTest, StringLimitIsTheLengthFieldLessItsOwnBytes) {
  const FieldSchema field{"Text", FieldType::String};
  std::string error;
  EXPECT_TRUE(ParseFieldText(field, std::string(32765, 'a'), error)) << error;
  EXPECT_FALSE(ParseFieldText(field, std::string(32766, 'a'), error));
  EXPECT_NE(error.find("32766 bytes"), std::string::npos) << error;
}

TEST(FieldValueTest, FloatsPrintShortestAndReadBackExactly) {
  const FieldSchema field{"F", FieldType::Float};
  // The list covers a fraction without a finite binary form, negative zero, the largest float and
  // the smallest normal one. 16777217 is 2^24 + 1, which a float cannot hold, so the literal
  // itself is already rounded to 16777216.
  for (const float value : {0.1f, 1.0f / 3.0f, -0.0f, 6.0f, 3.4028235e38f, 1.17549435e-38f, 16777217.0f}) {
    const std::string text = FormatFieldValue(value);
    std::string error;
    const auto back = ParseFieldText(field, text, error);
    ASSERT_TRUE(back) << text << ": " << error;
    // Bits are compared because -0.0 == 0.0 would hide a lost sign.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(std::get<float>(*back)), std::bit_cast<std::uint32_t>(value))
        << text;
  }
  EXPECT_EQ(FormatFieldValue(0.1f), "0.1");
  EXPECT_EQ(FormatFieldValue(std::int64_t{-7}), "-7");
}

}  // namespace
}  // namespace tables
