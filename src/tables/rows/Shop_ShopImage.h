// Shop_ShopImage: one row of the Shop_ShopImage table (picture sets of shop offers), its table model
// Shop_ShopImageModelImpl (rows in file order, map by ID) and the facade Shop_ShopImageModel.
//
// Fields are read in this order from the row's bytes.
//
//   Shop_ShopImageModel model;                                   // reads "Shop_ShopImage" once
//   const Shop_ShopImage* row = model.GetElementById(1);   // nullptr and a warning if absent
//   if (row) Show(row->ShopItemIcon);
#pragma once

#include "tables/LocalModel.h"
#include "tables/TableText.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Shop_ShopImage final : public LocalBean {
 public:
  static constexpr std::string_view data_file = "Shop_ShopImage";

  std::int32_t ID = 0;
  TableText ShopItemIcon;
  TableText OriginalPriceBg;
  TableText BackGround;

  std::string_view GetFilename() const override { return data_file; }
  std::shared_ptr<LocalBean> createBean() const override { return std::make_shared<Shop_ShopImage>(); }

 protected:
  bool readImpl() override;
};

class Shop_ShopImageModelImpl final : public LocalModel<Shop_ShopImage> {
 public:
  Shop_ShopImageModelImpl();
  std::shared_ptr<Shop_ShopImage> GetBuilder() const override { return std::make_shared<Shop_ShopImage>(); }
  std::int32_t GetBeanKey(const Shop_ShopImage& bean) const override { return bean.ID; }
  std::string_view ClassName() const override { return "LocalModels.ModelImpl.Shop_ShopImageModelImpl"; }
};

class Shop_ShopImageModel {
 public:
  Shop_ShopImageModel() : modelImpl(std::make_unique<Shop_ShopImageModelImpl>()) {}
  const Shop_ShopImage* GetElementById(std::int32_t id) const {
    return modelImpl->GetElementById(id);
  }
  const std::vector<Shop_ShopImage>& GetAllElements() const { return modelImpl->beans; }

  std::unique_ptr<Shop_ShopImageModelImpl> modelImpl;
};
