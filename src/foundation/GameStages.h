// GameStage: the boot's stage slots (GameBoot), for the folders that fill them.
// Awaited boot stages are installed with GameBoot::InstallStage, the others
// with GameBoot::InstallHook; each slot is filled once (a second install
// throws an InstallError naming both installers). A slot nobody fills is an
// empty stage: the boot logs it and goes on.
//
//   GameBoot::InstallHook(GameStage::PlayerInfoInit, [](GameManager& game) { ... });
//   GameBoot::InstallStage(GameStage::RegisterDataModule,
//                          [](GameManager&) -> platform::Task<void> { co_await ...; });
//   GameStages::Name(GameStage::PlayerInfoInit)   // "PlayerInfo.Init", as the boot log shows it
#pragma once

#include <cstddef>

enum class GameStage {
  // --- boot stages, awaited, in boot order ---
  RegisterDataModule,  // the tables; the loading view shows meanwhile
  PreLoadViews,        // the views of the preload table, one after another
  OpenMainView,        // opens the main view and waits for its Init
  RemoteSettings,      // before the loading view closes: the remote settings fetched at the start, or given up

  // --- boot hooks, in boot order ---
  SDKManagerInit,
  InitializePurchasing,
  UIManagerSetRoot,
  PlayerInfoInit,
  RankingManagerDeserialize,
  RobotManager,
  OperaControllerSubscribe,
  MatchingManagerInit,
  InitRankData,
  RefreshRank,
  CheckRankReward,  // replaces the default answer (ActionOnRankReward(false)); raises it itself
  SevenDayAnlyze,  // counts the day of play once the boot is done; the sign-in opens when a reward waits
  GuideGameEnter,  // the first start-of-game guide not yet completed starts once the screen is free
  LoadingViewClose,
  BootDone,  // after the loading view has closed: --play-level starts its game here
  LogGameStart,
  BootFailed,  // a boot stage threw: tells the player (the log says why)

  // --- time away (GameClock::OfflineSeconds() holds the seconds) ---
  MatchingOffLine,
  OfflineAddPower,
  PowerSetTime,
  RankStartTime,

  // --- save points and rooms ---
  PlayerInfoSave,
  MatchingSave,
  StartMatchingCD,
  ShowOperaBack,
  BackToMainView,  // a released room goes back to the main view

  Count
};

struct GameStages {
  static constexpr std::size_t kCount = static_cast<std::size_t>(GameStage::Count);
  // The name the boot log shows: the call the stage stands for.
  static const char* Name(GameStage stage);
};
