// LocalModel: one configuration table in memory: its rows in file order
// (`beans`, duplicates of a key included) and an index by key (`beansMap`, the
// last row of each key). The rows are held by value in one vector and their
// text cells view the table's bytes, which the model keeps (`raws`); so a
// load costs a few allocations per table, not one per row or per cell.
//
// A model never changes after its load. Rows are lent out as plain pointers,
// valid as long as the model; code that keeps rows beyond that (the data
// modules) takes them with ShareRows, which ties them to the model's owner.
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
//   const Range_Item* row = model.GetElementById(3);   // nullptr and a warning if absent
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

  virtual void ArrangeElements() { beansMap.Build(beans.size(), KeyOfRow()); }

  const std::vector<T>& GetAllElement() const { return beans; }

  const T* GetElementById(Key key) const {
    const std::optional<std::size_t> row = beansMap.Find(key, KeyOfRow());
    if (!row) {
      LogMissingKey(ClassName(), static_cast<std::int64_t>(key));
      return nullptr;
    }
    return &beans[*row];
  }

  // Every row, as a pointer that keeps `owner` alive; `owner` must own this
  // model (directly or not), so the rows and their text live as long as any
  // of the pointers.
  std::vector<std::shared_ptr<T>> ShareRows(const std::shared_ptr<void>& owner) {
    std::vector<std::shared_ptr<T>> shared;
    shared.reserve(beans.size());
    for (T& row : beans) shared.emplace_back(owner, &row);
    return shared;
  }

  std::vector<T> beans;
  TableKeyIndex<Key> beansMap;
  // The table's bytes, which the rows' text cells view.
  std::shared_ptr<const LocalBean::Bytes> raws;

 protected:
  auto KeyOfRow() const {
    return [this](std::size_t row) { return GetBeanKey(beans[row]); };
  }

  void initialise() {
    ReadFromFile();
    ArrangeElements();
  }

  // The builder that names the table is a row on the stack, not GetBuilder()'s
  // heap row: it only has to say its file name.
  bool ReadFromFile() { return ReadRows(T(), beans, raws); }
};
