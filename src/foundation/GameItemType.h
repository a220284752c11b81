// GameItemType: the kinds of item the player owns; also the item ids of the
// player's package.
//
//   player->GetResNum(static_cast<int>(GameItemType::Gold));
#pragma once

enum class GameItemType { Power = 0, Gold = 1, ItemAddTime = 2, ItemTip = 3, ItemMask = 4 };
