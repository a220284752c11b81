// DataItemBase: the base of every data module item: the table row it wraps.
//
// Item classes take their row in their constructor and parse what they need
// from it there:
//
//   class RangeDataItem : public DataItemBase<Range_Item> {
//    public:
//     explicit RangeDataItem(std::shared_ptr<const Range_Item> row) : DataItemBase(std::move(row)) {}
//   };
//   int max = item.DataTemp->Max;
#pragma once

#include <memory>
#include <utility>

template <typename TTemp>
class DataItemBase {
 public:
  explicit DataItemBase(std::shared_ptr<const TTemp> row) : isInit(true), DataTemp(std::move(row)) {}
  virtual ~DataItemBase() = default;

  bool isInit = false;
  // The row is shared with the table's model and never changes.
  const std::shared_ptr<const TTemp> DataTemp;
};
