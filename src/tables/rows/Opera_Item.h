// Opera_Item: one row of the Opera_Item table (dialogue lines), its table model
// Opera_ItemModelImpl (rows in file order, map by ID) and the facade Opera_ItemModel.
//
// Fields are read in this order from the row's bytes.
//
//   Opera_ItemModel model;                                   // reads "Opera_Item" once
//   const Opera_Item* row = model.GetElementById(1);   // nullptr and a warning if absent
//   if (row) Show(row->BackUse);
#pragma once

#include "tables/LocalModel.h"
#include "tables/TableText.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Opera_Item final : public LocalBean {
 public:
  static constexpr std::string_view data_file = "Opera_Item";

  std::int32_t ID = 0;
  std::int32_t OperaType = 0;
  TableText BackUse;
  std::int32_t DialogPosition = 0;
  std::int32_t PersonPosition = 0;
  TableText PersonImage;
  TableText PersonAnim;
  TableText DialogDes;
  TableText PersonName;

  std::string_view GetFilename() const override { return data_file; }
  std::shared_ptr<LocalBean> createBean() const override { return std::make_shared<Opera_Item>(); }

 protected:
  bool readImpl() override;
};

class Opera_ItemModelImpl final : public LocalModel<Opera_Item> {
 public:
  Opera_ItemModelImpl();
  std::shared_ptr<Opera_Item> GetBuilder() const override { return std::make_shared<Opera_Item>(); }
  std::int32_t GetBeanKey(const Opera_Item& bean) const override { return bean.ID; }
  std::string_view ClassName() const override { return "LocalModels.ModelImpl.Opera_ItemModelImpl"; }
};

class Opera_ItemModel {
 public:
  Opera_ItemModel() : modelImpl(std::make_unique<Opera_ItemModelImpl>()) {}
  const Opera_Item* GetElementById(std::int32_t id) const { return modelImpl->GetElementById(id); }
  const std::vector<Opera_Item>& GetAllElements() const { return modelImpl->beans; }

  std::unique_ptr<Opera_ItemModelImpl> modelImpl;
};
