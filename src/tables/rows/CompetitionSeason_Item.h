// CompetitionSeason_Item: one row of the CompetitionSeason_Item table (season end times), its table model
// CompetitionSeason_ItemModelImpl (rows in file order, map by ID) and the facade CompetitionSeason_ItemModel.
//
// Fields are read in this order from the row's bytes.
//
//   CompetitionSeason_ItemModel model;                                   // reads "CompetitionSeason_Item"
//   once const CompetitionSeason_Item* row = model.GetElementById(1);   // nullptr and a warning if
//   absent if (row) Show(row->Time);
#pragma once

#include "tables/LocalModel.h"
#include "tables/TableText.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CompetitionSeason_Item final : public LocalBean {
 public:
  static constexpr std::string_view data_file = "CompetitionSeason_Item";

  std::int32_t ID = 0;
  TableText Time;

  std::string_view GetFilename() const override { return data_file; }
  std::shared_ptr<LocalBean> createBean() const override {
    return std::make_shared<CompetitionSeason_Item>();
  }

 protected:
  bool readImpl() override;
};

class CompetitionSeason_ItemModelImpl final : public LocalModel<CompetitionSeason_Item> {
 public:
  CompetitionSeason_ItemModelImpl();
  std::shared_ptr<CompetitionSeason_Item> GetBuilder() const override {
    return std::make_shared<CompetitionSeason_Item>();
  }
  std::int32_t GetBeanKey(const CompetitionSeason_Item& bean) const override { return bean.ID; }
  std::string_view ClassName() const override {
    return "LocalModels.ModelImpl.CompetitionSeason_ItemModelImpl";
  }
};

class CompetitionSeason_ItemModel {
 public:
  CompetitionSeason_ItemModel() : modelImpl(std::make_unique<CompetitionSeason_ItemModelImpl>()) {}
  const CompetitionSeason_Item* GetElementById(std::int32_t id) const {
    return modelImpl->GetElementById(id);
  }
  const std::vector<CompetitionSeason_Item>& GetAllElements() const {
    return modelImpl->beans;
  }

  std::unique_ptr<CompetitionSeason_ItemModelImpl> modelImpl;
};
