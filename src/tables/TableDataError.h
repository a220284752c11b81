// TableDataError: a table cell whose value breaks a rule that the game relies
// on (a pair without a value, a repeated reward item, a season time that is not
// a number). The message names the table, the row and the field.
//
// Item constructors throw it with the field part; the module base adds the
// table and row, and the registration routine ends with it:
//
//   throw TableDataError("field Reward: repeated item id 1 in \"1,5;1,6\"");
//   // reaches the boot as "RankReward_Item row 3, field Reward: repeated item id 1 in ..."
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

class TableDataError : public std::runtime_error {
 public:
  explicit TableDataError(const std::string& message) : std::runtime_error(message) {}

  // Runs `parse`; a TableDataError from it comes back out with "field <name>: " in front.
  template <typename Parse>
  static auto InField(std::string_view field, Parse&& parse) -> decltype(parse()) {
    try {
      return parse();
    } catch (const TableDataError& error) {
      throw TableDataError("field " + std::string(field) + ": " + error.what());
    }
  }
};
