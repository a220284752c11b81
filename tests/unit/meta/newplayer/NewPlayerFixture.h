// NewPlayerFixture: the story's headless game with the sign-in's and the
// guide's views registered, a new player's profile (5 power, 1000 gold) whose
// reward boxes are recorded, and the content's seven Sign rows.
#pragma once

#include "StoryFixture.h"
#include "foundation/ControllerCatalog.h"
#include "meta/NewPlayerInstall.h"
#include "meta/guide/GuideController.h"
#include "meta/sevenday/SevenDayController.h"
#include "platform/core/DateTime.h"

#include <string>
#include <vector>

namespace new_player_test {

using story_test::Make;

// Supplies the shared ground for the guide and sign-in tests: a booted game, a sign-in controller
// fed with seven reward rows, and a list that collects the text of each reward box. The guide
// pointer starts empty, and a test class that needs it fills it after this SetUp has run. TearDown
// destroys both controllers before the base takes the game down.
inline SevenDayController::Rows SignRows() {
  SevenDayController::Rows rows;
  const std::vector<std::tuple<int, const char*, int, int>> days = {
      {1, "第1天", 1, 200}, {2, "第2天", 3, 2}, {3, "第3天", 0, 3}, {4, "第4天", 2, 2},
      {5, "第5天", 1, 500}, {6, "第6天", 4, 2}, {7, "第7天", 104, 2}};
  for (auto [id, name, item, count] : days)
    rows.push_back(Make<Sign_Item>([&](Sign_Item& r) {
      r.ID = id;
      r.Name = name;
      r.RewardType = item;
      r.RewardValue = count;
    }));
  return rows;
}

class NewPlayerFixture : public story_test::StoryFixture {
 protected:
  void SetUp() override {
    StoryFixture::SetUp();
    // The hooks are static and outlive a test, so they are cleared here and again in TearDown.
    GuideController::Hooks = {};
    player->Hooks.ShowItemBox.Set([this](const ReceivedItemBox& box) { boxes.push_back(box.info); });
    Boot();
    NewPlayerInstall::RegisterTypes(game->GetEngine());
  }
  void TearDown() override {
    sevenDay.reset();
    guide.reset();
    StoryFixture::TearDown();
    GuideController::Hooks = {};
    ControllerCatalog::Game().Clear();
  }

  static platform::DateTime Day(int year, int month, int day, int hour = 10) {
    return platform::DateTime(year, month, day, hour, 0, 0);
  }
  int Gold() const { return player->GetResNum(1); }
  // A path that matches no node counts as not visible.
  bool Visible(const std::string& path) const { return game->IsVisible(path).value_or(false); }

  std::unique_ptr<SevenDayController> sevenDay = std::make_unique<SevenDayController>(SignRows());
  std::unique_ptr<GuideController> guide;
  std::vector<std::string> boxes;
};

}  // namespace new_player_test
