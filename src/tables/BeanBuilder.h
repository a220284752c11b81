// BeanBuilder: what a table model needs to load a table: the table's name
// (also its file name) and a way to make empty row objects.
//
// Every row class is its own builder; a model asks for one fresh row per load
// and uses it both to name the file and to create every row:
//
//   std::shared_ptr<LocalBean> builder = model.GetBuilder();
//   std::string_view file = builder->GetFilename();      // "Level_Item"
//   std::shared_ptr<LocalBean> row = builder->createBean();
#pragma once

#include <memory>
#include <string_view>

class LocalBean;

class BeanBuilder {
 public:
  virtual ~BeanBuilder() = default;
  virtual std::shared_ptr<LocalBean> createBean() const = 0;
  virtual std::string_view GetFilename() const = 0;
};
