// The main view, the player card, head selection and the battle pause box,
// driven through taps on a booted headless game.
#include "MainViewFixture.h"

#include "foundation/SoundManager.h"
#include "meta/home/UIPlayerInfo.h"
#include "meta/rank/UIRankView.h"
#include "meta/home/UISelectHeadView.h"
#include "meta/home/UISettingView.h"
#include "meta/shop/UIShopView.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "story/UIMainStoryView.h"
#include "story/UIStoryInfoView.h"

namespace main_view_test {
namespace {

constexpr const char* kTop = "**/UIMainView/GroupTop/";

class MainViewTest : public MainViewFixture {
 protected:
  std::string Top(const char* child) { return Text(std::string(kTop) + child); }
  // A missing node also reads as off, so a false answer alone does not prove that the toggle
  // exists.
  bool TabOn(const char* toggle) {
    auto* node = game->Find(std::string("**/UIMainView/GroupTab/") + toggle);
    return node && node->GetComponent<platform::Toggle>()->IsOn();
  }
  // The shown page whose parent is exactly this root, or null. Inactive pages are passed over,
  // since a page may stay in dicPages after it is closed. Needs BootGame first, which sets main.
  UIBase* PageUnder(const char* root) {
    for (auto& [name, page] : main->dicPages)
      if (page && page->GetNode()->Parent()->Name() == root && page->GetNode()->ActiveSelf())
        return page.Get();
    return nullptr;
  }
  // A fatal assertion leaves only this helper, not the test that called it, so the test goes on
  // with its next line.
  void OpenCard() {
    ASSERT_TRUE(game->Tap("**/UIMainView/GroupTop/btnPlayer"));
    game->AdvanceSeconds(0.5);
    ASSERT_TRUE(Visible("**/UIPlayerInfo/**/groupInfo"));
  }
  // Uses EXPECT because a gtest ASSERT cannot be used in a function that returns a value. The
  // frame lets the tap take effect before the field is looked up.
  platform::InputField* StartNameEdit() {
    EXPECT_TRUE(game->Tap("**/UIPlayerInfo/**/btnChangeName"));
    game->AdvanceFrames(1);
    return game->Find("**/UIPlayerInfo/**/inputName")->GetComponent<platform::InputField>();
  }
  // The head items in list order.
  std::vector<platform::Node*> HeadItems() {
    // Inactive items are left out because the list reuses its items. The pointers belong to the
    // scene and are valid only as long as it keeps the nodes, so callers fetch the list anew. The
    // index is one less than the head's id here: index 5 is head 6.
    std::vector<platform::Node*> items;
    for (const auto& child : game->Find("**/UISelectHeadView/**/List")->Children())
      if (child->ActiveSelf()) items.push_back(child.get());
    return items;
  }
  // Taps the item at `index` through the input path (the items share one name).
  void TapHead(int index) {
    // An index past the end throws from at().
    platform::Node* item = HeadItems().at(index);
    const std::string name = item->Name();
    // The path must match this one item, so it carries a unique name for the length of the tap and
    // gets its own back before any frame runs.
    item->SetName("tapped");
    EXPECT_TRUE(game->Tap("**/UISelectHeadView/**/List/tapped/btnClick"));
    item->SetName(name);
    game->AdvanceFrames(2);
  }
  // Tells whether confirming is possible for the current pick: false with no pick or with the
  // equipped head, true for another head, owned or not.
  bool SelectUsable() {
    return game->Find("**/UISelectHeadView/**/btnSelect")->GetComponent<platform::Button>()->IsInteractable();
  }
};

TEST_F(MainViewTest, BootShowsTheTopBarAndTheStoryTabWithItsCards) {
  BootGame();
  EXPECT_EQ(Top("btnAddGold/lblGold"), "1000");
  EXPECT_EQ(Top("btnAddPower/lblPower"), "5");
  EXPECT_EQ(Top("lblPlayerName"), "小林");
  EXPECT_EQ(Top("lblPowerTime"), "全满");
  EXPECT_FALSE(Visible("**/GroupTop/btnAddPower/picAddPower"));
  EXPECT_TRUE(TabOn("togStory"));
  EXPECT_TRUE(Visible("**/togStory/lblStoryS"));
  EXPECT_FALSE(Visible("**/togStory/lblStoryN"));
  EXPECT_TRUE(Visible("**/togPVP/lblPvpN"));
  EXPECT_TRUE(Visible("**/UIMainView/GroupTop"));
  EXPECT_FALSE(Visible("**/UIMainView/picTopMask"));
  // The page under StoryRoot must be the very object the main view holds, not just one of the same
  // type.
  ASSERT_NE(main->_mainStoryView, nullptr);
  EXPECT_EQ(PageUnder("StoryRoot"), main->_mainStoryView);
  EXPECT_TRUE(Visible("**/StoryRoot/UIMainStoryView/**/UIItemMainStory/picTitleBar/lblTitle"));
  if (HasHeadPictures()) {
    EXPECT_EQ(SpriteName("**/btnPlayer/picPlayerIcon"), "head_1");
  }
  // Gold and power follow the package while the view is shown.
  player->AddRes(1, 250, false);
  // 1000 + 250. No frame is advanced in between, so the label is updated within AddRes itself.
  EXPECT_EQ(Top("btnAddGold/lblGold"), "1250");
}

TEST_F(MainViewTest, PowerBelowFullCountsDownUntilItIsFullAgain) {
  BootGame();
  // The fixture's 5 power counts as full, so the button has nothing to offer.
  ASSERT_TRUE(game->Tap("**/GroupTop/btnAddPower"));
  EXPECT_EQ(powerOffers, 0) << "no offer at full power";

  // Set before the cost, because falling below full makes the view read the power clock at once:
  // 1799 s is 29 minutes 59 seconds.
  powerAddTime = 1799;
  // Resource 0 is power and 1 is gold, so this leaves 5 - 2 = 3.
  player->CostRes(0, 2);
  EXPECT_EQ(Top("btnAddPower/lblPower"), "3");
  EXPECT_EQ(Top("lblPowerTime"), "29:59");
  EXPECT_TRUE(Visible("**/GroupTop/btnAddPower/picAddPower"));
  // The countdown shows every second what the power clock says, in TimeToString's forms.
  for (auto [seconds, shown] : std::vector<std::pair<int, const char*>>{
           {1798, "29:58"}, {59, "00:59"}, {3725, "01:02:05"}, {90000, "1天"}}) {
    powerAddTime = seconds;
    // A little over one second, so that a one-second tick surely falls inside the step. The forms:
    // 3725 s is 1 h 2 min 5 s and shows as 01:02:05; 90000 s is a day and an hour, and only the
    // day is shown.
    game->AdvanceSeconds(1.05);
    EXPECT_EQ(Top("lblPowerTime"), shown);
  }
  ASSERT_TRUE(game->Tap("**/GroupTop/btnAddPower"));
  EXPECT_EQ(powerOffers, 1);

  // 3 + 2 brings the power back to 5, which ends the countdown.
  player->AddRes(0, 2, false);
  EXPECT_EQ(Top("lblPowerTime"), "全满");
  EXPECT_FALSE(Visible("**/GroupTop/btnAddPower/picAddPower"));
  // A countdown still running would replace the full label with this value within the two seconds.
  powerAddTime = 10;
  game->AdvanceSeconds(2);
  EXPECT_EQ(Top("lblPowerTime"), "全满") << "the countdown has stopped";
  ASSERT_TRUE(game->Tap("**/GroupTop/btnAddPower"));
  EXPECT_EQ(powerOffers, 1);
}

TEST_F(MainViewTest, GoldTapOpensTheShopTabAndTabsSetTheTopBar) {
  BootGame();
  // Drops what the boot logged, so the lists below hold the tab clicks alone.
  events.clear();
  ASSERT_TRUE(game->Tap("**/GroupTop/btnAddGold"));
  game->AdvanceSeconds(0.5);
  EXPECT_TRUE(TabOn("togShop"));
  EXPECT_FALSE(TabOn("togStory"));
  // The top bar and its mask depend on the tab: the shop hides both, the ranking shows both, and
  // the story shows the bar without the mask.
  EXPECT_FALSE(Visible("**/UIMainView/GroupTop"));
  EXPECT_FALSE(Visible("**/UIMainView/picTopMask"));
  EXPECT_FALSE(Visible("**/UIMainStoryView"));
  // The cast checks the page's type and also fails when there is no page, as casting null gives
  // null.
  EXPECT_NE(dynamic_cast<UIShopView*>(PageUnder("ShopRoot")), nullptr);
  EXPECT_EQ(events, std::vector<std::string>{"UI_Shop_Click"});

  ASSERT_TRUE(game->Tap("**/GroupTab/togPVP"));
  game->AdvanceSeconds(0.5);
  EXPECT_TRUE(Visible("**/UIMainView/GroupTop"));
  EXPECT_TRUE(Visible("**/UIMainView/picTopMask"));
  EXPECT_EQ(PageUnder("ShopRoot"), nullptr) << "the shop page closes with its tab";
  EXPECT_NE(dynamic_cast<UIRankView*>(PageUnder("PVPRoot")), nullptr) << "对战 opens the season ranking";

  ASSERT_TRUE(game->Tap("**/GroupTab/togStory"));
  game->AdvanceSeconds(0.5);
  EXPECT_FALSE(Visible("**/UIMainView/picTopMask"));
  // PageUnder sees active pages only, so null means the ranking is no longer shown, whether or not
  // the view keeps the object.
  EXPECT_EQ(PageUnder("PVPRoot"), nullptr);
  EXPECT_EQ(PageUnder("StoryRoot"), main->_mainStoryView);
  // One event per tap in tap order. The list was not cleared after the shop tap, so that click is
  // still its first entry.
  EXPECT_EQ(events, (std::vector<std::string>{"UI_Shop_Click", "UI_PVP_Click", "UI_Story_Click"}));
}

TEST_F(MainViewTest, RulesOnTheRankPageOpenTheSeasonsRulesAndTheCardShowsOnlyWhatWorks) {
  BootGame();
  ASSERT_TRUE(game->Tap("**/GroupTab/togPVP"));
  game->AdvanceSeconds(0.5);
  ASSERT_TRUE(game->Tap("**/UIRankView/**/btnRule"));
  game->AdvanceSeconds(0.5);
  ASSERT_TRUE(Visible("**/PopupBoxYesUI"));
  EXPECT_EQ(Text("**/PopupBoxYesUI/**/lblTitle"), "赛季规则");
  // rfind from position 0 can match only at the start, so this checks the opening sentence and
  // leaves the rest of the rules free to change.
  EXPECT_EQ(Text("**/PopupBoxYesUI/**/lblInfo").rfind("对战获胜赢得积分，积分决定段位。\n", 0), 0u);
  ASSERT_TRUE(game->Tap("**/PopupBoxYesUI/**/btnYes"));
  game->AdvanceSeconds(0.5);
  EXPECT_FALSE(Visible("**/PopupBoxYesUI"));

  // The selected page tab shows its own light label; nothing on the settings page is dead.
  ASSERT_TRUE(game->Tap("**/GroupTab/togStory"));
  game->AdvanceSeconds(0.5);
  OpenCard();
  EXPECT_TRUE(Visible("**/togPlayerInfo/lblPlayerInfoOn"));
  EXPECT_FALSE(Visible("**/togPlayerInfo/lblPlayerInfo"));
  ASSERT_TRUE(game->Tap("**/UIPlayerInfo/**/togSetting"));
  game->AdvanceFrames(1);
  EXPECT_TRUE(Visible("**/togSetting/lblSettingOn"));
  // The label without "On" belongs to the unselected state, so it comes back once the other page
  // tab is chosen.
  EXPECT_TRUE(Visible("**/togPlayerInfo/lblPlayerInfo"));
  EXPECT_FALSE(Visible("**/UIPlayerInfo/**/btnShare"));
  ASSERT_TRUE(game->Tap("**/UIPlayerInfo/**/btnSelectLanguage"));
  game->AdvanceFrames(1);
  EXPECT_TRUE(Visible("**/groupLanguage/btnChinese"));
  EXPECT_FALSE(Visible("**/groupLanguage/btnEnglish"));
}

TEST_F(MainViewTest, TabsWithoutTheirPageSayComingSoonAndReturnToTheStory) {
  BootGame();
  // Both pages ship; a build without one of them says so and stays on the story.
  UIMainView::Hooks.OpenRankPage = {};
  // Emptied only after BootGame, because the boot fills the page hooks; doing it earlier would
  // have no effect.
  UIMainView::Hooks.OpenShopPage = {};
  for (auto [tab, tip] : std::vector<std::pair<const char*, const char*>>{{"togPVP", "对战模式即将开放"},
                                                                          {"togShop", "商店即将开放"}}) {
    SCOPED_TRACE(tab);
    ASSERT_TRUE(game->Tap(std::string("**/GroupTab/") + tab));
    game->AdvanceSeconds(0.5);
    EXPECT_EQ(Text("**/PopupBoxTipUI/**/lblText"), tip);
    // The tapped tab does not keep the selection, so the second case starts from the story again,
    // as the first did.
    EXPECT_TRUE(TabOn("togStory"));
    EXPECT_TRUE(Visible("**/UIMainView/GroupTop"));
    EXPECT_FALSE(Visible("**/UIMainView/picTopMask"));
    EXPECT_TRUE(Visible("**/StoryRoot/UIMainStoryView"));
    // Gives this tip time to go before the next case reads the tip's text.
    game->AdvanceSeconds(3);
  }
}

TEST_F(MainViewTest, TheCardShowsTheProfileAndEditsTheNameWithinTwelveBytes) {
  player->CumulativeScore = 420;
  player->RankIndex = 17;
  BootGame();
  OpenCard();
  EXPECT_EQ(Text("**/UIPlayerInfo/**/lblName"), "小林");
  EXPECT_EQ(Text("**/UIPlayerInfo/**/lblID"), "ID:1001");
  EXPECT_EQ(Text("**/UIPlayerInfo/**/lblScore"), "420");
  EXPECT_EQ(Text("**/UIPlayerInfo/**/lblRank"), "17");
  EXPECT_FALSE(Visible("**/UIPlayerInfo/**/groupSetting"));

  platform::InputField* field = StartNameEdit();
  ASSERT_TRUE(Visible("**/UIPlayerInfo/**/inputName"));
  // The field takes the focus by itself, so typing needs no further tap.
  EXPECT_TRUE(field->IsFocused());
  EXPECT_EQ(field->GetText(), "小林");
  EXPECT_EQ(Text("**/UIPlayerInfo/**/inputName/Text"), "小林") << "the field shows the name it edits";
  EXPECT_FALSE(Visible("**/UIPlayerInfo/**/lblName")) << "and takes the label's place";
  EXPECT_TRUE(Visible("**/UIPlayerInfo/**/btnConfirmName"));
  struct Typing {
    const char* start;
    const char* typed;
    const char* result;
  };
  // UTF-8 bytes: a Latin letter is 1, a Chinese character 3; a character that
  // would pass 12 is refused, the ones after it are still tried.
  for (const Typing& typing : std::vector<Typing>{{"侦探小林", "王", "侦探小林"},
                                                  {"abcdefghijkl", "m", "abcdefghijkl"},
                                                  {"abcdefghi", "王", "abcdefghi王"},
                                                  {"abcdefghij", "王kl", "abcdefghijkl"},
                                                  {"", "侦探小林王", "侦探小林"}}) {
    SCOPED_TRACE(typing.start);
    field->SetText(typing.start);
    // SetText puts the start in place and the typed text goes through the limit. "abcdefghij" is
    // 10 bytes: 王 would make 13 and is refused, then k and l fit and make 12. From an empty field,
    // four Chinese characters fill the 12 bytes and the fifth is dropped.
    field->ReceiveTextInput(typing.typed);
    EXPECT_EQ(field->GetText(), typing.result);
  }
  field->SetText("老");
  // Typing goes in behind the text that is there, giving 老侦探 at 9 bytes.
  field->ReceiveTextInput("侦探");
  ASSERT_TRUE(game->Tap("**/UIPlayerInfo/**/btnConfirmName"));
  game->AdvanceFrames(2);
  EXPECT_FALSE(Visible("**/UIPlayerInfo/**/inputName"));
  EXPECT_FALSE(Visible("**/UIPlayerInfo/**/btnConfirmName"));
  EXPECT_TRUE(Visible("**/UIPlayerInfo/**/lblName"));
  // One confirmation must reach three places: the profile, the card's label and the top bar behind
  // the card.
  EXPECT_EQ(player->Name, "老侦探");
  EXPECT_EQ(Text("**/UIPlayerInfo/**/lblName"), "老侦探");
  EXPECT_EQ(Top("lblPlayerName"), "老侦探");

  // Return stores too; a blank name keeps the one there was.
  field = StartNameEdit();
  // A single space is not an empty text, so the check for a blank name has to look at more than
  // the length.
  field->SetText(" ");
  field->ReceiveKey(platform::EditKey::Return);
  game->AdvanceFrames(2);
  EXPECT_EQ(player->Name, "老侦探");
  EXPECT_TRUE(Visible("**/UIPlayerInfo/**/lblName"));
}

// A name as wide as twelve letters allow stays on its line in the card, the
// top bar and the ranking: smaller, or cut with "…", never wrapped over the
// line below it.
TEST_F(MainViewTest, AWideNameKeepsToItsLineEverywhereItIsShown) {
  BootGame(false);  // the real faces' widths
  // Twelve one-byte letters use up the name's 12 bytes, and W is among the widest letters of a
  // proportional face.
  player->SetName("WWWWWWWWWWWW");
  OpenCard();
  for (const char* path : {"**/UIPlayerInfo/**/lblName", "**/UIMainView/GroupTop/lblPlayerName"}) {
    SCOPED_TRACE(path);
    auto* label = game->Find(path)->GetComponent<platform::Text>();
    // The label keeps the whole name as its text even when the drawing is shortened, so whether it
    // fits has to be measured.
    EXPECT_EQ(label->GetText(), "WWWWWWWWWWWW");
    EXPECT_EQ(label->Style().wrapWidth, 0) << "one line";
    // Compares the laid-out text with the label's own rectangle; equal widths still fit.
    EXPECT_LE(label->TextBox().width, label->Transform().GetRect().width);
  }
}

TEST_F(MainViewTest, TheCardStopsListeningWhenClosed) {
  BootGame();
  OpenCard();
  ASSERT_TRUE(game->Tap("**/UIPlayerInfo/**/btnClose"));
  game->AdvanceSeconds(0.5);
  ASSERT_FALSE(Visible("**/UIPlayerInfo"));
  player->SetName("阿香");
  // The closed card's nodes can still be read, so the old name here shows that the card did not
  // react. The top bar's new name proves that the change was announced at all.
  EXPECT_EQ(Text("**/UIPlayerInfo/**/lblName"), "小林");
  EXPECT_EQ(Top("lblPlayerName"), "阿香");
}

TEST_F(MainViewTest, HeadSelectionEquipsOnlyOwnedHeadsAndTheCardFollows) {
  BootGame();
  OpenCard();
  ASSERT_TRUE(game->Tap("**/UIPlayerInfo/**/btnChangeHead"));
  game->AdvanceSeconds(0.5);
  ASSERT_EQ(HeadItems().size(), 8u);
  // Fetches the items anew on each call, so it stays right after the picker is closed and
  // reopened. ActiveInHierarchy also requires the parents to be shown.
  auto shown = [&](int index, const char* child) {
    return HeadItems().at(index)->Find(child)->ActiveInHierarchy();
  };
  EXPECT_TRUE(shown(0, "btnClick/picEquip"));
  EXPECT_FALSE(shown(1, "btnClick/picEquip"));
  EXPECT_FALSE(SelectUsable()) << "nothing picked yet";

  TapHead(0);
  EXPECT_TRUE(shown(0, "btnClick/picSelect"));
  EXPECT_FALSE(SelectUsable()) << "the equipped head";

  // Head 6 is not owned: its badge and the button say how it unlocks; with no
  // video to show, confirming changes nothing and the picker stays.
  TapHead(5);
  EXPECT_FALSE(shown(0, "btnClick/picSelect"));
  EXPECT_TRUE(shown(5, "btnClick/picSelect"));
  EXPECT_TRUE(shown(5, "btnClick/picLock"));
  EXPECT_FALSE(shown(0, "btnClick/picLock"));
  ASSERT_TRUE(SelectUsable());
  // How the head unlocks comes from its data, so either wording passes; the gold form has its
  // price in front, hence ends_with. A missing label gives an empty text and fails.
  const std::string how = game->ReadText("**/UISelectHeadView/**/lblSelect").value_or("");
  EXPECT_TRUE(how == "看视频解锁" || how.ends_with("金币解锁")) << how;
  int headEvents = 0;
  // Kept in a named variable because Remove below is given the same action that was added.
  GameAction<const std::string&> onHead = [&](const std::string&) { ++headEvents; };
  player->ActionOnHeadCHange.Add(onHead);
  ASSERT_TRUE(game->Tap("**/UISelectHeadView/**/btnSelect"));
  game->AdvanceSeconds(0.5);
  EXPECT_EQ(player->EquipHeadId, 1);
  EXPECT_EQ(headEvents, 0);
  ASSERT_TRUE(game->Tap("**/UISelectHeadView/**/btnClose"));
  game->AdvanceSeconds(0.5);
  EXPECT_FALSE(Visible("**/UISelectHeadView"));

  // Reopened: the old pick is gone; head 3 is owned and becomes the equipped one.
  ASSERT_TRUE(game->Tap("**/UIPlayerInfo/**/btnChangeHead"));
  game->AdvanceSeconds(0.5);
  ASSERT_EQ(HeadItems().size(), 8u) << "items are reused";
  EXPECT_FALSE(shown(5, "btnClick/picSelect"));
  EXPECT_FALSE(SelectUsable());
  // Index 2 is head 3, one of the four the fixture's player owns.
  TapHead(2);
  ASSERT_TRUE(game->Tap("**/UISelectHeadView/**/btnSelect"));
  // No time is advanced after the tap, so the badge must move from the old head to the new one
  // within the tap itself.
  EXPECT_TRUE(shown(2, "btnClick/picEquip"));
  EXPECT_FALSE(shown(0, "btnClick/picEquip"));
  game->AdvanceSeconds(0.5);
  EXPECT_EQ(player->EquipHeadId, 3);
  EXPECT_EQ(player->Icon, "head_3");
  // Only the owned head raised the event; the attempt on head 6 added nothing to the count.
  EXPECT_EQ(headEvents, 1);
  // The action refers to the local headEvents, so it must be off the player's list before this
  // test returns.
  player->ActionOnHeadCHange.Remove(onHead);
  // The sprites can be checked only when the asset root holds the Textures folder.
  if (HasHeadPictures()) {
    EXPECT_EQ(SpriteName("**/UIPlayerInfo/**/picHead"), "head_3");
    EXPECT_EQ(SpriteName("**/btnPlayer/picPlayerIcon"), "head_3");
  }
}

TEST_F(MainViewTest, SoundAndVibrationSwitchesPersistAndAgreeInBothBoxes) {
  BootGame();
  ASSERT_NE(OpenNow<UISettingView>(), nullptr);
  auto* music = game->Find("**/UISettingView/**/togMusic")->GetComponent<platform::Toggle>();
  auto* vibrate = game->Find("**/UISettingView/**/togVibrate")->GetComponent<platform::Toggle>();
  EXPECT_TRUE(music->IsOn());
  EXPECT_TRUE(vibrate->IsOn());
  ASSERT_TRUE(game->Tap("**/UISettingView/**/togMusic"));
  ASSERT_TRUE(game->Tap("**/UISettingView/**/togVibrate"));
  EXPECT_FALSE(SoundManager::getInstance().IsSound());
  EXPECT_FALSE(SoundManager::getInstance().IsVibrate());
  // Stored at the tap, with the box still open: the value does not wait for the box to close.
  EXPECT_EQ(game->ReadPref("SoundKey"), "0");
  EXPECT_EQ(game->ReadPref("VibrateKey"), "0");
  ASSERT_TRUE(game->Tap("**/UISettingView/**/btnContinue"));
  game->AdvanceSeconds(0.5);

  // The card's settings page shows the stored switches and changes them back.
  OpenCard();
  ASSERT_TRUE(game->Tap("**/UIPlayerInfo/**/togSetting"));
  game->AdvanceFrames(1);
  ASSERT_TRUE(Visible("**/UIPlayerInfo/**/groupSetting"));
  EXPECT_FALSE(Visible("**/UIPlayerInfo/**/groupInfo"));
  EXPECT_FALSE(game->Find("**/UIPlayerInfo/**/togMusic")->GetComponent<platform::Toggle>()->IsOn());
  ASSERT_TRUE(game->Tap("**/UIPlayerInfo/**/togMusic"));
  EXPECT_TRUE(SoundManager::getInstance().IsSound());
  EXPECT_EQ(game->ReadPref("SoundKey"), "1");
  // Only the sound was switched back, so the vibration keeps the 0 stored from the pause box.
  EXPECT_EQ(game->ReadPref("VibrateKey"), "0");
}

TEST_F(MainViewTest, ContinueClosesThePauseBoxAndKeepsTheBattle) {
  BootGame();
  CountMainViewOpenings();
  // Needs the booted game, since the room is handed to the GameManager instance.
  auto room = StartVersusRoom();
  ASSERT_NE(OpenNow<UISettingView>(), nullptr);
  ASSERT_TRUE(game->Tap("**/UISettingView/**/btnContinue"));
  game->AdvanceSeconds(0.5);
  EXPECT_FALSE(Visible("**/UISettingView"));
  // The same room object must still be held, not merely some room.
  EXPECT_EQ(GameManager::Instance()->RoomManager(), room);
  EXPECT_EQ(mainViewOpenings, 0);
  EXPECT_EQ(matchingCooldowns, 0);
}

TEST_F(MainViewTest, LeavingAVersusBattleAsksFirstThenLosesItAndOpensTheMainViewOnce) {
  BootGame();
  // Must follow BootGame: it replaces the way back to the main view with one that counts and still
  // opens the view.
  CountMainViewOpenings();
  // The main view is closed first, as during a battle, so its being visible at the end can only
  // come from leaving.
  StoryController::CloseMainView();
  game->AdvanceSeconds(0.5);
  ASSERT_FALSE(Visible("**/UIMainView"));
  auto room = StartVersusRoom();
  ASSERT_NE(OpenNow<UISettingView>(), nullptr);

  // 离开调查 asks; 取消 keeps the battle and the pause box.
  ASSERT_TRUE(game->Tap("**/UISettingView/**/btnBack"));
  game->AdvanceSeconds(0.5);
  ASSERT_TRUE(Visible("**/PopupBoxYesOrNoUI"));
  EXPECT_EQ(Text("**/PopupBoxYesOrNoUI/**/lblInfo"), "离开将判负本场对战");
  ASSERT_TRUE(game->Tap("**/PopupBoxYesOrNoUI/**/btnNo"));
  game->AdvanceSeconds(0.5);
  EXPECT_TRUE(Visible("**/UISettingView"));
  EXPECT_EQ(GameManager::Instance()->RoomManager(), room);
  // The room answers Win as long as no loss is recorded, so the Lose further down is the work of
  // the confirmed leave.
  EXPECT_EQ(room->GetGameResult(), GameResult::Win);
  EXPECT_EQ(matchingCooldowns, 0);

  // Asked again and confirmed; the second tap lands during the close animation.
  ASSERT_TRUE(game->Tap("**/UISettingView/**/btnBack"));
  game->AdvanceSeconds(0.5);
  ASSERT_TRUE(game->Tap("**/PopupBoxYesOrNoUI/**/btnYes"));
  // The result is ignored on purpose, since the button may no longer take the tap. What counts is
  // that the checks below still find one cooldown, one opening and no new question.
  game->Tap("**/UISettingView/**/btnBack");
  game->AdvanceSeconds(0.5);
  EXPECT_FALSE(Visible("**/UISettingView"));
  EXPECT_EQ(room->GetGameResult(), GameResult::Lose);
  // The manager has let go of the room; the local pointer keeps it alive so its result can still
  // be read.
  EXPECT_EQ(GameManager::Instance()->RoomManager(), nullptr);
  EXPECT_EQ(matchingCooldowns, 1);
  EXPECT_EQ(mainViewOpenings, 1);
  EXPECT_TRUE(Visible("**/UIMainView/GroupTop"));
  EXPECT_TRUE(TabOn("togStory"));
  EXPECT_FALSE(Visible("**/PopupBoxYesOrNoUI"));
}

TEST_F(MainViewTest, Screenshots) {
  // Saved before the boot, so the story page is built with both chapters' progress already there.
  for (int id : {101, 102}) story->SaveComplateChapterGameData(1, id);
  BootGame(false);
  // 1325 s is 22:05. The power must also be below full for a countdown to show, hence the cost of
  // 2 on the next line.
  powerAddTime = 1325;
  player->CostRes(0, 2);
  game->AdvanceSeconds(1);
  Shot("main_view");
  OpenCard();
  ASSERT_TRUE(game->Tap("**/UIPlayerInfo/**/btnChangeHead"));
  game->AdvanceSeconds(0.5);
  // Picks head 3 without confirming, so the picture has the equipped and the picked mark on two
  // different heads.
  TapHead(2);
  game->AdvanceSeconds(0.5);
  Shot("player_card_heads");
  ASSERT_TRUE(game->Tap("**/UISelectHeadView/**/btnClose"));
  game->AdvanceSeconds(0.5);
  ASSERT_TRUE(game->Tap("**/UIPlayerInfo/**/togSetting"));
  game->AdvanceSeconds(0.5);
  Shot("player_card_settings");
  ASSERT_TRUE(game->Tap("**/UIPlayerInfo/**/btnClose"));
  game->AdvanceSeconds(0.5);
  ASSERT_NE(OpenNow<UISettingView>(), nullptr);
  Shot("battle_pause_box");
}

}  // namespace
}  // namespace main_view_test
