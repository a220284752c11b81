// Item_Item: one row of the Item_Item table (items and resources), its table model
// Item_ItemModelImpl (rows in file order, map by ID) and the facade Item_ItemModel.
//
// Fields are read in this order from the row's bytes.
//
//   Item_ItemModel model;                                   // reads "Item_Item" once
//   const Item_Item* row = model.GetElementById(1);   // nullptr and a warning if absent
//   if (row) Show(row->ItemIcon);
#pragma once

#include "tables/LocalModel.h"
#include "tables/TableText.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Item_Item final : public LocalBean {
 public:
  static constexpr std::string_view data_file = "Item_Item";

  std::int32_t ID = 0;
  TableText ItemIcon;
  TableText ItemName;
  TableText ItemDes;
  std::int32_t ItemSP = 0;
  std::int32_t ItemType = 0;

  std::string_view GetFilename() const override { return data_file; }
  std::shared_ptr<LocalBean> createBean() const override { return std::make_shared<Item_Item>(); }

 protected:
  bool readImpl() override;
};

class Item_ItemModelImpl final : public LocalModel<Item_Item> {
 public:
  Item_ItemModelImpl();
  std::shared_ptr<Item_Item> GetBuilder() const override { return std::make_shared<Item_Item>(); }
  std::int32_t GetBeanKey(const Item_Item& bean) const override { return bean.ID; }
  std::string_view ClassName() const override { return "LocalModels.ModelImpl.Item_ItemModelImpl"; }
};

class Item_ItemModel {
 public:
  Item_ItemModel() : modelImpl(std::make_unique<Item_ItemModelImpl>()) {}
  const Item_Item* GetElementById(std::int32_t id) const { return modelImpl->GetElementById(id); }
  const std::vector<Item_Item>& GetAllElements() const { return modelImpl->beans; }

  std::unique_ptr<Item_ItemModelImpl> modelImpl;
};
