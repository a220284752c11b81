// Segment_Item: one row of the Segment_Item table (season score segments), its table model
// Segment_ItemModelImpl (rows in file order, map by ID) and the facade Segment_ItemModel.
//
// Fields are read in this order from the row's bytes.
//
//   Segment_ItemModel model;                                   // reads "Segment_Item" once
//   const Segment_Item* row = model.GetElementById(1);   // nullptr and a warning if absent
//   if (row) Show(row->Name);
#pragma once

#include "tables/LocalModel.h"
#include "tables/TableText.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Segment_Item final : public LocalBean {
 public:
  static constexpr std::string_view data_file = "Segment_Item";

  std::int32_t ID = 0;
  std::int32_t ScoreMin = 0;
  std::int32_t ScoreMax = 0;
  std::int32_t Segment = 0;
  TableText Name;
  TableText Icon;

  std::string_view GetFilename() const override { return data_file; }
  std::shared_ptr<LocalBean> createBean() const override { return std::make_shared<Segment_Item>(); }

 protected:
  bool readImpl() override;
};

class Segment_ItemModelImpl final : public LocalModel<Segment_Item> {
 public:
  Segment_ItemModelImpl();
  std::shared_ptr<Segment_Item> GetBuilder() const override { return std::make_shared<Segment_Item>(); }
  std::int32_t GetBeanKey(const Segment_Item& bean) const override { return bean.ID; }
  std::string_view ClassName() const override { return "LocalModels.ModelImpl.Segment_ItemModelImpl"; }
};

class Segment_ItemModel {
 public:
  Segment_ItemModel() : modelImpl(std::make_unique<Segment_ItemModelImpl>()) {}
  const Segment_Item* GetElementById(std::int32_t id) const {
    return modelImpl->GetElementById(id);
  }
  const std::vector<Segment_Item>& GetAllElements() const { return modelImpl->beans; }

  std::unique_ptr<Segment_ItemModelImpl> modelImpl;
};
