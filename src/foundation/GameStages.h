// GameStages: the names of GameManager's stage slots, for the folders that
// fill them (GameManager::SetBootStage for awaited boot stages,
// GameManager::SetHook for the others). A slot nobody fills is an empty
// stage: the boot logs it and goes on.
//
//   GameManager::SetHook(GameStages::PlayerInfoInit, [](GameManager& game) { ... });
//   GameManager::SetBootStage(GameStages::RegisterDataModule, [](GameManager&) -> platform::Task<void> { ...
//   });
#pragma once

struct GameStages {
  // --- boot stages, awaited, in boot order ---
  static constexpr const char* RegisterDataModule = "DataModuleManger.RegisterDataModule";
  // The views of the preload table, one after another.
  static constexpr const char* PreLoadViews = "PreLoadViews";
  // Opens the main view and waits for its Init (also a hook, below, for the way back from a game).
  static constexpr const char* OpenMainView = "UIManager.Open<UIMainView>";

  // --- boot hooks, in boot order ---
  static constexpr const char* SDKManagerInit = "SDKManager.Init";
  static constexpr const char* InitializePurchasing = "Purchaser.InitializePurchasing";
  static constexpr const char* UIManagerSetRoot = "UIManager.SetRoot";
  static constexpr const char* PlayerInfoInit = "PlayerInfo.Init";
  static constexpr const char* RankingManagerDeserialize = "RankingManager.Deserialize";
  static constexpr const char* RobotManager = "RobotManager";
  static constexpr const char* OperaControllerSubscribe = "OperaController.Subscribe";
  static constexpr const char* MatchingManagerInit = "MatchingManager.Init";
  static constexpr const char* InitRankData = "RankDataModule.InitRankData";
  static constexpr const char* RefreshRank = "PlayerInfo.RefreshRank";
  // Replaces the default answer (ActionOnRankReward(false)); raises ActionOnRankReward itself.
  static constexpr const char* CheckRankReward = "CheckRankReward";
  static constexpr const char* SevenDayAnlyze = "SevenDayController.Anlyze";
  static constexpr const char* LoadingViewClose = "UILoadingView.Close";
  static constexpr const char* LogGameStart = "SDKManager.LogEvent(GameStart)";

  // --- time away (GameManager::OfflineSeconds() holds the seconds) ---
  static constexpr const char* MatchingOffLine = "MatchingManager.OffLine";
  static constexpr const char* OfflineAddPower = "PowerAddController.OfflineAddPower";
  static constexpr const char* PowerSetTime = "PowerAddController.SetTime";
  static constexpr const char* RankStartTime = "RankController.StartTime";

  // --- save points and rooms ---
  static constexpr const char* PlayerInfoSave = "PlayerInfo.OnSerializable";
  static constexpr const char* MatchingSave = "MatchingManager.SaveData";
  static constexpr const char* StartMatchingCD = "MatchingManager.StartMatchingCD";
  static constexpr const char* ShowOperaBack = "OperaController.ShowOperaBack";
};
