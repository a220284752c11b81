// Package_Item: one row of the Package_Item table (contents of package items), its table model
// Package_ItemModelImpl (rows in file order, map by ID) and the facade Package_ItemModel.
//
// Fields are read in this order from the row's bytes.
//
//   Package_ItemModel model;                                   // reads "Package_Item" once
//   const Package_Item* row = model.GetElementById(1);   // nullptr and a warning if absent
//   if (row) Show(row->PackageID);
#pragma once

#include "tables/LocalModel.h"
#include "tables/TableText.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Package_Item final : public LocalBean {
 public:
  static constexpr std::string_view data_file = "Package_Item";

  std::int32_t ID = 0;
  TableText PackageID;
  TableText PackageNum;

  std::string_view GetFilename() const override { return data_file; }
  std::shared_ptr<LocalBean> createBean() const override { return std::make_shared<Package_Item>(); }

 protected:
  bool readImpl() override;
};

class Package_ItemModelImpl final : public LocalModel<Package_Item> {
 public:
  Package_ItemModelImpl();
  std::shared_ptr<Package_Item> GetBuilder() const override { return std::make_shared<Package_Item>(); }
  std::int32_t GetBeanKey(const Package_Item& bean) const override { return bean.ID; }
  std::string_view ClassName() const override { return "LocalModels.ModelImpl.Package_ItemModelImpl"; }
};

class Package_ItemModel {
 public:
  Package_ItemModel() : modelImpl(std::make_unique<Package_ItemModelImpl>()) {}
  const Package_Item* GetElementById(std::int32_t id) const {
    return modelImpl->GetElementById(id);
  }
  const std::vector<Package_Item>& GetAllElements() const { return modelImpl->beans; }

  std::unique_ptr<Package_ItemModelImpl> modelImpl;
};
