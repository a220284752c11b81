// NewUserGuide_Item: one row of the NewUserGuide_Item table (guide sequences), its table model
// NewUserGuide_ItemModelImpl (rows in file order, map by ID) and the facade NewUserGuide_ItemModel.
//
// Fields are read in this order from the row's bytes.
//
//   NewUserGuide_ItemModel model;                                   // reads "NewUserGuide_Item" once
//   const NewUserGuide_Item* row = model.GetElementById(1);   // nullptr and a warning if absent
//   if (row) Show(row->Contain);
#pragma once

#include "tables/LocalModel.h"
#include "tables/TableText.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class NewUserGuide_Item final : public LocalBean {
 public:
  static constexpr std::string_view data_file = "NewUserGuide_Item";

  std::int32_t ID = 0;
  std::int32_t TriggerType = 0;
  std::int32_t TriggerNum = 0;
  TableText Contain;
  std::int32_t IsForce = 0;

  std::string_view GetFilename() const override { return data_file; }
  std::shared_ptr<LocalBean> createBean() const override { return std::make_shared<NewUserGuide_Item>(); }

 protected:
  bool readImpl() override;
};

class NewUserGuide_ItemModelImpl final : public LocalModel<NewUserGuide_Item> {
 public:
  NewUserGuide_ItemModelImpl();
  std::shared_ptr<NewUserGuide_Item> GetBuilder() const override {
    return std::make_shared<NewUserGuide_Item>();
  }
  std::int32_t GetBeanKey(const NewUserGuide_Item& bean) const override { return bean.ID; }
  std::string_view ClassName() const override { return "LocalModels.ModelImpl.NewUserGuide_ItemModelImpl"; }
};

class NewUserGuide_ItemModel {
 public:
  NewUserGuide_ItemModel() : modelImpl(std::make_unique<NewUserGuide_ItemModelImpl>()) {}
  const NewUserGuide_Item* GetElementById(std::int32_t id) const {
    return modelImpl->GetElementById(id);
  }
  const std::vector<NewUserGuide_Item>& GetAllElements() const { return modelImpl->beans; }

  std::unique_ptr<NewUserGuide_ItemModelImpl> modelImpl;
};
