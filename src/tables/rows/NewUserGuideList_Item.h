// NewUserGuideList_Item: one row of the NewUserGuideList_Item table (guide steps), its table model
// NewUserGuideList_ItemModelImpl (rows in file order, map by ID) and the facade NewUserGuideList_ItemModel.
//
// Fields are read in this order from the row's bytes.
//
//   NewUserGuideList_ItemModel model;                                   // reads "NewUserGuideList_Item" once
//   const NewUserGuideList_Item* row = model.GetElementById(1);   // nullptr and a warning if
//   absent if (row) Show(row->SystemName);
#pragma once

#include "tables/LocalModel.h"
#include "tables/TableText.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class NewUserGuideList_Item final : public LocalBean {
 public:
  static constexpr std::string_view data_file = "NewUserGuideList_Item";

  std::int32_t ID = 0;
  std::int32_t TriggerType = 0;
  std::int32_t GuideType = 0;
  TableText SystemName;
  TableText UIName;
  std::int32_t IsForce = 0;
  std::int32_t Position = 0;
  std::int32_t IsFinger = 0;
  TableText FingerAnimation;
  TableText Text;

  std::string_view GetFilename() const override { return data_file; }
  std::shared_ptr<LocalBean> createBean() const override { return std::make_shared<NewUserGuideList_Item>(); }

 protected:
  bool readImpl() override;
};

class NewUserGuideList_ItemModelImpl final : public LocalModel<NewUserGuideList_Item> {
 public:
  NewUserGuideList_ItemModelImpl();
  std::shared_ptr<NewUserGuideList_Item> GetBuilder() const override {
    return std::make_shared<NewUserGuideList_Item>();
  }
  std::int32_t GetBeanKey(const NewUserGuideList_Item& bean) const override { return bean.ID; }
  std::string_view ClassName() const override {
    return "LocalModels.ModelImpl.NewUserGuideList_ItemModelImpl";
  }
};

class NewUserGuideList_ItemModel {
 public:
  NewUserGuideList_ItemModel() : modelImpl(std::make_unique<NewUserGuideList_ItemModelImpl>()) {}
  const NewUserGuideList_Item* GetElementById(std::int32_t id) const {
    return modelImpl->GetElementById(id);
  }
  const std::vector<NewUserGuideList_Item>& GetAllElements() const {
    return modelImpl->beans;
  }

  std::unique_ptr<NewUserGuideList_ItemModelImpl> modelImpl;
};
