#pragma once
// The player card of the screen tests: the game server's answers that the
// card's pages ask for when it opens, the card pushed on the view stack as
// the hall's head button pushes it, the own card's buttons that open the
// change windows, and a count of the profile changes they announce.
#include <string>

#include "Common/PopUpViewManager.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "foundation/CFGPublic.h"
#include "network/Model.h"
#include "support/ScreenHarness.h"
#include "support/NodeTaps.h"
#include "ui/Panels/hallUI/BattleRecordUI/BattleRecordUI.h"
#include "ui/Panels/hallUI/PlayerCardUI/HallBattleInfoUI.h"
#include "ui/Panels/hallUI/PlayerCardUI/PlayerCardUI.h"
#include "ui/Panels/hallUI/PlayerCardUI/PlayerCardUIMenu.h"
#include "ui/Panels/hallUI/PlayerCardUI/PlayerCardUISoldierInfo.h"

namespace testsupport {

// Empty answers to what a card's pages ask for on opening (the battle
// information, the records, the units and the card) and to the renewed
// login ("10003") that closing a change window may send.
inline void serveCardPages(ScreenHarness& harness) {
  harness.reply(HallBattleInfoUI::kRequest, "{}");
  harness.reply(BattleRecordUI::kListRequest, R"({"List":[]})");
  harness.reply(PlayerCardUISoldierInfo::kRequest, R"({"L":[]})");
  harness.reply(PlayerCardUI::kCardRequest, "{}");
  harness.reply("10003", "{}");
}

// The screen scene over the loopback game server, the card's pages answered.
inline void openCardScene(ScreenHarness& harness) {
  harness.openScreenScene();
  harness.serveGame();
  serveCardPages(harness);
}

// The card of `playerId` on `tab`, pushed and settled; null, with a test
// failure, when it does not come.
inline PlayerCardUIMenu* openPlayerCard(ScreenHarness& harness, long long playerId, int serverId, short tab) {
  PlayerCardUIMenu* card = PlayerCardUIMenu::showUI(playerId, serverId, tab);
  EXPECT_NE(card, nullptr);
  if (!card) return nullptr;
  card->pushSelfToViewStack();
  harness.settle();
  return card;
}

// The own card opened on its card page, then a tap on the page's button
// that `button` names: the window of kind `Window` that it brings to the
// top, or null.
template <class Window, class Button>
Window* openFromOwnCard(ScreenHarness& harness, PlayerCardUIMenu*& card, long long ownId, int serverId,
                        Button button) {
  card = openPlayerCard(harness, ownId, serverId, PlayerCardUIMenu::kCardTab);
  PlayerCardUI* page = card ? card->getCardPage() : nullptr;
  if (!page || !tap(button(page)->getControlButton())) return nullptr;
  harness.settle();
  return harness.top<Window>();
}

// Sets every `CFGPublic` row named `name` to `value`, adding the row when
// the table has none.
inline void setPublicRow(const std::string& name, const std::string& value) {
  bool found = false;
  for (CFGPublic& row : CFGPublic::array) {
    if (row.name == name) {
      row.value = value;
      found = true;
    }
  }
  if (!found) CFGPublic::array.push_back({name, value, ""});
}

// How often "event_hall_playerinfo" is announced while the count lives.
class ProfileChangeCount {
 public:
  ProfileChangeCount()
      : listener_(engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            Model::kPlayerInfoEvent, [this](engine::CustomEvent*) { ++count_; })) {}
  ~ProfileChangeCount() { engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener_); }
  ProfileChangeCount(const ProfileChangeCount&) = delete;
  ProfileChangeCount& operator=(const ProfileChangeCount&) = delete;
  int count() const { return count_; }

 private:
  int count_ = 0;
  engine::EventListenerCustom* listener_;
};

}  // namespace testsupport
