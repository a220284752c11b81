// UIMatchEndView: the end of a versus match. The player's head and name, the
// total of every round played (one line per round) and the sum, which a win
// adds to the season points. A win celebrates and offers 继续匹配, which
// releases the room under the curtain, turns the main view to its 对战 tab and
// searches for the next match at once; the close button only releases the room.
// UIMatchEndViewLose is the same view on another template, for a lost match.
//
//   UIMatchEndView::Result result = UIMatchEndView::Result::From(room, player);
//   co_await UIManager::getInstance().Open<UIMatchEndView>({std::any(result)});
#pragma once

#include "platform/engine/RoutineScope.h"
#include "platform/routine/Task.h"
#include "ui/UIBase.h"

#include <array>
#include <functional>
#include <map>
#include <string>

namespace platform {
class Button;
class Image;
class Node;
class Text;
}  // namespace platform
class ActorInfo;
class RoomManager;

class UIMatchEndView : public UIBase {
 public:
  static constexpr const char* ClassName = "UIMatchEndView";
  static constexpr int kRounds = 2;

  // What the view shows, taken from the room when the match ends.
  struct Result {
    bool isWin = false;
    std::map<int, int> roundScore;  // round index -> the player's total of that round
    std::string name;
    std::string icon;

    static Result From(const RoomManager& room, const ActorInfo* player);
    int Total() const;
  };

  UIMatchEndView();

  platform::Image* picHead = nullptr;
  platform::Text* lblAllScore = nullptr;
  platform::Button* btnContinue = nullptr;
  platform::Button* btnClose = nullptr;
  platform::Text* lblName = nullptr;
  std::array<platform::Text*, kRounds> roundScoreArray{};
  std::array<platform::Node*, kRounds> roundArray{};
  platform::Node* GroipEffect = nullptr;

  void InitView() override;
  void Open(const UIValues& values) override;
  void Close() override;

  void OnBtnContinueClick();
  virtual void OnBtnCloseClick();

 protected:
  // Closes this view (whatever its template) and runs `closed` once it has.
  void CloseWith(std::function<void()> closed);

 private:
  platform::Task<void> YieldFill();

  Result result_;
  platform::RoutineScope routines_;
};
