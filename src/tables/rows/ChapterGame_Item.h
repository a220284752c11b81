// ChapterGame_Item: one row of the ChapterGame_Item table (chapter games), its table model
// ChapterGame_ItemModelImpl (rows in file order, map by ID) and the facade ChapterGame_ItemModel.
//
// Fields are read in this order from the row's bytes.
//
//   ChapterGame_ItemModel model;                                   // reads "ChapterGame_Item" once
//   const ChapterGame_Item* row = model.GetElementById(1);   // nullptr and a warning if absent
//   if (row) Show(row->ChapterOperaIDFront);
#pragma once

#include "tables/LocalModel.h"
#include "tables/TableText.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class ChapterGame_Item final : public LocalBean {
 public:
  static constexpr std::string_view data_file = "ChapterGame_Item";

  std::int32_t ID = 0;
  TableText ChapterOperaIDFront;
  std::int32_t FrontOpenF = 0;
  std::int32_t FrontOpenB = 0;
  std::int32_t FrontPositionF = 0;
  std::int32_t FrontPositionB = 0;
  TableText ChapterOperaIDBack;
  std::int32_t BackOpenF = 0;
  std::int32_t BackOpenB = 0;
  std::int32_t BackPositionF = 0;
  std::int32_t BackPositionB = 0;
  std::int32_t ChapteLevelID = 0;
  std::int32_t EnergyUse = 0;
  TableText LvlRewardID;
  TableText LvlRewardNum;

  std::string_view GetFilename() const override { return data_file; }
  std::shared_ptr<LocalBean> createBean() const override { return std::make_shared<ChapterGame_Item>(); }

 protected:
  bool readImpl() override;
};

class ChapterGame_ItemModelImpl final : public LocalModel<ChapterGame_Item> {
 public:
  ChapterGame_ItemModelImpl();
  std::shared_ptr<ChapterGame_Item> GetBuilder() const override {
    return std::make_shared<ChapterGame_Item>();
  }
  std::int32_t GetBeanKey(const ChapterGame_Item& bean) const override { return bean.ID; }
  std::string_view ClassName() const override { return "LocalModels.ModelImpl.ChapterGame_ItemModelImpl"; }
};

class ChapterGame_ItemModel {
 public:
  ChapterGame_ItemModel() : modelImpl(std::make_unique<ChapterGame_ItemModelImpl>()) {}
  const ChapterGame_Item* GetElementById(std::int32_t id) const {
    return modelImpl->GetElementById(id);
  }
  const std::vector<ChapterGame_Item>& GetAllElements() const { return modelImpl->beans; }

  std::unique_ptr<ChapterGame_ItemModelImpl> modelImpl;
};
