// Shop_Item: one row of the Shop_Item table (shop offers), its table model
// Shop_ItemModelImpl (rows in file order, map by ID) and the facade Shop_ItemModel.
//
// Fields are read in this order from the row's bytes.
//
//   Shop_ItemModel model;                                   // reads "Shop_Item" once
//   const Shop_Item* row = model.GetElementById(1);   // nullptr and a warning if absent
//   if (row) Show(row->ItemDes);
#pragma once

#include "tables/LocalModel.h"
#include "tables/TableText.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Shop_Item final : public LocalBean {
 public:
  static constexpr std::string_view data_file = "Shop_Item";

  std::int32_t ID = 0;
  std::int32_t ItemId = 0;
  std::int32_t ItemNum = 0;
  std::int32_t ItemPosition = 0;
  float ItemSell = 0.f;
  float OriginalPrice = 0.f;
  TableText ItemDes;
  std::int32_t ImageGroup = 0;
  TableText HotText;
  std::int32_t BuyTotal = 0;
  std::int32_t PurchaseType = 0;
  TableText PurchaseID;

  std::string_view GetFilename() const override { return data_file; }
  std::shared_ptr<LocalBean> createBean() const override { return std::make_shared<Shop_Item>(); }

 protected:
  bool readImpl() override;
};

class Shop_ItemModelImpl final : public LocalModel<Shop_Item> {
 public:
  Shop_ItemModelImpl();
  std::shared_ptr<Shop_Item> GetBuilder() const override { return std::make_shared<Shop_Item>(); }
  std::int32_t GetBeanKey(const Shop_Item& bean) const override { return bean.ID; }
  std::string_view ClassName() const override { return "LocalModels.ModelImpl.Shop_ItemModelImpl"; }
};

class Shop_ItemModel {
 public:
  Shop_ItemModel() : modelImpl(std::make_unique<Shop_ItemModelImpl>()) {}
  const Shop_Item* GetElementById(std::int32_t id) const { return modelImpl->GetElementById(id); }
  const std::vector<Shop_Item>& GetAllElements() const { return modelImpl->beans; }

  std::unique_ptr<Shop_ItemModelImpl> modelImpl;
};
