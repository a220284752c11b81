// IDataModuleBase: what the registry knows of a data module: its name (the
// module's class name) and the two registration hooks.
//
//   std::shared_ptr<IDataModuleBase> module = std::make_shared<RangeDataModule>();
//   DataModuleManger::getInstance().Register(module);   // stored under "RangeDataModule"
#pragma once

#include <string>

class IDataModuleBase {
 public:
  virtual ~IDataModuleBase() = default;
  virtual std::string GetName() const = 0;
  virtual void OnRegister() = 0;
  virtual void OnUnregister() = 0;
};
