// TableEnums: the game enumerations whose values come straight out of table
// cells (dialogue line kinds, robot behaviours, head unlocks, search grades).
//
//   OperaType type = static_cast<OperaType>(row->OperaType);
//   if (type == OperaType::Talk) ShowSpeaker(row->PersonName);
#pragma once

enum class OperaType { Aside = 1, Talk = 2 };

enum class RobotBehaverType { FindDiffrece = 1, UseItem = 2 };

enum class UnlockType { Video = 0, Gold = 1 };

enum class SearchGrade { Normal = 1, Difficulty = 2 };
