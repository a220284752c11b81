// RewardPool_Item: one row of the RewardPool_Item table (reward bundles), its table model
// RewardPool_ItemModelImpl (rows in file order, map by ID) and the facade RewardPool_ItemModel.
//
// Fields are read in this order from the row's bytes.
//
//   RewardPool_ItemModel model;                                   // reads "RewardPool_Item" once
//   const RewardPool_Item* row = model.GetElementById(1);   // nullptr and a warning if absent
//   if (row) Show(row->Reward);
#pragma once

#include "tables/LocalModel.h"
#include "tables/TableText.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class RewardPool_Item final : public LocalBean {
 public:
  static constexpr std::string_view data_file = "RewardPool_Item";

  std::int32_t ID = 0;
  TableText Reward;

  std::string_view GetFilename() const override { return data_file; }
  std::shared_ptr<LocalBean> createBean() const override { return std::make_shared<RewardPool_Item>(); }

 protected:
  bool readImpl() override;
};

class RewardPool_ItemModelImpl final : public LocalModel<RewardPool_Item> {
 public:
  RewardPool_ItemModelImpl();
  std::shared_ptr<RewardPool_Item> GetBuilder() const override { return std::make_shared<RewardPool_Item>(); }
  std::int32_t GetBeanKey(const RewardPool_Item& bean) const override { return bean.ID; }
  std::string_view ClassName() const override { return "LocalModels.ModelImpl.RewardPool_ItemModelImpl"; }
};

class RewardPool_ItemModel {
 public:
  RewardPool_ItemModel() : modelImpl(std::make_unique<RewardPool_ItemModelImpl>()) {}
  const RewardPool_Item* GetElementById(std::int32_t id) const {
    return modelImpl->GetElementById(id);
  }
  const std::vector<RewardPool_Item>& GetAllElements() const { return modelImpl->beans; }

  std::unique_ptr<RewardPool_ItemModelImpl> modelImpl;
};
