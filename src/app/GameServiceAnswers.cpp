/*
 * Passes each request on to SDKManager, the cut-scene view or MetaInstall, and keeps no state of
 * its own.
 */
#include "app/GameServiceAnswers.h"

#include "meta/MetaInstall.h"
#include "services/SDKManager.h"
#include "story/UICutScenesView.h"

#include <utility>

void GameServiceAnswers::LogEvent(const std::string& name, const std::string& value) {
  SDKManager::LogEvent(name, value);
}

// The result is true whatever becomes of the video, so it is no sign that onRewarded has run or
// will run.
bool GameServiceAnswers::ShowVideo(const std::string& trigger, std::function<void()> onRewarded) {
  SDKManager::ShowVideoByName(trigger, std::move(onRewarded));
  return true;
}

void GameServiceAnswers::Curtains(std::function<void()> closed, std::function<void()> opened) {
  UICutScenesView::OnShow(CutScene::Curtains, std::move(closed), std::move(opened));
}

bool GameServiceAnswers::OpenMainView() {
  MetaInstall::OpenMainView();
  return true;
}

bool GameServiceAnswers::CloseMainView() {
  MetaInstall::CloseMainView();
  return true;
}
