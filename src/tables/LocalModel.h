// LocalModel: one configuration table in memory: its rows in file order
// (`beans`, duplicates of a key included) and an index by key (`beansMap`, the
// last row of each key). The rows of a table live in one shared vector; every
// pointer in `beans` shares its ownership, so a row outlives the model as long
// as someone holds it.
//
// Each table has a final ModelImpl class that names its row class, its key and
// its class name, and calls initialise() from its constructor (a base
// constructor cannot reach the derived class's overrides):
//
//   class Range_ItemModelImpl final : public LocalModel<Range_Item> {
//    public:
//     Range_ItemModelImpl() { initialise(); }
//     std::shared_ptr<Range_Item> GetBuilder() const override { return std::make_shared<Range_Item>(); }
//     std::int32_t GetBeanKey(const Range_Item& bean) const override { return bean.ID; }
//     std::string_view ClassName() const override { return "LocalModels.ModelImpl.Range_ItemModelImpl"; }
//   };
//   Range_ItemModelImpl model;                       // loads "Range_Item" from the registry's cache
//   std::shared_ptr<Range_Item> row = model.GetElementById(3);   // nullptr and a warning if absent
#pragma once

#include "tables/LocalModelBase.h"
#include "tables/TableKeyIndex.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

template <typename T, typename Key = std::int32_t>
class LocalModel : public LocalModelBase {
 public:
  virtual ~LocalModel() = default;

  virtual std::shared_ptr<T> GetBuilder() const = 0;
  virtual Key GetBeanKey(const T& bean) const = 0;
  // The full class name that the missing-key warning shows.
  virtual std::string_view ClassName() const = 0;

  virtual void ArrangeElements() {
    beansMap.Build(beans.size(), [this](std::size_t row) { return GetBeanKey(*beans[row]); });
  }

  const std::vector<std::shared_ptr<T>>& GetAllElement() const { return beans; }

  std::shared_ptr<T> GetElementById(Key key) const {
    const std::optional<std::size_t> row = beansMap.Find(key);
    if (!row) {
      LogMissingKey(ClassName(), static_cast<std::int64_t>(key));
      return nullptr;
    }
    return beans[*row];
  }

  std::vector<std::shared_ptr<T>> beans;
  TableKeyIndex<Key> beansMap;

 protected:
  void initialise() {
    ReadFromFile();
    ArrangeElements();
  }

  bool ReadFromFile() {
    const std::shared_ptr<T> builder = GetBuilder();
    auto rows = std::make_shared<std::vector<T>>();
    const bool ok = ReadRows(*builder, *rows);
    beans.reserve(beans.size() + rows->size());
    for (T& row : *rows) beans.emplace_back(rows, &row);
    return ok;
  }
};
