// Sign_Item: one row of the Sign_Item table (seven-day sign-in), its table model
// Sign_ItemModelImpl (rows in file order, map by ID) and the facade Sign_ItemModel.
//
// Fields are read in this order from the row's bytes.
//
//   Sign_ItemModel model;                                   // reads "Sign_Item" once
//   const Sign_Item* row = model.GetElementById(1);   // nullptr and a warning if absent
//   if (row) Show(row->Name);
#pragma once

#include "tables/LocalModel.h"
#include "tables/TableText.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Sign_Item final : public LocalBean {
 public:
  static constexpr std::string_view data_file = "Sign_Item";

  std::int32_t ID = 0;
  TableText Name;
  std::int32_t RewardType = 0;
  std::int32_t RewardValue = 0;
  TableText RewardIcon;

  std::string_view GetFilename() const override { return data_file; }
  std::shared_ptr<LocalBean> createBean() const override { return std::make_shared<Sign_Item>(); }

 protected:
  bool readImpl() override;
};

class Sign_ItemModelImpl final : public LocalModel<Sign_Item> {
 public:
  Sign_ItemModelImpl();
  std::shared_ptr<Sign_Item> GetBuilder() const override { return std::make_shared<Sign_Item>(); }
  std::int32_t GetBeanKey(const Sign_Item& bean) const override { return bean.ID; }
  std::string_view ClassName() const override { return "LocalModels.ModelImpl.Sign_ItemModelImpl"; }
};

class Sign_ItemModel {
 public:
  Sign_ItemModel() : modelImpl(std::make_unique<Sign_ItemModelImpl>()) {}
  const Sign_Item* GetElementById(std::int32_t id) const { return modelImpl->GetElementById(id); }
  const std::vector<Sign_Item>& GetAllElements() const { return modelImpl->beans; }

  std::unique_ptr<Sign_ItemModelImpl> modelImpl;
};
