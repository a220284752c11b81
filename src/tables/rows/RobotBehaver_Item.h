// RobotBehaver_Item: one row of the RobotBehaver_Item table (robot behaviour scripts), its table model
// RobotBehaver_ItemModelImpl (rows in file order, map by ID) and the facade RobotBehaver_ItemModel.
//
// Fields are read in this order from the row's bytes.
//
//   RobotBehaver_ItemModel model;                                   // reads "RobotBehaver_Item" once
//   const RobotBehaver_Item* row = model.GetElementById(1);   // nullptr and a warning if absent
//   if (row) Show(row->behavior);
#pragma once

#include "tables/LocalModel.h"
#include "tables/TableText.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class RobotBehaver_Item final : public LocalBean {
 public:
  static constexpr std::string_view data_file = "RobotBehaver_Item";

  std::int32_t ID = 0;
  std::int32_t behaviorType = 0;
  TableText behavior;

  std::string_view GetFilename() const override { return data_file; }
  std::shared_ptr<LocalBean> createBean() const override { return std::make_shared<RobotBehaver_Item>(); }

 protected:
  bool readImpl() override;
};

class RobotBehaver_ItemModelImpl final : public LocalModel<RobotBehaver_Item> {
 public:
  RobotBehaver_ItemModelImpl();
  std::shared_ptr<RobotBehaver_Item> GetBuilder() const override {
    return std::make_shared<RobotBehaver_Item>();
  }
  std::int32_t GetBeanKey(const RobotBehaver_Item& bean) const override { return bean.ID; }
  std::string_view ClassName() const override { return "LocalModels.ModelImpl.RobotBehaver_ItemModelImpl"; }
};

class RobotBehaver_ItemModel {
 public:
  RobotBehaver_ItemModel() : modelImpl(std::make_unique<RobotBehaver_ItemModelImpl>()) {}
  const RobotBehaver_Item* GetElementById(std::int32_t id) const {
    return modelImpl->GetElementById(id);
  }
  const std::vector<RobotBehaver_Item>& GetAllElements() const { return modelImpl->beans; }

  std::unique_ptr<RobotBehaver_ItemModelImpl> modelImpl;
};
