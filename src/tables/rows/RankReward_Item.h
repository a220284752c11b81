// RankReward_Item: one row of the RankReward_Item table (season rewards by segment), its table model
// RankReward_ItemModelImpl (rows in file order, map by ID) and the facade RankReward_ItemModel.
//
// Fields are read in this order from the row's bytes.
//
//   RankReward_ItemModel model;                                   // reads "RankReward_Item" once
//   const RankReward_Item* row = model.GetElementById(1);   // nullptr and a warning if absent
//   if (row) Show(row->Reward);
#pragma once

#include "tables/LocalModel.h"
#include "tables/TableText.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class RankReward_Item final : public LocalBean {
 public:
  static constexpr std::string_view data_file = "RankReward_Item";

  std::int32_t ID = 0;
  std::int32_t Segment = 0;
  TableText Reward;

  std::string_view GetFilename() const override { return data_file; }
  std::shared_ptr<LocalBean> createBean() const override { return std::make_shared<RankReward_Item>(); }

 protected:
  bool readImpl() override;
};

class RankReward_ItemModelImpl final : public LocalModel<RankReward_Item> {
 public:
  RankReward_ItemModelImpl();
  std::shared_ptr<RankReward_Item> GetBuilder() const override { return std::make_shared<RankReward_Item>(); }
  std::int32_t GetBeanKey(const RankReward_Item& bean) const override { return bean.ID; }
  std::string_view ClassName() const override { return "LocalModels.ModelImpl.RankReward_ItemModelImpl"; }
};

class RankReward_ItemModel {
 public:
  RankReward_ItemModel() : modelImpl(std::make_unique<RankReward_ItemModelImpl>()) {}
  const RankReward_Item* GetElementById(std::int32_t id) const {
    return modelImpl->GetElementById(id);
  }
  const std::vector<RankReward_Item>& GetAllElements() const { return modelImpl->beans; }

  std::unique_ptr<RankReward_ItemModelImpl> modelImpl;
};
