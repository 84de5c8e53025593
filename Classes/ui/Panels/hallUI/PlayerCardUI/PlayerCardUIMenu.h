#pragma once
// The player card window (view 26) of one player, the signed-in player's own
// or another's: a full-screen tab window whose pages each get the player id
// and server id it was opened with. The hall's information bar opens it on
// the own card; the friends list, the chat cells, the leaderboard and the
// alliance member menu on the player tapped. Tab routes into it are ignored.
// Any "event_hall_playerinfo" while it lives (a profile change made from the
// card, or a reply carrying new amounts) makes its destructor renew the hall
// login once.
#include <cstdint>
#include <vector>

#include "engine/layout/LayerLoader.h"
#include "ui/Panels/hallUI/HallTabWindow.h"

class BattleRecordUI;
class HallBattleInfoUI;
class PlayerCardUI;
class PlayerCardUISoldierInfo;

class PlayerCardUIMenu : public HallTabWindow {
 public:
  static constexpr int kViewId = 26;
  static constexpr const char* kClassName = "PlayerCardUIMenu";
  static constexpr const char* kLayout = "ccbi/panel/PlayerCardUI/PlayerCardUIMenu.ccbi";
  static constexpr const char* kTallLayout = "ccbi/panel/PlayerCardUI/PlayerCardUIMenu_X.ccbi";
  static constexpr const char* kOwnTitle = "playCardUI/playCardUI_title.png";
  static constexpr const char* kOtherTitle = "playCardUI/playCardUI_other_title.png";
  enum TabId : int32_t { kCardTab = 0, kBattleInfoTab = 1, kBattleRecordTab = 2, kUnitsTab = 3 };

  PlayerCardUIMenu();
  ~PlayerCardUIMenu() override;
  // Makes the card of the player on the server, opened on `tab`, and returns it unpushed.
  static PlayerCardUIMenu* showUI(long long playerId, int serverId, short tab);
  // Keeps the ids, sets the title image (own card by player id alone) and selects the tab.
  void setPlayerId(long long playerId, int serverId, short tab);
  void selectMenuWithTabs(const std::vector<int>& tabs, void* data) override;

  long long getPlayerId() const { return playerId_; }
  int getServerId() const { return serverId_; }
  short getTab() const { return initialTab_; }
  bool getProfileChanged() const { return profileChanged_; }
  // The pages built so far (null until their tab is first selected).
  BattleRecordUI* getBattleRecords() const { return records_; }
  PlayerCardUI* getCardPage() const { return cardPage_; }
  HallBattleInfoUI* getBattleInfo() const { return battleInfo_; }
  PlayerCardUISoldierInfo* getUnits() const { return units_; }

 protected:
  std::vector<Tab> tabs() const override;
  Look look() const override;
  bool buildsTabsOnLoad() const override { return false; }
  // The window's button, its control named "playerCardTab<id>" so that a tab is found by name.
  BaseButton* makeTabButton(const Tab& tab, const Look& dress) override;

 private:
  long long playerId_ = 0;
  int serverId_ = 0;
  short initialTab_ = 0;
  bool profileChanged_ = false;
  BattleRecordUI* records_ = nullptr;
  PlayerCardUI* cardPage_ = nullptr;
  HallBattleInfoUI* battleInfo_ = nullptr;
  PlayerCardUISoldierInfo* units_ = nullptr;
};

class PlayerCardUIMenuLoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
