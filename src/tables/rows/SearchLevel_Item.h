// SearchLevel_Item: one row of the SearchLevel_Item table (search games by chapter and difficulty level), its
// table model SearchLevel_ItemModelImpl (rows in file order, map by ChapterID) and the facade
// SearchLevel_ItemModel.
//
// Fields are read in this order from the row's bytes.
//
//   SearchLevel_ItemModel model;                                   // reads "SearchLevel_Item" once
//   const SearchLevel_Item* row = model.GetElementById(1);   // nullptr and a warning if absent
//   if (row) Show(row->DifficultName);
#pragma once

#include "tables/LocalModel.h"
#include "tables/TableText.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class SearchLevel_Item final : public LocalBean {
 public:
  static constexpr std::string_view data_file = "SearchLevel_Item";

  std::int32_t ChapterID = 0;
  std::int32_t Difficult = 0;
  TableText DifficultName;
  std::int32_t AddExp = 0;
  std::int32_t LevelUpExp = 0;
  std::int32_t ElementTotal = 0;
  std::int32_t SearchCount = 0;
  TableText ElementDistribution;
  std::int32_t Time = 0;
  std::int32_t Reward = 0;
  TableText PrefabName;

  std::string_view GetFilename() const override { return data_file; }
  std::shared_ptr<LocalBean> createBean() const override { return std::make_shared<SearchLevel_Item>(); }

 protected:
  bool readImpl() override;
};

class SearchLevel_ItemModelImpl final : public LocalModel<SearchLevel_Item> {
 public:
  SearchLevel_ItemModelImpl();
  std::shared_ptr<SearchLevel_Item> GetBuilder() const override {
    return std::make_shared<SearchLevel_Item>();
  }
  std::int32_t GetBeanKey(const SearchLevel_Item& bean) const override { return bean.ChapterID; }
  std::string_view ClassName() const override { return "LocalModels.ModelImpl.SearchLevel_ItemModelImpl"; }
};

class SearchLevel_ItemModel {
 public:
  SearchLevel_ItemModel() : modelImpl(std::make_unique<SearchLevel_ItemModelImpl>()) {}
  const SearchLevel_Item* GetElementById(std::int32_t id) const {
    return modelImpl->GetElementById(id);
  }
  const std::vector<SearchLevel_Item>& GetAllElements() const { return modelImpl->beans; }

  std::unique_ptr<SearchLevel_ItemModelImpl> modelImpl;
};
