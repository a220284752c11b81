// MatchRobot_Item: one row of the MatchRobot_Item table (robot choice by player rank), its table model
// MatchRobot_ItemModelImpl (rows in file order, map by ID) and the facade MatchRobot_ItemModel.
//
// Fields are read in this order from the row's bytes.
//
//   MatchRobot_ItemModel model;                                   // reads "MatchRobot_Item" once
//   const MatchRobot_Item* row = model.GetElementById(1);   // nullptr and a warning if absent
//   if (row) Show(row->RobotID);
#pragma once

#include "tables/LocalModel.h"
#include "tables/TableText.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class MatchRobot_Item final : public LocalBean {
 public:
  static constexpr std::string_view data_file = "MatchRobot_Item";

  std::int32_t ID = 0;
  std::int32_t UserIndexMax = 0;
  std::int32_t UserIndexMin = 0;
  TableText RobotID;
  TableText RobotWeight;

  std::string_view GetFilename() const override { return data_file; }
  std::shared_ptr<LocalBean> createBean() const override { return std::make_shared<MatchRobot_Item>(); }

 protected:
  bool readImpl() override;
};

class MatchRobot_ItemModelImpl final : public LocalModel<MatchRobot_Item> {
 public:
  MatchRobot_ItemModelImpl();
  std::shared_ptr<MatchRobot_Item> GetBuilder() const override { return std::make_shared<MatchRobot_Item>(); }
  std::int32_t GetBeanKey(const MatchRobot_Item& bean) const override { return bean.ID; }
  std::string_view ClassName() const override { return "LocalModels.ModelImpl.MatchRobot_ItemModelImpl"; }
};

class MatchRobot_ItemModel {
 public:
  MatchRobot_ItemModel() : modelImpl(std::make_unique<MatchRobot_ItemModelImpl>()) {}
  const MatchRobot_Item* GetElementById(std::int32_t id) const {
    return modelImpl->GetElementById(id);
  }
  const std::vector<MatchRobot_Item>& GetAllElements() const { return modelImpl->beans; }

  std::unique_ptr<MatchRobot_ItemModelImpl> modelImpl;
};
