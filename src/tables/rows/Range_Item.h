// Range_Item: one row of the Range_Item table (numeric ranges), its table model
// Range_ItemModelImpl (rows in file order, map by ID) and the facade Range_ItemModel.
//
// Fields are read in this order from the row's bytes.
//
//   Range_ItemModel model;                                   // reads "Range_Item" once
//   const Range_Item* row = model.GetElementById(1);   // nullptr and a warning if absent
#pragma once

#include "tables/LocalModel.h"
#include "tables/TableText.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Range_Item final : public LocalBean {
 public:
  static constexpr std::string_view data_file = "Range_Item";

  std::int32_t ID = 0;
  std::int32_t Min = 0;
  std::int32_t Max = 0;

  std::string_view GetFilename() const override { return data_file; }
  std::shared_ptr<LocalBean> createBean() const override { return std::make_shared<Range_Item>(); }

 protected:
  bool readImpl() override;
};

class Range_ItemModelImpl final : public LocalModel<Range_Item> {
 public:
  Range_ItemModelImpl();
  std::shared_ptr<Range_Item> GetBuilder() const override { return std::make_shared<Range_Item>(); }
  std::int32_t GetBeanKey(const Range_Item& bean) const override { return bean.ID; }
  std::string_view ClassName() const override { return "LocalModels.ModelImpl.Range_ItemModelImpl"; }
};

class Range_ItemModel {
 public:
  Range_ItemModel() : modelImpl(std::make_unique<Range_ItemModelImpl>()) {}
  const Range_Item* GetElementById(std::int32_t id) const { return modelImpl->GetElementById(id); }
  const std::vector<Range_Item>& GetAllElements() const { return modelImpl->beans; }

  std::unique_ptr<Range_ItemModelImpl> modelImpl;
};
