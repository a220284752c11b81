// MatchLevel_Item: one row of the MatchLevel_Item table (level pools by player rank), its table model
// MatchLevel_ItemModelImpl (rows in file order, map by id) and the facade MatchLevel_ItemModel.
//
// Fields are read in this order from the row's bytes.
//
//   MatchLevel_ItemModel model;                                   // reads "MatchLevel_Item" once
//   const MatchLevel_Item* row = model.GetElementById(1);   // nullptr and a warning if absent
#pragma once

#include "tables/LocalModel.h"
#include "tables/TableText.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class MatchLevel_Item final : public LocalBean {
 public:
  static constexpr std::string_view data_file = "MatchLevel_Item";

  std::int32_t id = 0;
  std::int32_t UserIndexMax = 0;
  std::int32_t UserIndexMin = 0;
  std::int32_t LevelPool = 0;

  std::string_view GetFilename() const override { return data_file; }
  std::shared_ptr<LocalBean> createBean() const override { return std::make_shared<MatchLevel_Item>(); }

 protected:
  bool readImpl() override;
};

class MatchLevel_ItemModelImpl final : public LocalModel<MatchLevel_Item> {
 public:
  MatchLevel_ItemModelImpl();
  std::shared_ptr<MatchLevel_Item> GetBuilder() const override { return std::make_shared<MatchLevel_Item>(); }
  std::int32_t GetBeanKey(const MatchLevel_Item& bean) const override { return bean.id; }
  std::string_view ClassName() const override { return "LocalModels.ModelImpl.MatchLevel_ItemModelImpl"; }
};

class MatchLevel_ItemModel {
 public:
  MatchLevel_ItemModel() : modelImpl(std::make_unique<MatchLevel_ItemModelImpl>()) {}
  const MatchLevel_Item* GetElementById(std::int32_t id) const {
    return modelImpl->GetElementById(id);
  }
  const std::vector<MatchLevel_Item>& GetAllElements() const { return modelImpl->beans; }

  std::unique_ptr<MatchLevel_ItemModelImpl> modelImpl;
};
