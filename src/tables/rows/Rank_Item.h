// Rank_Item: one row of the Rank_Item table (simulated season ranking entries), its table model
// Rank_ItemModelImpl (rows in file order, map by id) and the facade Rank_ItemModel.
//
// Fields are read in this order from the row's bytes.
//
//   Rank_ItemModel model;                                   // reads "Rank_Item" once
//   const Rank_Item* row = model.GetElementById(1);   // nullptr and a warning if absent
//   if (row) Show(row->UserName);
#pragma once

#include "tables/LocalModel.h"
#include "tables/TableText.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Rank_Item final : public LocalBean {
 public:
  static constexpr std::string_view data_file = "Rank_Item";

  std::int32_t id = 0;
  TableText UserName;
  TableText UserHead;
  std::int32_t ScoreMin = 0;
  std::int32_t ScoreMax = 0;

  std::string_view GetFilename() const override { return data_file; }
  std::shared_ptr<LocalBean> createBean() const override { return std::make_shared<Rank_Item>(); }

 protected:
  bool readImpl() override;
};

class Rank_ItemModelImpl final : public LocalModel<Rank_Item> {
 public:
  Rank_ItemModelImpl();
  std::shared_ptr<Rank_Item> GetBuilder() const override { return std::make_shared<Rank_Item>(); }
  std::int32_t GetBeanKey(const Rank_Item& bean) const override { return bean.id; }
  std::string_view ClassName() const override { return "LocalModels.ModelImpl.Rank_ItemModelImpl"; }
};

class Rank_ItemModel {
 public:
  Rank_ItemModel() : modelImpl(std::make_unique<Rank_ItemModelImpl>()) {}
  const Rank_Item* GetElementById(std::int32_t id) const { return modelImpl->GetElementById(id); }
  const std::vector<Rank_Item>& GetAllElements() const { return modelImpl->beans; }

  std::unique_ptr<Rank_ItemModelImpl> modelImpl;
};
