// Head_Item: one row of the Head_Item table (selectable heads), its table model
// Head_ItemModelImpl (rows in file order, map by ID) and the facade Head_ItemModel.
//
// Fields are read in this order from the row's bytes.
//
//   Head_ItemModel model;                                   // reads "Head_Item" once
//   const Head_Item* row = model.GetElementById(1);   // nullptr and a warning if absent
//   if (row) Show(row->HeadImage);
#pragma once

#include "tables/LocalModel.h"
#include "tables/TableText.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Head_Item final : public LocalBean {
 public:
  static constexpr std::string_view data_file = "Head_Item";

  std::int32_t ID = 0;
  TableText HeadImage;
  std::int32_t UnlockType = 0;
  std::int32_t UnlockValue = 0;
  std::int32_t IsUnlockDefault = 0;

  std::string_view GetFilename() const override { return data_file; }
  std::shared_ptr<LocalBean> createBean() const override { return std::make_shared<Head_Item>(); }

 protected:
  bool readImpl() override;
};

class Head_ItemModelImpl final : public LocalModel<Head_Item> {
 public:
  Head_ItemModelImpl();
  std::shared_ptr<Head_Item> GetBuilder() const override { return std::make_shared<Head_Item>(); }
  std::int32_t GetBeanKey(const Head_Item& bean) const override { return bean.ID; }
  std::string_view ClassName() const override { return "LocalModels.ModelImpl.Head_ItemModelImpl"; }
};

class Head_ItemModel {
 public:
  Head_ItemModel() : modelImpl(std::make_unique<Head_ItemModelImpl>()) {}
  const Head_Item* GetElementById(std::int32_t id) const { return modelImpl->GetElementById(id); }
  const std::vector<Head_Item>& GetAllElements() const { return modelImpl->beans; }

  std::unique_ptr<Head_ItemModelImpl> modelImpl;
};
