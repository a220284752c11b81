/*
 * Gives each GameStage the text the boot log shows for it, from a table indexed by the stage's
 * numeric value.
 */
#include "foundation/GameStages.h"

#include <array>

const char* GameStages::Name(GameStage stage) {
  // Keep the entries in the enum's order. The array's size comes from Count, so one entry too many
  // fails to compile, while a missing one compiles and leaves a null pointer in the last slot.
  static constexpr std::array<const char*, kCount> kNames = {
      "DataModuleManger.RegisterDataModule",
      "PreLoadViews",
      "UIManager.Open<UIMainView>",
      "ChannelManager.DownLoadConfig",
      "SDKManager.Init",
      "Purchaser.InitializePurchasing",
      "UIManager.SetRoot",
      "PlayerInfo.Init",
      "RankingManager.Deserialize",
      "RobotManager",
      "OperaController.Subscribe",
      "MatchingManager.Init",
      "RankDataModule.InitRankData",
      "PlayerInfo.RefreshRank",
      "CheckRankReward",
      "SevenDayController.Anlyze",
      "GuideController.OnGameEnter",
      "UILoadingView.Close",
      "BootDone",
      "SDKManager.LogEvent(GameStart)",
      "BootFailed",
      "MatchingManager.OffLine",
      "PowerAddController.OfflineAddPower",
      "PowerAddController.SetTime",
      "RankController.StartTime",
      "PlayerInfo.OnSerializable",
      "MatchingManager.SaveData",
      "MatchingManager.StartMatchingCD",
      "OperaController.ShowOperaBack",
      "UIManager.Open<UIMainView> (after a game)",
  };
  // A negative value becomes a huge index, so the one comparison catches it too.
  const auto index = static_cast<std::size_t>(stage);
  return index < kCount ? kNames[index] : "(no such stage)";
}
