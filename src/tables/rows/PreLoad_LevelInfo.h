// PreLoad_LevelInfo: one row of the PreLoad_LevelInfo table (views opened ahead of use), its table model
// PreLoad_LevelInfoModelImpl (rows in file order, map by ID) and the facade PreLoad_LevelInfoModel.
//
// Fields are read in this order from the row's bytes.
//
//   PreLoad_LevelInfoModel model;                                   // reads "PreLoad_LevelInfo" once
//   const PreLoad_LevelInfo* row = model.GetElementById(1);   // nullptr and a warning if absent
//   if (row) Show(row->ViewName);
#pragma once

#include "tables/LocalModel.h"
#include "tables/TableText.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class PreLoad_LevelInfo final : public LocalBean {
 public:
  static constexpr std::string_view data_file = "PreLoad_LevelInfo";

  std::int32_t ID = 0;
  TableText ViewName;

  std::string_view GetFilename() const override { return data_file; }
  std::shared_ptr<LocalBean> createBean() const override { return std::make_shared<PreLoad_LevelInfo>(); }

 protected:
  bool readImpl() override;
};

class PreLoad_LevelInfoModelImpl final : public LocalModel<PreLoad_LevelInfo> {
 public:
  PreLoad_LevelInfoModelImpl();
  std::shared_ptr<PreLoad_LevelInfo> GetBuilder() const override {
    return std::make_shared<PreLoad_LevelInfo>();
  }
  std::int32_t GetBeanKey(const PreLoad_LevelInfo& bean) const override { return bean.ID; }
  std::string_view ClassName() const override { return "LocalModels.ModelImpl.PreLoad_LevelInfoModelImpl"; }
};

class PreLoad_LevelInfoModel {
 public:
  PreLoad_LevelInfoModel() : modelImpl(std::make_unique<PreLoad_LevelInfoModelImpl>()) {}
  const PreLoad_LevelInfo* GetElementById(std::int32_t id) const {
    return modelImpl->GetElementById(id);
  }
  const std::vector<PreLoad_LevelInfo>& GetAllElements() const { return modelImpl->beans; }

  std::unique_ptr<PreLoad_LevelInfoModelImpl> modelImpl;
};
