// PoolItem: the mark on every pooled copy; `key` is the name of the pool it
// belongs to. PoolManager adds it.
#pragma once

#include "foundation/MonoBase.h"

#include <string>

class PoolItem : public MonoBase {
 public:
  static constexpr const char* ClassName = "PoolItem";
  std::string key;
};
