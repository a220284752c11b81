// SearchElement_Item: one row of the SearchElement_Item table (search element groups), its table model
// SearchElement_ItemModelImpl (rows in file order, map by GroupIndex) and the facade SearchElement_ItemModel.
//
// Fields are read in this order from the row's bytes.
//
//   SearchElement_ItemModel model;                                   // reads "SearchElement_Item" once
//   const SearchElement_Item* row = model.GetElementById(1);   // nullptr and a warning if absent
//   if (row) Show(row->ShadowImage);
#pragma once

#include "tables/LocalModel.h"
#include "tables/TableText.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class SearchElement_Item final : public LocalBean {
 public:
  static constexpr std::string_view data_file = "SearchElement_Item";

  std::int32_t GroupIndex = 0;
  TableText ShadowImage;
  TableText SearchName;

  std::string_view GetFilename() const override { return data_file; }
  std::shared_ptr<LocalBean> createBean() const override { return std::make_shared<SearchElement_Item>(); }

 protected:
  bool readImpl() override;
};

class SearchElement_ItemModelImpl final : public LocalModel<SearchElement_Item> {
 public:
  SearchElement_ItemModelImpl();
  std::shared_ptr<SearchElement_Item> GetBuilder() const override {
    return std::make_shared<SearchElement_Item>();
  }
  std::int32_t GetBeanKey(const SearchElement_Item& bean) const override { return bean.GroupIndex; }
  std::string_view ClassName() const override { return "LocalModels.ModelImpl.SearchElement_ItemModelImpl"; }
};

class SearchElement_ItemModel {
 public:
  SearchElement_ItemModel() : modelImpl(std::make_unique<SearchElement_ItemModelImpl>()) {}
  const SearchElement_Item* GetElementById(std::int32_t id) const {
    return modelImpl->GetElementById(id);
  }
  const std::vector<SearchElement_Item>& GetAllElements() const { return modelImpl->beans; }

  std::unique_ptr<SearchElement_ItemModelImpl> modelImpl;
};
