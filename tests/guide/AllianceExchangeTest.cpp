// The soldier-item exchange between two members of one alliance, as they
// meet it in the real hall against the loopback hall, alliance-chat, game
// and message servers: A posts from the alliance tab's exchange button, the
// request comes back to every member's chat as an exchange row, A's own
// agree button does nothing, B agrees from the row, and the request's end
// takes the row out of both chats while B's exchanges drop by one. Lines
// that only look like requests (typed by a member, padded, cut) never show
// as one, whoever sent them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "Common/PopUpViewManager.h"
#include "Common/component/CollectionViewCommonItem.h"
#include "Common/component/ControlButtonBase.h"
#include "Common/component/TabTip.h"
#include "Common/component/TabTipSoldierMenu.h"
#include "Common/component/TabView.h"
#include "HallScreenTeardown.h"
#include "engine/label/Label.h"
#include "engine/widgets/ControlButton.h"
#include "foundation/CFGItem.h"
#include "foundation/CFGUnit.h"
#include "foundation/LanguageManager.h"
#include "guide/GameInstallation.h"
#include "info/RedPointInfo.h"
#include "info/FriendChatInfo.h"
#include "network/NetManager.h"
#include "support/ExchangeScenario.h"
#include "support/HallHarness.h"
#include "support/HallScenario.h"
#include "support/LoopbackGameServer.h"
#include "support/ToastProbe.h"
#include "ui/Panels/hallUI/HallMainUI/HallMainUI.h"
#include "ui/Panels/hallUI/HallSocialContactUI/BattleUnionUI/BattleUnionExChangeUI.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/ChatClubListener.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/HallChatCell.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/ChatInputRules.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/ClubChatMessages.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/HallChatInputUI.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/HallChatList.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/HallChatMainUI.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/HallChatTeamUI.h"

namespace {

using testsupport::find;
using testsupport::HallHarness;
using testsupport::LoopbackGameServer;
using testsupport::tap;
using ChatInfo = HallChatList::ChatInfo;

constexpr int64_t kA = HallHarness::kPlayerId;
constexpr int64_t kB = 7000000002LL;
constexpr int32_t kNow = 1767225600;
// Of the packaged tables: A offers the Flak Tank drawing for the Tesla
// Trooper drawing (both of the first exchange group), which B holds.
constexpr int32_t kWanted = 40001;
constexpr int32_t kOffered = 40003;

class AllianceExchangeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameInstallation::install();
    harness_.reply("10002", testsupport::hallDataJson(kNow));
    harness_.reply("11004", "{}");
    harness_.hallServer().answerAsChat("A", kA, 2, {}, kNow);
    club_.answerAsHall(ChatClubListener::kLoginAccepted);
    club_.answerAsClubChat("A", kA, 2, 1, kNow);
    exchanges_.serve(harness_.game(), club_);
    club_.start();
    PlayerInfo* player = PlayerInfo::instance(true);
    player->setCbId(5);
    player->setClubSocketId(3);
    player->setClubSocketHost(club_.host());
    player->setClubSocketPort(club_.port());
    player->setSPK_Club("club-key");
    // Two exchanges a day, the day's count not due to reset.
    player->setClubExchangeMaxCount(2);
    player->setClubExchangeCount(2);
    player->setClubExchangeCountLimitTime(kNow + 86400);
    harness_.openHall();
    ASSERT_NE(harness_.top<HallMainUI>(), nullptr) << "the hall shows no main view";
  }
  void TearDown() override {
    Singleton<ChatClubListener>::singletonClearFunc();
    g_SocketClub.stop();
    g_SocketClub.clearServer();
    club_.stop();
    leaveHall(harness_);
    Singleton<RedPointInfo>::singletonClearFunc();
    Singleton<FriendChatInfo>::singletonClearFunc();
  }

  // The member `playerId` signed in to the alliance chat, its history read.
  void signInToClub(int64_t playerId) {
    // Back to the hall's main view, as a player leaving the chat window.
    while (harness_.top<HallMainUI>() == nullptr && PopUpViewManager::instance(true)->getTopView()) {
      PopUpViewManager::instance(true)->getTopView()->popSelfFromViewStack();
      harness_.step(0.5);
    }
    Singleton<ChatClubListener>::singletonClearFunc();
    g_SocketClub.stop();
    PlayerInfo::instance(true)->setPlayerId(playerId);
    exchanges_.signIn(playerId);
    const size_t asked = club_.requestsWithId(ChatClubListener::kHistory).size();
    ChatClubListener::instance(true)->init();
    harness_.step(0.12);
    ASSERT_TRUE(harness_.pump([&] { return club_.requestsWithId(ChatClubListener::kHistory).size() > asked; }));
    harness_.step(0.2);
  }
  HallChatTeamUI* openClubTab() {
    harness_.step(0.5);
    tap(find(harness_.top<HallMainUI>(), "m_chatBtn"));
    harness_.step(0.5);
    auto* chat = harness_.top<HallChatMainUI>();
    if (!chat || !tap(chat->getTabButton(HallChatMainUI::kClubTab))) return nullptr;
    harness_.step(0.5);
    return dynamic_cast<HallChatTeamUI*>(chat->getTabView()->getPage(HallChatMainUI::kClubTab));
  }
  static std::vector<HallChatCell*> exchangeRows(HallChatTeamUI* team) {
    std::vector<HallChatCell*> rows;
    for (engine::Node* node : testsupport::findAllTagged(team->getChatList(), HallChatList::kCellTag)) {
      auto* cell = dynamic_cast<HallChatCell*>(node);
      if (cell && cell->isVisible() && cell->getCacheInfo().type == ChatInfo::kExchangeRequest) rows.push_back(cell);
    }
    return rows;
  }
  // The grid icon `index` of the open soldier menu's tab `tab`.
  CollectionViewCommonItem* menuEntry(int tab, int index) {
    auto* tip = dynamic_cast<TabTip*>(PopUpViewManager::instance(true)->getTopView());
    auto* menu = tip ? dynamic_cast<TabTipSoldierMenu*>(tip->getContent()) : nullptr;
    if (!menu) return nullptr;
    if (menu->getCurrentTab() != tab) {
      tap(menu->getTabView()->getButton(tab));
      harness_.frame();
    }
    for (engine::Node* node : testsupport::findAll(menu->getGrid(), "")) {
      auto* icon = dynamic_cast<CollectionViewCommonItem*>(node);
      if (icon && icon->getIndex() == index) return icon;
    }
    return nullptr;
  }
  static TabTipSoldierMenu* soldierMenu() {
    auto* tip = dynamic_cast<TabTip*>(PopUpViewManager::instance(true)->getTopView());
    return tip ? dynamic_cast<TabTipSoldierMenu*>(tip->getContent()) : nullptr;
  }

  // The exchange row of trade `tradeId`, or null.
  static HallChatCell* rowOfTrade(HallChatTeamUI* team, const std::string& tradeId) {
    for (HallChatCell* row : exchangeRows(team)) {
      if (HallChatCell::transExchangeJson(row->getCacheInfo().message).tradeId == tradeId) return row;
    }
    return nullptr;
  }
  // The shown rows of the tab of `type` that show `message`.
  static std::vector<HallChatCell*> rowsOf(HallChatTeamUI* team, int32_t type, const std::string& message) {
    std::vector<HallChatCell*> rows;
    for (engine::Node* node : testsupport::findAllTagged(team->getChatList(), HallChatList::kCellTag)) {
      auto* cell = dynamic_cast<HallChatCell*>(node);
      if (cell && cell->isVisible() && cell->getCacheInfo().type == type && cell->getCacheInfo().message == message) {
        rows.push_back(cell);
      }
    }
    return rows;
  }
  static std::string posterShown(HallChatCell* row) {
    const auto* label = find<engine::Label>(row, "m_exchange_playName");
    return label ? label->getString() : std::string();
  }
  static std::string text(const char* key, std::vector<std::string> args = {}) {
    return LanguageManager::instance(true)->getLanguage(key, args);
  }

  HallHarness harness_;
  LoopbackGameServer club_;
  testsupport::exchange::AllianceExchanges exchanges_{
      {{kA, "A", {{kOffered, 1}}}, {kB, "Bo", {{kWanted, 1}}}}, kNow};
};

TEST_F(AllianceExchangeTest, APostsBAgreesAndTheRequestLeavesBothChats) {
  signInToClub(kA);
  HallChatTeamUI* team = openClubTab();
  ASSERT_NE(team, nullptr);

  // A: the exchange button, the wanted soldier item, then A's own offer.
  ASSERT_TRUE(tap(find(team, "m_changBtn")));
  harness_.step(0.5);
  ASSERT_TRUE(harness_.settleHttp());
  auto* screen = harness_.top<BattleUnionExChangeUI>();
  ASSERT_NE(screen, nullptr);
  harness_.step(0.5);
  ASSERT_TRUE(tap(find(screen, "m_node1_item_btn")));
  harness_.frame();
  ASSERT_TRUE(tap(menuEntry(1, 0))) << "the Tesla Trooper";
  harness_.frame();
  ASSERT_NE(soldierMenu(), nullptr);
  ASSERT_TRUE(tap(soldierMenu()->getSlotButton(0))) << "its drawing";
  harness_.frame();
  ASSERT_TRUE(tap(find(screen, "m_node2_item2_btn")));
  harness_.frame();
  ASSERT_TRUE(tap(menuEntry(2, 0))) << "A's Flak Tank drawing";
  harness_.frame();
  ASSERT_TRUE(tap(screen->getSendButton()));
  ASSERT_TRUE(harness_.settleHttp());
  harness_.step(0.5);
  const auto posts = harness_.callsOf(BattleUnionExChangeUI::kPostRequest);
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0].param, R"({"APIID":40003,"ACIID":40001})");
  EXPECT_EQ(PlayerInfo::instance(true)->getClubExchangeTime(),
            kNow + testsupport::exchange::AllianceExchanges::kCoolDownSeconds);
  EXPECT_EQ(harness_.top<BattleUnionExChangeUI>(), nullptr);

  // Both chats show the row: A's now.
  ASSERT_TRUE(harness_.pump([&] { return exchangeRows(team).size() == 1; })) << "A's chat shows no exchange row";
  ASSERT_TRUE(tap(find(exchangeRows(team).front(), "m_pExchangeBtn")));
  harness_.step(0.5);
  EXPECT_EQ(harness_.top<BattleUnionExChangeUI>(), nullptr) << "A's own agree button does nothing";

  // B's client: the row from the history, then agreeing.
  signInToClub(kB);
  team = openClubTab();
  ASSERT_NE(team, nullptr);
  ASSERT_TRUE(harness_.pump([&] { return exchangeRows(team).size() == 1; })) << "B's chat shows no exchange row";
  ASSERT_TRUE(tap(find(exchangeRows(team).front(), "m_pExchangeBtn")));
  harness_.step(0.5);
  ASSERT_TRUE(harness_.settleHttp());
  harness_.step(0.5);
  screen = harness_.top<BattleUnionExChangeUI>();
  ASSERT_NE(screen, nullptr) << "B's agree button opens the screen";
  EXPECT_EQ(find<engine::Label>(screen, "m_node2_item2_num")->getString(), "1");
  ASSERT_TRUE(tap(screen->getSendButton()));
  ASSERT_TRUE(harness_.settleHttp());
  harness_.step(0.5);
  const auto agrees = harness_.callsOf(BattleUnionExChangeUI::kAgreeRequest);
  ASSERT_EQ(agrees.size(), 1u);
  EXPECT_EQ(agrees[0].param, R"({"TID":"1"})") << "A's trade id";
  EXPECT_EQ(PlayerInfo::instance(true)->getClubExchangeCount(), 1);
  ASSERT_TRUE(harness_.pump([&] { return exchangeRows(team).empty(); })) << "the Type 6 message leaves B's row";
  EXPECT_EQ(ChatClubListener::instance(true)->getExchangeNum(), 0);
  EXPECT_EQ(exchanges_.itemsOf(kB).at(kOffered), 1) << "B has A's offer";

  // A's client again: no request left.
  signInToClub(kA);
  team = openClubTab();
  ASSERT_NE(team, nullptr);
  harness_.step(0.5);
  EXPECT_TRUE(exchangeRows(team).empty());
  EXPECT_EQ(ChatClubListener::instance(true)->getExchangeNum(), 0);
}

// A member's own line can never be taken for an exchange message: this
// client's input bar refuses to send one, and the lines that other clients
// get relayed all the same cannot pose as another member's request nor take
// away a request that is not theirs.
TEST_F(AllianceExchangeTest, TypedLinesNeitherForgeNorRemoveAnotherMembersRequest) {
  const int32_t trade = exchanges_.open(kA, kOffered, kWanted);
  signInToClub(kA);
  HallChatTeamUI* team = openClubTab();
  ASSERT_NE(team, nullptr);
  ASSERT_TRUE(harness_.pump([&] { return rowOfTrade(team, std::to_string(trade)) != nullptr; }));
  EXPECT_EQ(posterShown(rowOfTrade(team, std::to_string(trade))), text("BattleUnionExChangeUI_sendplayer_isme"));

  // The input bar sends no line that reads as an exchange message.
  HallChatInputUI* bar = team->getInput();
  ASSERT_NE(bar, nullptr);
  const std::string typed[] = {
      testsupport::exchange::closedMessage(trade),
      "   " + testsupport::exchange::closedMessage(trade),
      R"({"Type":5,"Data":{"TradeId":9,"Name":"Bo","PlayerId":"7000000002"}})",
  };
  for (const std::string& line : typed) {
    SCOPED_TRACE(line);
    MessageTip::instance(true)->clearCurTip();
    ASSERT_TRUE(testsupport::typeInto(bar->getEditBox(), line));
    ASSERT_TRUE(tap(bar->getSendButton()));
    harness_.step(0.1);
    EXPECT_EQ(testsupport::toastTexts(),
              std::vector<std::string>{"E:" + text(ChatInputRules::kExchangeRefusedKey)});
  }
  // A line that only looks like one goes out.
  ASSERT_TRUE(testsupport::typeInto(bar->getEditBox(), R"({"Type":"6"})"));
  ASSERT_TRUE(tap(bar->getSendButton()));
  ASSERT_TRUE(harness_.pump([&] { return club_.requestsWithId(HallChatTeamUI::kSendLine).size() == 1; }));
  harness_.step(0.5);
  EXPECT_EQ(club_.requestsWithId(HallChatTeamUI::kSendLine).size(), 1u) << "none of the exchange lines went out";

  // Another member's client relays them anyway: B's Type 6 for A's request,
  // then B's Type 5 that names A as its poster.
  club_.push(LoopbackGameServer::clubLine("Bo", kB, 2, 1, kNow, testsupport::exchange::closedMessage(trade)));
  testsupport::exchange::Request posing;
  posing.tradeId = 77;
  posing.poster = kA;
  posing.name = "A";
  posing.offered = kOffered;
  posing.wanted = kWanted;
  posing.endTime = kNow + 3600;
  club_.push(LoopbackGameServer::clubLine("Bo", kB, 2, 1, kNow, testsupport::exchange::openMessage(posing)));
  ASSERT_TRUE(harness_.pump([&] { return exchangeRows(team).size() == 2; })) << "B's Type 5 shows no row";
  ASSERT_NE(rowOfTrade(team, std::to_string(trade)), nullptr) << "B's Type 6 removed A's request";
  HallChatCell* forged = rowOfTrade(team, "77");
  ASSERT_NE(forged, nullptr);
  EXPECT_EQ(forged->getCacheInfo().playerId, kB);
  EXPECT_EQ(posterShown(forged), text("BattleUnionExChangeUI_sendplayer", {"Bo"})) << "B posted it, whatever it says";
  EXPECT_EQ(ChatClubListener::instance(true)->getExchangeNum(), 2);
  ASSERT_TRUE(tap(find(forged, "m_pExchangeBtn")));
  harness_.step(0.5);
  EXPECT_NE(harness_.top<BattleUnionExChangeUI>(), nullptr) << "B's request is one A may agree to";
  harness_.top<BattleUnionExChangeUI>()->popSelfFromViewStack();
  harness_.step(0.5);

  // The posters' own ends still take their rows away.
  club_.push(LoopbackGameServer::clubLine("Bo", kB, 2, 1, kNow, testsupport::exchange::closedMessage(77)));
  club_.push(LoopbackGameServer::clubLine("A", kA, 2, 1, kNow, testsupport::exchange::closedMessage(trade)));
  ASSERT_TRUE(harness_.pump([&] { return exchangeRows(team).empty(); }));
  EXPECT_EQ(ChatClubListener::instance(true)->getExchangeNum(), 0);
}

// Whatever road an alliance line takes, it is an exchange message exactly
// when all of its text as it came, JSON whitespace around it allowed, is a
// JSON object within 16 KB (and 512 levels): for a member and for the server
// (sender 0) alike. The line's reader hands the listener that object (or
// none), and the tab shows the line by that same rule: an exchange row that
// keeps the whole text, or a typed line (a notice for sender 0) cut for
// showing, even when its cut would read as an object.
TEST_F(AllianceExchangeTest, ALineIsAnExchangeRequestExactlyWhenItsWholeTextIsOne) {
  const auto open = [](int32_t tradeId) {
    testsupport::exchange::Request request;
    request.tradeId = tradeId;
    request.poster = kB;
    request.name = "Bo";
    request.offered = kOffered;
    request.wanted = kWanted;
    request.endTime = kNow + 3600;
    return testsupport::exchange::openMessage(request);
  };
  // An open request shorter than a typed line.
  const auto shortOpen = [](int32_t tradeId) {
    return R"({"Type":5,"Data":{"TradeId":)" + std::to_string(tradeId) + R"(,"EndTime":)" +
           std::to_string(kNow + 3600) + R"(,"Name":"Bo"}})";
  };
  const auto padded = [](std::string text, size_t bytes) {
    text.resize(bytes, ' ');
    return text;
  };
  const size_t kBound = 16 * 1024;
  struct Row {
    const char* name;
    int64_t sender;
    int32_t tradeId;
    std::string text;
    bool request;
    std::string shown;  // the row's message: the whole text of a request, the kept text of any other line
  };
  const std::vector<Row> rows = {
      {"exact object", kB, 101, open(101), true, open(101)},
      {"leading space", kB, 102, " " + open(102), true, " " + open(102)},
      {"leading tab", kB, 103, "\t" + shortOpen(103), true, "\t" + shortOpen(103)},
      {"leading newline", kB, 104, "\n" + open(104), true, "\n" + open(104)},
      {"trailing space", kB, 105, open(105) + " ", true, open(105) + " "},
      {"object padded to 100 characters, then x", kB, 106, padded(shortOpen(106), 100) + "x", false,
       padded(shortOpen(106), 100)},
      {"object padded to 16 KB", kB, 107, padded(shortOpen(107), kBound), true, padded(shortOpen(107), kBound)},
      {"object padded to 16 KB and a byte", kB, 108, padded(shortOpen(108), kBound + 1), false,
       padded(shortOpen(108), 100)},
      {"sender 0, exact object", 0, 109, shortOpen(109), true, shortOpen(109)},
      {"sender 0, leading newline", 0, 110, "\n" + shortOpen(110), true, "\n" + shortOpen(110)},
      {"sender 0, object padded to 100 characters, then x", 0, 111, padded(shortOpen(111), 100) + "x", false,
       padded(shortOpen(111), 100) + "x"},
      {"sender 0, object padded to 16 KB and a byte", 0, 112, padded(shortOpen(112), kBound + 1), false,
       padded(shortOpen(112), kBound)},
  };
  signInToClub(kA);
  HallChatTeamUI* team = openClubTab();
  ASSERT_NE(team, nullptr);
  ChatClubListener* listener = ChatClubListener::instance(true);
  int32_t time = kNow;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(HallChatCell::isExchangeMsg(row.text), row.request) << "the input bar's and the cell's reading";

    // The object the reader hands on, and the text it keeps.
    const std::string frame = LoopbackGameServer::clubLine(row.sender ? "Bo" : "", row.sender, 2, 1, ++time, row.text);
    ClubChatMessages::ChatLine read;
    rapidjson::Document object;
    ASSERT_TRUE(ClubChatMessages::readChatLine(frame.data(), static_cast<unsigned>(frame.size()), read,
                                               ClubChatMessages::kClubLayout, &object));
    EXPECT_EQ(object.IsObject(), row.request);
    EXPECT_EQ(HallChatCell::isExchangeMsg(object), row.request);
    EXPECT_EQ(read.message, row.shown);

    // What the tab shows of it.
    const size_t before = listener->getChatInfo().size();
    club_.push(frame);
    ASSERT_TRUE(harness_.pump([&] { return listener->getChatInfo().size() == before + 1; }));
    harness_.step(0.1);
    HallChatCell* exchangeRow = rowOfTrade(team, std::to_string(row.tradeId));
    EXPECT_EQ(exchangeRow != nullptr, row.request);
    const int32_t typedKind = row.sender == 0 ? ChatInfo::kNotice : ChatInfo::kPlayerMessage;
    const std::vector<HallChatCell*> typed = rowsOf(team, typedKind, row.shown);
    EXPECT_EQ(typed.size(), row.request ? 0u : 1u);
    if (exchangeRow) {
      EXPECT_EQ(exchangeRow->getCacheInfo().message, row.shown);
      EXPECT_EQ(exchangeRow->getCacheInfo().playerId, row.sender) << "its poster is the line's sender";
    }
  }
  int requests = 0;
  for (const Row& row : rows) requests += row.request;
  EXPECT_EQ(listener->getExchangeNum(), requests);
}

}  // namespace
