// EventNames: the keys of the name-keyed bus of EventManager.
//
//   EventManager::Call(EventNames::APPLICATION_PAUSE, true);
#pragma once

struct EventNames {
  // int: the head id that was picked.
  static constexpr const char* OnSelectHeadChange = "OnSelectHeadChange";
  // No argument; nothing raises it.
  static constexpr const char* OnEquipHeadChange = "OnEquipHeadChange";
  // bool: true when a box the player must answer opens (PopupBoxManager), false when it closes.
  static constexpr const char* OnPopupBoxShow = "OnPopupBoxShow";
  // bool: true when the application goes to the background, false when it is back.
  static constexpr const char* APPLICATION_PAUSE = "APPLICATION_PAUSE";
};
