// Chapters_Item: one row of the Chapters_Item table (story chapters), its table model
// Chapters_ItemModelImpl (rows in file order, map by ID) and the facade Chapters_ItemModel.
//
// Fields are read in this order from the row's bytes.
//
//   Chapters_ItemModel model;                                   // reads "Chapters_Item" once
//   const Chapters_Item* row = model.GetElementById(1);   // nullptr and a warning if absent
//   if (row) Show(row->ChapterName);
#pragma once

#include "tables/LocalModel.h"
#include "tables/TableText.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Chapters_Item final : public LocalBean {
 public:
  static constexpr std::string_view data_file = "Chapters_Item";

  std::int32_t ID = 0;
  TableText ChapterName;
  TableText ChapterDES;
  TableText ChapterContent;
  TableText ChapterIcon;
  std::int32_t ChapterUnlock = 0;
  TableText ChapterRewardID;
  TableText ChapterReward;
  TableText StoryEndBg;

  std::string_view GetFilename() const override { return data_file; }
  std::shared_ptr<LocalBean> createBean() const override { return std::make_shared<Chapters_Item>(); }

 protected:
  bool readImpl() override;
};

class Chapters_ItemModelImpl final : public LocalModel<Chapters_Item> {
 public:
  Chapters_ItemModelImpl();
  std::shared_ptr<Chapters_Item> GetBuilder() const override { return std::make_shared<Chapters_Item>(); }
  std::int32_t GetBeanKey(const Chapters_Item& bean) const override { return bean.ID; }
  std::string_view ClassName() const override { return "LocalModels.ModelImpl.Chapters_ItemModelImpl"; }
};

class Chapters_ItemModel {
 public:
  Chapters_ItemModel() : modelImpl(std::make_unique<Chapters_ItemModelImpl>()) {}
  const Chapters_Item* GetElementById(std::int32_t id) const {
    return modelImpl->GetElementById(id);
  }
  const std::vector<Chapters_Item>& GetAllElements() const { return modelImpl->beans; }

  std::unique_ptr<Chapters_ItemModelImpl> modelImpl;
};
