// Robot_Item: one row of the Robot_Item table (robot opponents), its table model
// Robot_ItemModelImpl (rows in file order, map by ID) and the facade Robot_ItemModel.
//
// Fields are read in this order from the row's bytes.
//
//   Robot_ItemModel model;                                   // reads "Robot_Item" once
//   const Robot_Item* row = model.GetElementById(1);   // nullptr and a warning if absent
//   if (row) Show(row->Name);
#pragma once

#include "tables/LocalModel.h"
#include "tables/TableText.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Robot_Item final : public LocalBean {
 public:
  static constexpr std::string_view data_file = "Robot_Item";

  std::int32_t ID = 0;
  TableText Name;
  TableText Icon;
  std::int32_t RobotLevel = 0;
  TableText RobotBehaver;

  std::string_view GetFilename() const override { return data_file; }
  std::shared_ptr<LocalBean> createBean() const override { return std::make_shared<Robot_Item>(); }

 protected:
  bool readImpl() override;
};

class Robot_ItemModelImpl final : public LocalModel<Robot_Item> {
 public:
  Robot_ItemModelImpl();
  std::shared_ptr<Robot_Item> GetBuilder() const override { return std::make_shared<Robot_Item>(); }
  std::int32_t GetBeanKey(const Robot_Item& bean) const override { return bean.ID; }
  std::string_view ClassName() const override { return "LocalModels.ModelImpl.Robot_ItemModelImpl"; }
};

class Robot_ItemModel {
 public:
  Robot_ItemModel() : modelImpl(std::make_unique<Robot_ItemModelImpl>()) {}
  const Robot_Item* GetElementById(std::int32_t id) const { return modelImpl->GetElementById(id); }
  const std::vector<Robot_Item>& GetAllElements() const { return modelImpl->beans; }

  std::unique_ptr<Robot_ItemModelImpl> modelImpl;
};
