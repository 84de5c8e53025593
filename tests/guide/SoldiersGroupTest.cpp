// The unit selection in a real hall with the whole installation and a
// connected match link: the selection list (40312) opens the players' screen
// for a player and the spectator's view for a watcher; taps on the exchange
// page, confirm and chat go out as requests read from the loopback match
// server, and only the server's echoes (40401 to 40406) change what shows.
// Pushes are injected into the match socket's dispatch as frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Common/PopUpViewManager.h"
#include "Common/viewCorrelation/CommonPanel.h"
#include "Common/component/EfRichTextMarkup.h"
#include "Common/component/ControlButtonBase.h"
#include "Common/component/EfRichText.h"
#include "Common/component/MessageTip.h"
#include "app/GameController.h"
#include "app/HallScene.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutDocumentCache.h"
#include "engine/platform/FileUtils.h"
#include "engine/sprite/Sprite.h"
#include "engine/widgets/TableView.h"
#include "engine/widgets/TableViewCell.h"
#include "foundation/CFGUnit.h"
#include "guide/GameInstallation.h"
#include "guide/GuideManage.h"
#include "info/MatchMessages.h"
#include "network/NetManager.h"
#include "support/HallHarness.h"
#include "support/LoopbackGameServer.h"
#include "support/PictureFrames.h"
#include "support/RichTextShown.h"
#include "support/ScenarioTables.h"
#include "support/ToastProbe.h"
#include "ui/Panels/battleLoading/LoadingUI.h"
#include "ui/Panels/hallUI/HallMainUI/HallNetWork.h"
#include "ui/Panels/hallUI/SoldiersGroup/MatchChatList.h"
#include "ui/Panels/hallUI/SoldiersGroup/PlayerList.h"
#include "ui/Panels/hallUI/SoldiersGroup/SoldiersGroupObUI.h"
#include "ui/Panels/hallUI/SoldiersGroup/SoldiersGroupUI.h"

namespace {

using testsupport::HallHarness;
using testsupport::LoopbackGameServer;
using testsupport::find;
using testsupport::isShown;
using testsupport::tap;
using Server = LoopbackGameServer;

constexpr int64_t kSelf = HallHarness::kPlayerId;
// These ids do not fit in 32 bits (7000000002 is above 4294967295), so the tests also depend on
// player ids staying 64 bits wide from the message to the row lookup.
constexpr int64_t kMate = 7000000002LL;
constexpr int64_t kFoe = 7000000003LL;
constexpr int64_t kOtherFoe = 7000000004LL;

// {id, gold, category}: 41001 and 41004 tie in both keys.
const int kRows[][3] = {{41001, 100, 1}, {41002, 50, 1}, {41003, 100, 0}, {41004, 100, 1},
                        {41005, 300, 2}, {41006, 200, 1}, {41007, 75, 1}};

// Fixture shared by the players' and the spectator's tests. State changes enter through deliver(),
// which hands a frame straight to the client, while the client's own requests leave over the real
// loopback link and are read back with requests() and sent(). The two directions are independent:
// a tap produces no echo unless the test delivers one.
class SoldiersGroupTest : public ::testing::Test {
 protected:
  // A failed ASSERT here ends SetUp and skips the test body, but gtest still runs TearDown, so
  // TearDown has to work after a partial start.
  void SetUp() override {
    GameInstallation::install();
    hall_ = harness_.openHall();
    ASSERT_NE(hall_, nullptr);
    ASSERT_TRUE(harness_.connectMatchLink());
    // The table is emptied first so that the seven rows of kRows are its whole content. The tests
    // use 49999 as a unit without a row, so that id must stay out of kRows.
    CFGUnit::array.clear();
    for (const auto& r : kRows) {
      CFGUnit row;
      row.id = r[0];
      // Gold is the first sort key and buildingType the second: 41003 (100, 0) comes before 41001
      // (100, 1), and both come after 41002 (50, 1).
      row.gold = r[1];
      row.buildingType = r[2];
      row.population = 1;
      CFGUnit::array.push_back(row);
    }
    CFGUnit::loaded = true;
    // Six frames cover the numbers 0 to 5, the range the count-down shows as a picture instead of
    // digits.
    testsupport::addFrames("soldiersGroup_%d.png", 6);
  }
  // Views go first, while the director and the singletons they may use still exist; then the
  // director is reset and the singletons are cleared. The loading rows are a static vector that
  // outlives the fixture, so a row set by one test would otherwise still be there in the next.
  void TearDown() override {
    if (PopUpViewManager::exists()) PopUpViewManager::instance(true)->removeAllViews();
    harness_.director().reset();
    Singleton<HallNetWork>::singletonClearFunc();
    Singleton<GuideManage>::singletonClearFunc();
    LoadingUI::m_pItemNodeInfoVec.clear();
  }
  LoopbackGameServer& match() { return harness_.matchServer(); }
  // The dispatch takes a mutable buffer, hence the copy of the const message. It runs within this
  // call, so a test can check the new state on the next line without pumping. Nothing passes
  // through the loopback server, so a delivered push does not appear among its requests.
  static void deliver(const std::string& message) {
    std::vector<char> copy(message.begin(), message.end());
    g_SocketMatch.responseDistribute(copy.data(), static_cast<unsigned>(copy.size()));
  }
  // The player in slot 2 of team 2 with a teammate in slot 4; two opponents.
  static std::string playingList(int32_t seconds, std::vector<int32_t> ownUnits) {
    // An opponent stands first in the message and the own player second, so a screen that merely
    // kept the message order would fail the row checks. The closing lists are the technologies and
    // units on offer; they include the ones already in the own group as well as 49999, and the
    // screen has to filter both out.
    return Server::selectList(
        seconds,
        {Server::selectPlayer(kFoe, "foe", 1, 1001, 1, 1, {41001}),
         Server::selectPlayer(kSelf, "me", 2, 1001, 2, 2, ownUnits),
         Server::selectPlayer(kOtherFoe, "foe2", 3, 1001, 1, 1, {41002}),
         Server::selectPlayer(kMate, "mate", 4, 1002, 3, 2, {41002, 41003})},
        {1001, 1002, 1003}, {41001, 41002, 41003, 41004, 41005, 41006, 41007, 49999});
  }
  // The default units arrive with 100, 50 and 300 gold, so their sorted display 41002, 41003,
  // 41005 differs from the slot order. The result is null when the selection is not the top view,
  // which is why each test asserts it before use.
  SoldiersGroupUI* openSelection(std::vector<int32_t> ownUnits = {41003, 41002, 41005}, int32_t seconds = 30) {
    deliver(playingList(seconds, std::move(ownUnits)));
    // The full-screen view slides in within half a second, before the count-down's next step.
    harness_.step(0.6);
    return harness_.top<SoldiersGroupUI>();
  }
  // The ids of the shown cards, in order ("T" before a technology).
  static std::vector<std::string> ids(const std::vector<SoldiersGroupCell*>& cards) {
    // Hidden cards are skipped because the screen keeps surplus cards for later lists, so the
    // vector may be longer than what shows. Visibility here is the card's own flag: cards on a
    // page that is currently hidden still count, and the tests rely on that when they read the
    // overview while the exchange page is open.
    std::vector<std::string> shown;
    for (SoldiersGroupCell* card : cards) {
      if (!card->isVisible()) continue;
      shown.push_back((card->getKind() == SoldiersGroupCell::kTechnology ? "T" : "") + std::to_string(card->getId()));
    }
    return shown;
  }
  // The kind is compared as well as the id, since technologies and units share one card list.
  // Without a visible match the result is null, and some callers dereference it directly, so ask
  // for a card that the current group is known to contain.
  static SoldiersGroupCell* cardOf(const std::vector<SoldiersGroupCell*>& cards, int kind, int id) {
    for (SoldiersGroupCell* card : cards) {
      if (card->getKind() == kind && card->getId() == id && card->isVisible()) return card;
    }
    return nullptr;
  }
  // The server keeps the requests of the whole test, so the result grows and index 0 stays the
  // first one sent.
  std::vector<std::string> requests(int32_t id) { return harness_.matchServer().requestsWithId(id); }
  // Waits for `count` requests of `id` (with none, a moment for any), then
  // one more moment for strays.
  bool sent(int32_t id, size_t count) {
    // `count` is the total since the test began, not the number of new requests. To check that a
    // tap sent nothing after one earlier swap, pass 1 again, not 0.
    if (count > 0) {
      harness_.pump([&] { return requests(id).size() >= count; });
    } else {
      harness_.pumpFor(std::chrono::milliseconds(200));
    }
    harness_.pumpFor(std::chrono::milliseconds(50));
    // The comparison is exact, so a duplicate that arrives during the extra moment fails the check
    // just as a missing request does.
    return requests(id).size() == count;
  }
  // The selection's requests received so far (30401 to 30406).
  size_t selectionRequests() {
    // This counts what the server has already read and does not wait, so the caller has to pump
    // first or a request still on its way would be missed.
    size_t count = 0;
    for (int32_t id : {MatchMessages::kChat, MatchMessages::kSwapUnit, MatchMessages::kChooseTech,
                       MatchMessages::kConfirmSelect, MatchMessages::kWithdrawSelect}) {
      count += requests(id).size();
    }
    return count;
  }
  // The stored line holds markup, so it is put through a rich text and read back as the player
  // would see it. Comparing line.text itself would test the stored form rather than the display.
  static std::string shownLine(const MatchChatList::ChatInfo& line) {
    EfRichText* text = EfRichText::create();
    text->setString(line.text);
    return testsupport::shownText(text);
  }

  // Members are destroyed in reverse order, so units_ goes before the harness. TearDown runs
  // earlier still, with both alive.
  HallHarness harness_;
  testsupport::HeldTable<CFGUnit> units_;
  HallScene* hall_ = nullptr;
};

// --- Opening -------------------------------------------------------------------

TEST_F(SoldiersGroupTest, APlayersListOpensTheSelectionWithTheOwnSideAndTheGroupInOrder) {
  SoldiersGroupUI* screen = openSelection();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->getViewID(), SoldiersGroupUI::kViewId);
  EXPECT_EQ(harness_.find(SoldiersGroupUI::kGuideName), screen);
  // The guide finds the confirm button by name, and it must get the very button that the layout
  // member holds, not a second one.
  EXPECT_EQ(harness_.find("guide_hall_confirm"), find(screen, "m_pBtnConfirm"));
  // The own row first, the teammate, then an empty row; no opponent.
  const std::vector<ResMatchSelectList::MatchPlayer>& rows = screen->getPlayerList()->getRows();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].playerId, kSelf);
  EXPECT_EQ(rows[1].playerId, kMate);
  EXPECT_EQ(rows[2].playerId, 0);
  // Technology first, then gold then category; the candidates leave out the
  // group, the own technology and the unit without a row.
  EXPECT_EQ(ids(screen->overviewCards()), (std::vector<std::string>{"T1001", "41002", "41003", "41005"}));
  // By gold the units run 75, 100, 100, 200. Dropped from the list on offer are 1001, the three
  // units of the group, and 49999.
  EXPECT_EQ(ids(screen->candidateCards()),
            (std::vector<std::string>{"T1002", "T1003", "41007", "41001", "41004", "41006"}))
      << "41001 and 41004 tie in both keys and keep their order";
  EXPECT_TRUE(isShown(find(screen, "m_pPrepareView")));
  EXPECT_FALSE(isShown(find(screen, "m_pExchangeView")));
  // The overview just displays the group; swaps are made with the cards of the exchange page.
  for (SoldiersGroupCell* card : screen->overviewCards()) EXPECT_FALSE(card->getLayerTouchEnabled());
}

TEST_F(SoldiersGroupTest, TheCountdownShowsOneLessAtOnceThenThePictureAndSendsNothingAtZero) {
  SoldiersGroupUI* screen = openSelection({41002}, 8);
  ASSERT_NE(screen, nullptr);
  auto* digits = find<engine::Label>(screen, "m_pTime");
  auto* picture = find<engine::Sprite>(screen, "m_pNumImg");
  EXPECT_TRUE(isShown(digits));
  // The list said 8. One second is taken off when the screen opens, and the 0.6 seconds of
  // openSelection() are too short for another, so 7 shows. The next steps give 6 as digits and
  // then 5 as a picture.
  EXPECT_EQ(digits->getString(), "7");
  EXPECT_FALSE(isShown(picture));
  harness_.step(1.0);
  EXPECT_EQ(digits->getString(), "6");
  harness_.step(1.0);
  EXPECT_FALSE(isShown(digits));
  EXPECT_TRUE(isShown(picture));
  EXPECT_TRUE(testsupport::shows(picture, "soldiersGroup_5.png"));
  // Seven more seconds would take 5 down to -2 if the count went on, so this also shows that it
  // stops at 0.
  harness_.step(7.0);
  EXPECT_EQ(screen->getSeconds(), 0);
  EXPECT_TRUE(testsupport::shows(picture, "soldiersGroup_0.png")) << "the picture for 0 stays";
  harness_.step(2.0);
  // Stepping advances the scene's time, while a request needs real time to cross the loopback
  // link. Without this pause the count below could be 0 merely because nothing had arrived yet.
  harness_.pumpFor(std::chrono::milliseconds(200));
  EXPECT_EQ(selectionRequests(), 0u) << "nothing is sent when the time is up";
}

// --- The exchange page ---------------------------------------------------------

TEST_F(SoldiersGroupTest, TapsOnTheExchangePageSendTheSwapOnlyAfterACandidateAndTheEchoMovesTheGroup) {
  SoldiersGroupUI* screen = openSelection();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(tap(find(screen, "m_pBtnAdjustment")));
  ASSERT_TRUE(isShown(find(screen, "m_pExchangeView")));
  EXPECT_FALSE(isShown(find(screen, "m_pPrepareView")));

  // No candidate tapped: a group card sends nothing.
  ASSERT_TRUE(tap(cardOf(screen->exchangeCards(), SoldiersGroupCell::kUnit, 41003)));
  EXPECT_TRUE(sent(MatchMessages::kSwapUnit, 0));
  EXPECT_TRUE(sent(MatchMessages::kChooseTech, 0));

  // A technology candidate: only the technology card stays touchable and wobbles.
  ASSERT_TRUE(tap(cardOf(screen->candidateCards(), SoldiersGroupCell::kTechnology, 1003)));
  EXPECT_EQ(find<engine::Label>(screen, "m_pSoldiersTip")->getString(),
            LanguageManager::instance(true)->getLanguage("SoldiersGroupTip2"));
  // The choice of candidate decides which kind of card can answer it: with a technology chosen
  // every unit card is grey, and the technology card is not.
  for (SoldiersGroupCell* card : screen->exchangeCards()) {
    EXPECT_EQ(card->isGrey(), card->getKind() != SoldiersGroupCell::kTechnology) << card->getId();
  }
  // The wobble is an animation, so the rotation leaves 0 only after some scene time has passed.
  harness_.step(0.03);
  EXPECT_NE(cardOf(screen->exchangeCards(), SoldiersGroupCell::kTechnology, 1001)->getRotation(), 0.0f);
  ASSERT_TRUE(tap(cardOf(screen->exchangeCards(), SoldiersGroupCell::kUnit, 41003)));
  EXPECT_TRUE(sent(MatchMessages::kSwapUnit, 0)) << "a grey card takes no tap";
  ASSERT_TRUE(tap(cardOf(screen->exchangeCards(), SoldiersGroupCell::kTechnology, 1001)));
  ASSERT_TRUE(sent(MatchMessages::kChooseTech, 1));
  // The technology id travels as 16 bits: a 4-byte header and 2 bytes of id make the 6 bytes
  // checked next.
  EXPECT_EQ(requests(MatchMessages::kChooseTech)[0], Server::message(MatchMessages::kChooseTech, Server::int16(1003)));
  EXPECT_EQ(requests(MatchMessages::kChooseTech)[0].size(), 6u);
  EXPECT_EQ(ids(screen->overviewCards())[0], "T1001") << "nothing changes before the answer";

  // A unit candidate: the technology card is grey; a unit card sends {in, out}.
  ASSERT_TRUE(tap(cardOf(screen->candidateCards(), SoldiersGroupCell::kUnit, 41006)));
  EXPECT_TRUE(cardOf(screen->exchangeCards(), SoldiersGroupCell::kTechnology, 1001)->isGrey());
  ASSERT_TRUE(tap(cardOf(screen->exchangeCards(), SoldiersGroupCell::kUnit, 41002)));
  ASSERT_TRUE(sent(MatchMessages::kSwapUnit, 1));
  // The incoming unit comes first and the outgoing one second, each as 32 bits. The echo delivered
  // below names them in the same order.
  EXPECT_EQ(requests(MatchMessages::kSwapUnit)[0],
            Server::message(MatchMessages::kSwapUnit, Server::int32(41006) + Server::int32(41002)));

  // The echo: 41002 (50) leaves, 41006 (200) comes in, in gold order.
  deliver(Server::unitSwapped(kSelf, 41006, 41002));
  EXPECT_EQ(ids(screen->overviewCards()), (std::vector<std::string>{"T1001", "41003", "41006", "41005"}));
  EXPECT_EQ(ids(screen->exchangeCards()), (std::vector<std::string>{"T1001", "41003", "41006", "41005"}));
  for (SoldiersGroupCell* card : screen->exchangeCards()) EXPECT_FALSE(card->isGrey());
  EXPECT_EQ(find<engine::Label>(screen, "m_pSoldiersTip")->getString(),
            LanguageManager::instance(true)->getLanguage("SoldiersGroupTip1"));
  // The row keeps slot order while the cards are sorted. The slots were {41003, 41002, 41005}, so
  // the new unit takes index 1 here, and it is the third card above because 200 gold lies between
  // 100 and 300.
  EXPECT_EQ(screen->getPlayerList()->getRows()[0].units[1], 41006);
  // After the echo nothing is selected: a group card sends nothing.
  ASSERT_TRUE(tap(cardOf(screen->exchangeCards(), SoldiersGroupCell::kUnit, 41003)));
  // The total is still 1, the swap sent before the echo.
  EXPECT_TRUE(sent(MatchMessages::kSwapUnit, 1));

  // The technology echo: the loading row too.
  deliver(Server::techChosen(kSelf, 1003));
  EXPECT_EQ(ids(screen->overviewCards())[0], "T1003");
  EXPECT_EQ(screen->getPlayerList()->getRows()[0].skillId, 1003);

  // A swap of the teammate touches only the teammate's row.
  const auto ownBefore = screen->getGroup().size();
  // 41003 is in both groups. The teammate gives it up and the own group must keep it, which shows
  // that the echo is applied by player id and not by unit id.
  deliver(Server::unitSwapped(kMate, 41007, 41003));
  EXPECT_EQ(screen->getPlayerList()->getRows()[1].units[1], 41007);
  EXPECT_EQ(screen->getPlayerList()->getRows()[0].units[1], 41006);
  EXPECT_EQ(screen->getGroup().size(), ownBefore);
  EXPECT_EQ(ids(screen->overviewCards()), (std::vector<std::string>{"T1003", "41003", "41006", "41005"}));

  // Back to the overview.
  ASSERT_TRUE(tap(find(screen, "m_pExchangEconfirm")));
  EXPECT_TRUE(isShown(find(screen, "m_pPrepareView")));
  // Checked at the end so that it covers the requests of the whole test.
  EXPECT_TRUE(match().misSizedRequests().empty());
}

TEST_F(SoldiersGroupTest, ALaterListWithFewerUnitsAndAUnitWithoutARowShowsFewerCards) {
  SoldiersGroupUI* screen = openSelection({41001, 41002, 41003, 41005, 41006});
  ASSERT_NE(screen, nullptr);
  // Five units and the technology make six cards.
  EXPECT_EQ(ids(screen->overviewCards()).size(), 6u);
  const size_t candidates = ids(screen->candidateCards()).size();
  // A unit without a row swapped in: one card fewer, nothing read past the group.
  deliver(Server::unitSwapped(kSelf, 49999, 41006));
  // The group still has five units, but 49999 gets no card, so five cards remain instead of six.
  // 41003 precedes 41001 at equal gold because its category is 0.
  EXPECT_EQ(ids(screen->overviewCards()), (std::vector<std::string>{"T1001", "41002", "41003", "41001", "41005"}));
  // A later list with fewer units and fewer candidates: the surplus cards are hidden.
  deliver(Server::selectList(20, {Server::selectPlayer(kSelf, "me", 2, 1002, 2, 2, {41002})}, {1002}, {41002}));
  EXPECT_EQ(ids(screen->overviewCards()), (std::vector<std::string>{"T1002", "41002"}));
  EXPECT_TRUE(ids(screen->candidateCards()).empty());
  // The first list left four candidates (1002, 1003, 41007 and 41004). The comparison makes sure
  // that the empty list above really followed a filled one.
  EXPECT_LT(ids(screen->candidateCards()).size(), candidates);
  // And one with more again shows the kept cards it reaches.
  deliver(playingList(20, {41003, 41002, 41005}));
  EXPECT_EQ(ids(screen->overviewCards()), (std::vector<std::string>{"T1001", "41002", "41003", "41005"}));
}

// --- Confirm and chat ----------------------------------------------------------

TEST_F(SoldiersGroupTest, ConfirmIsSentOnEachPressAndTheEchoesSetAndClearIt) {
  SoldiersGroupUI* screen = openSelection();
  ASSERT_NE(screen, nullptr);
  auto* confirm = find<ControlButtonBase>(screen, "m_pBtnConfirm");
  ASSERT_TRUE(tap(confirm));
  ASSERT_TRUE(tap(confirm));
  // No echo came between the two taps, so the screen still counted as unconfirmed and the second
  // tap sent the same request again.
  EXPECT_TRUE(sent(MatchMessages::kConfirmSelect, 2)) << "no guard against repeats";
  EXPECT_FALSE(screen->getIsConfirm());
  deliver(Server::playerMessage(MatchMessages::kSelectConfirmed, kSelf));
  EXPECT_TRUE(screen->getIsConfirm());
  EXPECT_EQ(confirm->getTitleLabel()->getString(), LanguageManager::instance(true)->getLanguage("Prepare_BtnReady_1"));
  EXPECT_FALSE(isShown(find(screen, "m_pBtnAdjustment")));
  EXPECT_FALSE(isShown(find(screen, "m_pTip2")));
  EXPECT_EQ(screen->getPlayerList()->getRows()[0].confirmState, 1);
  // The same button now withdraws. Which request it sends depends on the confirmed state, and that
  // changes with the echo, not with the press.
  ASSERT_TRUE(tap(confirm));
  EXPECT_TRUE(sent(MatchMessages::kWithdrawSelect, 1));
  // The teammate's confirmation marks only the teammate's row.
  deliver(Server::playerMessage(MatchMessages::kSelectConfirmed, kMate));
  EXPECT_EQ(screen->getPlayerList()->getRows()[1].confirmState, 1);
  deliver(Server::playerMessage(MatchMessages::kSelectWithdrawn, kSelf));
  EXPECT_FALSE(screen->getIsConfirm());
  EXPECT_TRUE(isShown(find(screen, "m_pBtnAdjustment")));
  EXPECT_EQ(confirm->getTitleLabel()->getString(), LanguageManager::instance(true)->getLanguage("Prepare_BtnReady_0"));
  EXPECT_EQ(screen->getPlayerList()->getRows()[0].confirmState, 0);
  // The own withdrawal must not clear the teammate's mark.
  EXPECT_EQ(screen->getPlayerList()->getRows()[1].confirmState, 1);
}

TEST_F(SoldiersGroupTest, AChatLineGoesOutAndShowsOnlyFromTheEchoWithPeerMarkupShownAsWritten) {
  SoldiersGroupUI* screen = openSelection();
  ASSERT_NE(screen, nullptr);
  // Sending takes two steps: the button opens the edit box for input, and the return key submits
  // what was typed.
  ASSERT_TRUE(tap(find(screen, "m_pSendBtn")));
  ASSERT_EQ(engine::EditBox::getEditingBox(), screen->getEditBox());
  engine::EditBox* box = screen->getEditBox();
  box->insertText("attack at dawn");
  box->pressReturn();
  ASSERT_TRUE(sent(MatchMessages::kChat, 1));
  // The expected bytes are the bare header followed by the chat body without its own first 4
  // bytes. The body has a fixed size, so the request is as long for a short text as for a long
  // one. The temporary chat line lives until the end of the full expression, and the string has
  // copied its bytes by then.
  EXPECT_EQ(requests(MatchMessages::kChat)[0], Server::message(MatchMessages::kChat, "") +
                                                    std::string(reinterpret_cast<const char*>(
                                                                    MatchMessages::chatLine(2, "attack at dawn").data() + 4),
                                                                MatchMessages::kChatSize - 4));
  EXPECT_TRUE(screen->getChatList()->getRecords().empty()) << "the own line waits for the echo";

  deliver(Server::chatLine("me", "attack at dawn"));
  // Both the name and the text come from a peer and both contain markup, so each has to be escaped
  // before the two are joined into a line.
  deliver(Server::chatLine("#fdc=1#x#/fdc#", "#img=3#"));
  const auto& lines = screen->getChatList()->getRecords();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(shownLine(lines[0]), "me: attack at dawn");
  EXPECT_EQ(shownLine(lines[1]), "#fdc=1#x#/fdc#: #img=3#");
  // The shown text alone might not reveal a picture or a touchable run, so the stored line is also
  // parsed and checked for both.
  EfRichTextMarkup::Result read;
  EfRichTextMarkup::read(lines[1].text, read);
  EXPECT_TRUE(read.pictures.empty()) << "no picture";
  EXPECT_TRUE(read.hot.empty()) << "no touchable run";

  // An empty line: the toast, nothing sent.
  ASSERT_TRUE(tap(find(screen, "m_pSendBtn")));
  screen->getEditBox()->pressReturn();
  // Still the one request of the first line.
  EXPECT_TRUE(sent(MatchMessages::kChat, 1));
  const std::vector<std::string> toasts = testsupport::toastTexts();
  EXPECT_NE(std::find(toasts.begin(), toasts.end(),
                      "E:" + LanguageManager::instance(true)->getLanguage("common_input_null")),
            toasts.end());
}

// --- The spectator's view ------------------------------------------------------

TEST_F(SoldiersGroupTest, AWatchersListOpensTheSpectatorViewOnceWithBothSidesAndSortsAfterTheFirstSwap) {
  // The own player is in none of the seats, which is what makes this a watcher's list. Two players
  // of team 1 and one of team 2 fill the left and the right column.
  const std::string watching = Server::selectList(
      25,
      {Server::selectPlayer(kFoe, "red", 1, 1001, 1, 1, {41001, 41002, 41003}),
       Server::selectPlayer(kMate, "blue", 2, 1002, 2, 2, {41005}),
       Server::selectPlayer(kOtherFoe, "red2", 3, 1003, 1, 1, {})},
      {1001}, {41001});
  deliver(watching);
  harness_.frame();
  auto* view = harness_.top<SoldiersGroupObUI>();
  ASSERT_NE(view, nullptr) << "it pushed itself";
  EXPECT_EQ(view->getViewID(), SoldiersGroupObUI::kViewId);
  // As in the players' screen, one second is taken off at once: 25 becomes 24.
  EXPECT_EQ(view->getSeconds(), 24);
  EXPECT_EQ(view->getLeftColumn()->getChildrenCount(), 2u);
  EXPECT_EQ(view->getRightColumn()->getChildrenCount(), 1u);
  SoldiersGroupObCell* red = view->rowOf(kFoe);
  ASSERT_NE(red, nullptr);
  const float height = red->getContentSize().height;
  // The gap of 17 lies between rows, so two rows have one gap and a single row has none.
  EXPECT_FLOAT_EQ(view->getLeftColumn()->getContentSize().height, 2 * height + 17.0f);
  EXPECT_FLOAT_EQ(view->getRightColumn()->getContentSize().height, height);
  EXPECT_TRUE(testsupport::shows(red->getBackground(), "soldiersGroupObUI_red_bg.png"));
  EXPECT_TRUE(testsupport::shows(view->rowOf(kMate)->getBackground(), "soldiersGroupObUI_blue_bg.png"));
  const auto itemIds = [](SoldiersGroupObCell* row) {
    std::vector<int> shown;
    for (const ItemData& item : row->getItems()) shown.push_back(item.id);
    return shown;
  };
  // The technology follows the units as the last item, whatever order the units have.
  EXPECT_EQ(itemIds(red), (std::vector<int>{41001, 41002, 41003, 1001})) << "slot order until the first swap";
  EXPECT_EQ(itemIds(view->rowOf(kOtherFoe)), (std::vector<int>{1003})) << "no units: the technology alone";

  deliver(Server::unitSwapped(kFoe, 41006, 41001));
  // In slot order 41006 would stand first, in the place of 41001. Sorted by gold (50, 100, 200) it
  // comes last among the units. The row object is the same as before; a swap updates it in place.
  EXPECT_EQ(itemIds(red), (std::vector<int>{41002, 41003, 41006, 1001})) << "sorted after the swap";
  EXPECT_EQ(itemIds(view->rowOf(kMate)), (std::vector<int>{41005, 1002}));
  deliver(Server::techChosen(kMate, 1003));
  EXPECT_EQ(itemIds(view->rowOf(kMate)), (std::vector<int>{41005, 1003}));
  EXPECT_EQ(itemIds(red).back(), 1001);

  // An unknown player changes no row but its loading row still takes the technology.
  std::vector<LoadingUI::LoadingUIItemNodeInfo> loading(1);
  // This player has no seat in the list, so any effect of the message can be seen only in the
  // loading rows.
  loading[0].playerId = 7000000099LL;
  LoadingUI::setBaseData(loading);
  deliver(Server::techChosen(7000000099LL, 1002));
  EXPECT_EQ(LoadingUI::m_pItemNodeInfoVec[0].skillId, 1002);

  // A second list reuses the view and rebuilds both columns.
  deliver(Server::selectList(10, {Server::selectPlayer(kMate, "blue", 2, 1002, 2, 2, {41005})}, {}, {}));
  harness_.frame();
  EXPECT_EQ(harness_.top<SoldiersGroupObUI>(), view);
  size_t views = 0;
  for (const CommonPanel* panel : PopUpViewManager::instance(true)->getPanels()) {
    // A panel may have no base view, so the pointer is tested first; each match adds 1 to the
    // count.
    views += panel->getBaseView() && panel->getBaseView()->getViewID() == SoldiersGroupObUI::kViewId;
  }
  EXPECT_EQ(views, 1u);
  EXPECT_EQ(view->getLeftColumn()->getChildrenCount(), 0u);
  // An empty column must come out at 0 and not at -17, which rows and gaps counted without a check
  // would give.
  EXPECT_FLOAT_EQ(view->getLeftColumn()->getContentSize().height, 0.0f);
  EXPECT_EQ(view->getRightColumn()->getChildrenCount(), 1u);
  EXPECT_EQ(view->rowOf(kFoe), nullptr);
  EXPECT_EQ(view->getSeconds(), 9);
}

TEST_F(SoldiersGroupTest, RowsOfASpectatorViewThatPlacesNoneStillTakeTheSwapsOfTheirPlayers) {
  // A row layout of no height: the columns place nothing, and the rows must
  // outlive the frame that made them for the swaps that follow.
  const std::string flat = std::string(R"({"format":"ironvale-layout","version":1,"root":{"class":"SoldiersGroupObCell",)") +
                           R"("props":{"contentSize":[760,0]},"children":[{"class":"Node","member":"m_listNode",)" +
                           R"("props":{"contentSize":[620,100]}}]}})";
  harness_.writable().write("flatRows/ccbi/SoldiersGroupObCell.ccbi", flat);
  // The folder goes to the front of the search paths so that this layout is found before the
  // installed one. The purge then drops documents that were already parsed. Both must happen
  // before the list is delivered, since that is when the rows are built.
  engine::FileUtils::getInstance().addSearchPath(harness_.writable().file("flatRows"), true);
  engine::LayoutDocumentCache::getInstance().purge();
  deliver(Server::selectList(25,
                             {Server::selectPlayer(kFoe, "red", 1, 1001, 1, 1, {41001, 41002, 41003}),
                              Server::selectPlayer(kMate, "blue", 2, 1002, 2, 2, {41005})},
                             {1001}, {41001}));
  // Half a second of frames passes before the swap. A row that nothing but its creating frame kept
  // alive would be gone by then.
  harness_.step(0.5);
  auto* view = harness_.top<SoldiersGroupObUI>();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->getLeftColumn()->getChildrenCount(), 0u) << "rows of no height are not placed";
  EXPECT_EQ(view->getRightColumn()->getChildrenCount(), 0u);
  deliver(Server::unitSwapped(kFoe, 41006, 41001));
  deliver(Server::techChosen(kMate, 1003));
  // The columns have no children here, so the lookup cannot go through them; the view has to hold
  // its rows itself.
  SoldiersGroupObCell* red = view->rowOf(kFoe);
  SoldiersGroupObCell* blue = view->rowOf(kMate);
  ASSERT_NE(red, nullptr);
  ASSERT_NE(blue, nullptr);
  std::vector<int> redItems;
  for (const ItemData& item : red->getItems()) redItems.push_back(item.id);
  EXPECT_EQ(redItems, (std::vector<int>{41002, 41003, 41006, 1001}));
  EXPECT_EQ(blue->getItems().back().id, 1003);
}

}  // namespace
