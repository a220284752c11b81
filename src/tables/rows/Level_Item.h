// Level_Item: one row of the Level_Item table (find levels), its table model
// Level_ItemModelImpl (rows in file order, map by ID) and the facade Level_ItemModel.
//
// Fields are read in this order from the row's bytes.
//
//   Level_ItemModel model;                                   // reads "Level_Item" once
//   const Level_Item* row = model.GetElementById(1);   // nullptr and a warning if absent
//   if (row) Show(row->SpecialIcon);
#pragma once

#include "tables/LocalModel.h"
#include "tables/TableText.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Level_Item final : public LocalBean {
 public:
  static constexpr std::string_view data_file = "Level_Item";

  std::int32_t ID = 0;
  std::int32_t PrefabItemId = 0;
  TableText SpecialIcon;
  std::int32_t Time = 0;
  std::int32_t Difficulty = 0;

  std::string_view GetFilename() const override { return data_file; }
  std::shared_ptr<LocalBean> createBean() const override { return std::make_shared<Level_Item>(); }

 protected:
  bool readImpl() override;
};

class Level_ItemModelImpl final : public LocalModel<Level_Item> {
 public:
  Level_ItemModelImpl();
  std::shared_ptr<Level_Item> GetBuilder() const override { return std::make_shared<Level_Item>(); }
  std::int32_t GetBeanKey(const Level_Item& bean) const override { return bean.ID; }
  std::string_view ClassName() const override { return "LocalModels.ModelImpl.Level_ItemModelImpl"; }
};

class Level_ItemModel {
 public:
  Level_ItemModel() : modelImpl(std::make_unique<Level_ItemModelImpl>()) {}
  const Level_Item* GetElementById(std::int32_t id) const { return modelImpl->GetElementById(id); }
  const std::vector<Level_Item>& GetAllElements() const { return modelImpl->beans; }

  std::unique_ptr<Level_ItemModelImpl> modelImpl;
};
