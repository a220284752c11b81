/*
 * Keeps an actor's name, equipped head and unlocked heads, taking pictures from the head table.
 * The table is looked up again on each use, and a missing one leaves the head fields unchanged.
 * InitHead is needed after construction with a head id, because that constructor leaves Icon
 * empty.
 */
#include "player/ActorInfo.h"

#include "platform/core/Log.h"
#include "tables/DataModuleManger.h"
#include "tables/modules/HeadDataModule.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace {

std::shared_ptr<HeadDataModule> Heads() {
  auto heads = DataModuleManger::getInstance().GetDataModule<HeadDataModule>();
  if (!heads) platform::Log::Warning("ActorInfo: the head table is not registered");
  return heads;
}

}  // namespace

ActorInfo::ActorInfo(int id, std::string name, std::string icon)
    : ID(id), Name(std::move(name)), Icon(std::move(icon)) {}

ActorInfo::ActorInfo(int id, std::string name, int headId)
    : ID(id), Name(std::move(name)), EquipHeadId(headId) {}

void ActorInfo::InitHead() {
  auto heads = Heads();
  if (!heads) return;
  // UnlockHead skips ids already listed, so running this on a restored actor adds only the default
  // heads it lacks.
  for (const auto& head : heads->listData) {
    if (head->DataTemp->IsUnlockDefault == 1) UnlockHead(head->DataTemp->ID);
  }
  if (auto equipped = heads->GetData(EquipHeadId)) {
    Icon = equipped->DataTemp->HeadImage;
  } else {
    platform::Log::Warning("ActorInfo: head {} has no row; the icon stays '{}'", EquipHeadId, Icon);
  }
}

void ActorInfo::UnlockHead(int id) {
  if (!IsHeadUnlock(id)) ListUnlockHead.push_back(id);
}

bool ActorInfo::IsHeadUnlock(int id) const {
  return std::find(ListUnlockHead.begin(), ListUnlockHead.end(), id) != ListUnlockHead.end();
}

void ActorInfo::ChangeHead(int id) {
  if (id == EquipHeadId || !IsHeadUnlock(id)) return;
  auto heads = Heads();
  auto row = heads ? heads->GetData(id) : nullptr;
  // The row is checked before anything is assigned, so EquipHeadId and Icon change together or not
  // at all.
  if (!row) {
    platform::Log::Warning("ActorInfo: head {} has no row; the head stays {}", id, EquipHeadId);
    return;
  }
  EquipHeadId = id;
  Icon = row->DataTemp->HeadImage;
  // Raised last, so a listener that reads the actor sees the new id and picture.
  ActionOnHeadCHange.Invoke(Icon);
}

void ActorInfo::SetName(const std::string& name) {
  Name = name;
  ActionOnNameCHange.Invoke(Name);
}

void ActorInfo::SetIcon(const std::string& icon) {
  Icon = icon;
}
