// GuideTypes: when a new-player guide starts (TriggerType, the guide's
// column) and what a step is (GuideType, the step's column). A step's own
// TriggerType column says how it is completed: GuideTriggerType::Click, by a tap.
#pragma once

enum class TriggerType { StartGame = 0, ComplateGuild = 1, PlayerLevel = 2, EnterHome = 3, EnemyDid = 4 };
enum class GuideType { UIGuide = 0, MoveGuide = 1, NewEnemy = 2, GuideWells = 3 };
enum class GuideTriggerType { Click = 1, JoystikMove = 2 };
