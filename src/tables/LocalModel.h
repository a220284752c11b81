// LocalModel: one configuration table in memory: its rows in file order
// (`beans`, duplicates of a key included) and a map by key (`beansMap`, the
// last row of each key).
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

#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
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
    for (const std::shared_ptr<T>& bean : beans) {
      beansMap[GetBeanKey(*bean)] = bean;
    }
  }

  const std::vector<std::shared_ptr<T>>& GetAllElement() const { return beans; }

  std::shared_ptr<T> GetElementById(Key key) const {
    auto found = beansMap.find(key);
    if (found == beansMap.end()) {
      LogMissingKey(ClassName(), static_cast<std::int64_t>(key));
      return nullptr;
    }
    return found->second;
  }

  std::vector<std::shared_ptr<T>> beans;
  std::unordered_map<Key, std::shared_ptr<T>> beansMap;

 protected:
  void initialise() {
    ReadFromFile();
    ArrangeElements();
  }

  bool ReadFromFile() {
    const std::shared_ptr<T> builder = GetBuilder();
    return ReadRows(*builder, [this](std::shared_ptr<LocalBean> row) {
      // createBean of a T always makes a T.
      beans.push_back(std::static_pointer_cast<T>(std::move(row)));
    });
  }
};
