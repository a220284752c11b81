// LevelPool_Item: one row of the LevelPool_Item table (membership of find levels in pools), its table model
// LevelPool_ItemModelImpl (rows in file order, map by LevelPool) and the facade LevelPool_ItemModel.
//
// Fields are read in this order from the row's bytes.
//
//   LevelPool_ItemModel model;                                   // reads "LevelPool_Item" once
//   const LevelPool_Item* row = model.GetElementById(1);   // nullptr and a warning if absent
#pragma once

#include "tables/LocalModel.h"
#include "tables/TableText.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class LevelPool_Item final : public LocalBean {
 public:
  static constexpr std::string_view data_file = "LevelPool_Item";

  std::int32_t LevelPool = 0;
  std::int32_t LevelContain = 0;

  std::string_view GetFilename() const override { return data_file; }
  std::shared_ptr<LocalBean> createBean() const override { return std::make_shared<LevelPool_Item>(); }

 protected:
  bool readImpl() override;
};

class LevelPool_ItemModelImpl final : public LocalModel<LevelPool_Item> {
 public:
  LevelPool_ItemModelImpl();
  std::shared_ptr<LevelPool_Item> GetBuilder() const override { return std::make_shared<LevelPool_Item>(); }
  std::int32_t GetBeanKey(const LevelPool_Item& bean) const override { return bean.LevelPool; }
  std::string_view ClassName() const override { return "LocalModels.ModelImpl.LevelPool_ItemModelImpl"; }
};

class LevelPool_ItemModel {
 public:
  LevelPool_ItemModel() : modelImpl(std::make_unique<LevelPool_ItemModelImpl>()) {}
  const LevelPool_Item* GetElementById(std::int32_t id) const {
    return modelImpl->GetElementById(id);
  }
  const std::vector<LevelPool_Item>& GetAllElements() const { return modelImpl->beans; }

  std::unique_ptr<LevelPool_ItemModelImpl> modelImpl;
};
