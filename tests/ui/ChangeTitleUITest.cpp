// The title window opened from the own player card and driven through the
// shared screen harness against the loopback game server: the records of
// "10209" on their three tabs with the empty custom slots, the default
// selection, the put-on and take-off bodies of "10210" with what the player
// then wears, and the custom title input with its limits, its one request
// and the slot it fills.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/PopUpViewManager.h"
#include "Common/component/BaseButton.h"
#include "Common/component/ControlButtonBase.h"
#include "Common/component/CurrencyLabel.h"
#include "Common/component/ListNullTip.h"
#include "Common/viewCorrelation/CommonMessageBoxUI.h"
#include "engine/label/Label.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/EditBox.h"
#include "foundation/CFGPublic.h"
#include "foundation/LanguageManager.h"
#include "info/PlayerInfo.h"
#include "support/ProfileScenario.h"
#include "support/ScenarioTables.h"
#include "support/PlayerCard.h"
#include "support/ScreenHarness.h"
#include "support/ToastProbe.h"
#include "ui/Panels/hallUI/BattleRecordUI/BattleRecordUI.h"
#include "ui/Panels/hallUI/HallMainUI/HallTopBar.h"
#include "ui/Panels/hallUI/PlayerCardUI/HallBattleInfoUI.h"
#include "ui/Panels/hallUI/PlayerCardUI/PlayerCardUI.h"
#include "ui/Panels/hallUI/PlayerCardUI/PlayerCardUIMenu.h"
#include "ui/Panels/hallUI/PlayerCardUI/PlayerCardUISoldierInfo.h"
#include "ui/Panels/hallUI/PlayerCardUI/changeRelated/ChangeTitleChildUI.h"
#include "ui/Panels/hallUI/PlayerCardUI/changeRelated/ChangeTitleUI.h"
#include "ui/Panels/hallUI/PlayerCardUI/changeRelated/PlayerCardInputTitleUI.h"

namespace {

constexpr long long kOwnId = 7000000001LL;
constexpr int kOwnServer = 7;
// Rank level 3 (2,500 points and more).
constexpr int kRankLevel3Points = 3000;
// The list mixes the kinds that the tabs separate: 1001 lands on tab 0, 205 on tab 1, the named
// records 1 and 2 on tab 2, and 150 on none of them. The two custom records are told apart by PD,
// 7 and 9. That is the value a put-on request carries and the value the player holds while wearing
// one, so the tests below depend on both numbers.
constexpr const char* kTitles =
    R"({"TL":[{"ID":1001},{"ID":205},{"ID":1,"N":"Ironclad","PD":7},{"ID":2,"N":"Stormer","PD":9},{"ID":150}]})";
// Coin is keyed by slot number, so slots 3 and 4 have a price here and slot 5 has none. LenMax is
// odd so that halving it shows the truncation: 13 / 2 gives 6. With two custom titles listed,
// MaxNum 5 leaves slots 3 to 5 empty.
constexpr const char* kConfig =
    R"({"LenMin":2,"LenMax":13,"MaxNum":5,"Coin":{"3":{"ID":1,"T":1,"N":100},"4":{"ID":1,"T":1,"N":200}}})";

// Expected texts are looked up by key, so a changed wording does not break a comparison.
std::string lang(const char* key) { return LanguageManager::instance(true)->getLanguage(key); }

// Keeps the order of the page's list, so comparing the result checks the sequence as well as the
// content.
std::vector<int32_t> idsOf(const std::vector<ChangeTitleChildUI::TitleData*>& titles) {
  std::vector<int32_t> ids;
  for (const auto* title : titles) ids.push_back(title->id);
  return ids;
}

// Reads all the cells and not just the filled ones, so a cell that is wrongly left visible fails
// the comparison too. The expected lists have one entry per cell, ten in all.
std::vector<bool> shownCells(const ChangeTitleChildUI* page) {
  std::vector<bool> shown;
  for (int i = 0; i < ChangeTitleChildUI::kSlotCount; ++i) shown.push_back(page->getCell(i)->isVisible());
  return shown;
}

// Each test gets a new harness, but PlayerInfo, the language table and the view manager are
// singletons that outlive it. SetUp therefore resets the player's values, and TearDown closes
// whatever windows a test left open.
class ChangeTitleUITest : public ::testing::Test {
 protected:
  // The player's values, the config row and the card scene are in place before a test opens the
  // window. The two replies set last are defaults: a test that needs another answer sets it again
  // before the request goes out.
  void SetUp() override {
    HallTopBar::installLoader();
    LanguageManager::instance(true)->initLanguage(LanguageManager::kChineseLanguage);
    PlayerInfo* player = PlayerInfo::instance(true);
    player->setPlayerId(kOwnId);
    player->setMilitaryRank(kRankLevel3Points);
    // Id 0, PD 0 and an empty name together mean that no title is worn, the same state that taking
    // a title off leaves behind.
    player->setTitleId(0);
    player->setTitlePD(0);
    player->setTitle("");
    player->setDiamond(1000);
    CFGPublic::load(false);
    setConfig(kConfig);
    testsupport::openCardScene(harness_);
    harness_.reply(ChangeTitleChildUI::kRequest, "{}");
    harness_.reply(ChangeTitleUI::kRequest, kTitles);
  }
  // Asking exists() first keeps the cleanup from calling instance(true) when there is no manager.
  // The frame after it runs while harness_ is still alive, since members are destroyed only after
  // TearDown.
  void TearDown() override {
    if (PopUpViewManager::exists()) PopUpViewManager::instance(true)->removeAllViews();
    harness_.frame();
  }
  // Replaces the whole config row, so a key left out of `value` is missing and does not fall back
  // to kConfig. The tests call it before they open the window.
  void setConfig(const char* value) { testsupport::setPublicRow(ChangeTitleUI::kConfigRow, value); }
  void settle() { harness_.settle(); }
  // Goes through the card's title button, as a player does, and stores the card in card_. The
  // result can be null, so callers check it before using the window.
  ChangeTitleUI* openFromCard() {
    return testsupport::openFromOwnCard<ChangeTitleUI>(harness_, card_, kOwnId, kOwnServer,
                                                [](PlayerCardUI* page) { return page->getTitleButton(); });
  }
  // The page is fetched after settling, so its list and default selection can be checked right
  // away. Null means that the tab button could not be tapped.
  ChangeTitleChildUI* showTab(ChangeTitleUI* window, int tab) {
    if (!testsupport::tap(window->getTabButton(tab)->getControlButton())) return nullptr;
    settle();
    return window->getPage(tab);
  }
  // Settles even when the tap failed. After a tap on an empty custom slot, the input it opens is
  // therefore already on top when this returns.
  bool tapCell(ChangeTitleChildUI* page, int index) {
    const bool tapped = testsupport::tap(page->getCell(index)->getButton());
    settle();
    return tapped;
  }
  // Tap and settle in one step, for presses whose answer should have arrived before the next
  // check. Tests that need a request still in flight call testsupport::tap directly.
  bool press(engine::Node* button) {
    const bool tapped = testsupport::tap(button);
    settle();
    return tapped;
  }
  // A new title window (window_) on its custom tab (custom_) with cell `cell`
  // tapped: the custom title input that opens, with `text` typed into it.
  PlayerCardInputTitleUI* openInput(int cell, const std::string& text) {
    window_ = openFromCard();
    custom_ = window_ ? showTab(window_, 2) : nullptr;
    // The order of the two conditions matters: tapCell dereferences the page, so it may run only
    // once the page is known to exist.
    if (!custom_ || !tapCell(custom_, cell)) return nullptr;
    auto* input = harness_.top<PlayerCardInputTitleUI>();
    // A fatal gtest assertion needs a function returning void. The failure is recorded without
    // stopping here, and the caller's ASSERT_NE on the returned pointer ends the test.
    EXPECT_NE(input, nullptr) << "no input opened";
    if (input && !testsupport::typeInto(input->getNameBox(), text)) return nullptr;
    return input;
  }

  // Declared before harness_, so it is constructed first and destroyed last: the held table
  // outlasts the screens that the harness drives.
  testsupport::HeldTable<CFGPublic> heldPublic_;
  testsupport::ScreenHarness harness_;
  PlayerCardUIMenu* card_ = nullptr;
  ChangeTitleUI* window_ = nullptr;
  ChangeTitleChildUI* custom_ = nullptr;
};

TEST_F(ChangeTitleUITest, TheRecordsFallOnTheirTabsWithTheEmptySlotsAfterTheCustomTitles) {
  ChangeTitleUI* window = openFromCard();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->getViewID(), ChangeTitleUI::kViewId);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(harness_.callsOf(ChangeTitleUI::kRequest).back().param, R"({"T":0})");
  struct Row {
    const char* name;
    int tab;
    std::vector<int32_t> ids;
    std::vector<bool> shown;
  };
  // A single record fills the first cell and hides the other nine; the rank and system tabs get no
  // empty slots.
  const std::vector<bool> one = {true, false, false, false, false, false, false, false, false, false};
  // The custom row shows that the list and the cells differ on purpose. The list holds the two
  // titles and the empty slots 3, 4 and 5, but only the first empty slot gets a visible cell, so
  // three cells are shown for five ids.
  const Row rows[] = {
      {"rank titles", 0, {1001}, one},
      {"system titles of category 2; 150 on no tab", 1, {205}, one},
      {"custom titles up to the first empty slot", 2, {1, 2, 3, 4, 5},
       {true, true, true, false, false, false, false, false, false, false}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ChangeTitleChildUI* page = showTab(window, row.tab);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(idsOf(page->getTitles()), row.ids);
    EXPECT_EQ(shownCells(page), row.shown);
    EXPECT_FALSE(page->getNullTip()->isVisible());
    // The first cell is selected without a tap, and its frame must agree with the stored index.
    EXPECT_EQ(page->getSelected(), 0);
    EXPECT_TRUE(page->getCell(0)->getSelectedFrame()->isVisible());
  }
  ChangeTitleChildUI* custom = window->getPage(2);
  // Cell indexes start at 0 and slot numbers at 1: the empty slot in cell 2 is labelled with the
  // number 3.
  EXPECT_EQ(custom->getCell(1)->getTitleLabel()->getString(), "Stormer");
  EXPECT_EQ(custom->getCell(2)->getTitleLabel()->getString(),
            LanguageManager::instance(true)->getLanguage("ChangeTitleUI_customizeTitle", "3"));
  EXPECT_EQ(custom->getCell(0)->getBackground()->getSourceName(), ChangeTitleCell::kCustomBackground);
}

TEST_F(ChangeTitleUITest, RecordsAreReadWithTheirSlotsAndAnEmptyTabSaysSo) {
  struct Row {
    const char* name;
    const char* reply;
    int maxCustom;
    std::vector<int32_t> ids;
  };
  // The slots fill up from the number of custom titles to maxCustom and go after all the records,
  // not beside the custom ones. With one custom title, a 205 and a maximum of 3, slots 2 and 3
  // follow 205. Three custom titles against a maximum of 2 are all kept and no slot is added.
  // Without a list the result is empty, even with a maximum of 5.
  const Row rows[] = {
      {"more custom titles than slots", R"({"data":{"TL":[{"ID":1,"PD":3},{"ID":2,"PD":4},{"ID":0}]}})", 2, {1, 2, 0}},
      {"slots after the custom titles", R"({"data":{"TL":[{"ID":1,"PD":3},{"ID":205}]}})", 3, {1, 205, 2, 3}},
      {"no list: no slots either", R"({"data":{}})", 5, {}},
      {"not an object", R"([1])", 5, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::vector<int32_t> ids;
    for (const auto& title : ChangeTitleUI::readTitles(row.reply, row.maxCustom, 0)) ids.push_back(title.id);
    EXPECT_EQ(ids, row.ids);
  }
  // Both replacements have to come before the window opens. The list has no rank or custom title,
  // and the config has no MaxNum, so no empty slot fills the custom tab either. Only tab 1 has
  // something to show.
  harness_.reply(ChangeTitleUI::kRequest, R"({"TL":[{"ID":205}]})");
  setConfig(R"({"LenMin":2,"LenMax":12})");
  ChangeTitleUI* window = openFromCard();
  ASSERT_NE(window, nullptr);
  // Tab 0 is read without a tap because it is the page the window opens on.
  ChangeTitleChildUI* ranks = window->getPage(0);
  EXPECT_TRUE(ranks->getNullTip()->isVisible());
  EXPECT_FALSE(ranks->getChangeButton()->isEnabled());
  EXPECT_TRUE(showTab(window, 2)->getNullTip()->isVisible());
  EXPECT_FALSE(showTab(window, 1)->getNullTip()->isVisible());
}

// Each row sets what the player wears, opens a new window, presses the button once and compares
// the label before, the request body, the player's values, the toast and the label after.
TEST_F(ChangeTitleUITest, PuttingOnAndTakingOffSendsTheBodyOfEachCase) {
  struct Row {
    const char* name;
    int tab;
    int cell;
    int32_t wornId;
    int32_t wornPD;
    const char* buttonBefore;
    const char* body;
    int32_t titleId;
    int32_t titlePD;
    const char* title;  // null: the record's name
    const char* toast;
  };
  // Custom titles go out by PD with ID 0, the others by ID with PD 0. In the first row the player
  // wears PD 9, which is the record in cell 1, so the press takes it off. The rank title sends 3,
  // the level that kRankLevel3Points stands for, yet the player ends up with the record's id 1001.
  // A rank or system title leaves the PD at -1, while taking one off sets it to 0.
  const Row rows[] = {
      {"custom in use", 2, 1, 0, 9, "common_cancelBtn", R"({"PD":0,"ID":0})", 0, 0, "",
       "ChangeTitleUI_cancelTitleSuccss"},
      {"custom not in use", 2, 0, 0, 0, "ChangeTitleUI_changeBtn", R"({"PD":7,"ID":0})", 0, 7, nullptr,
       "ChangeTitleUI_changeTitleSuccss"},
      {"rank title", 0, 0, 0, 0, "ChangeTitleUI_changeBtn", R"({"PD":0,"ID":3})", 1001, -1, nullptr,
       "ChangeTitleUI_changeTitleSuccss"},
      {"system title", 1, 0, 0, 0, "ChangeTitleUI_changeBtn", R"({"PD":0,"ID":205})", 205, -1, nullptr,
       "ChangeTitleUI_changeTitleSuccss"},
      {"system title worn: taken off", 1, 0, 205, -1, "common_cancelBtn", R"({"PD":0,"ID":0})", 0, 0, "",
       "ChangeTitleUI_cancelTitleSuccss"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    PlayerInfo* player = PlayerInfo::instance(true);
    player->setTitleId(row.wornId);
    player->setTitlePD(row.wornPD);
    // A name that matches neither the empty string nor a record, so a press that leaves the name
    // alone fails the check below.
    player->setTitle("worn");
    ChangeTitleUI* window = openFromCard();
    ASSERT_NE(window, nullptr);
    ChangeTitleChildUI* page = showTab(window, row.tab);
    ASSERT_TRUE(tapCell(page, row.cell));
    EXPECT_EQ(page->getChangeButton()->getTitleLabel()->getString(), lang(row.buttonBefore));
    // The harness keeps the calls of all the rows, so each row compares with the count taken just
    // before its press.
    const size_t before = harness_.callsOf(ChangeTitleChildUI::kRequest).size();
    ASSERT_TRUE(press(page->getChangeButton()));
    const auto calls = harness_.callsOf(ChangeTitleChildUI::kRequest);
    ASSERT_EQ(calls.size(), before + 1);
    EXPECT_EQ(calls.back().param, row.body);
    EXPECT_EQ(player->getTitleId(), row.titleId);
    EXPECT_EQ(player->getTitlePD(), row.titlePD);
    EXPECT_EQ(player->getTitle(), row.title ? std::string(row.title) : page->getTitles()[static_cast<size_t>(row.cell)]->name);
    EXPECT_EQ(testsupport::toastTexts().back(), "N:" + lang(row.toast));
    // The button now offers the other way.
    const bool worn = std::string(row.toast) == "ChangeTitleUI_changeTitleSuccss";
    EXPECT_EQ(page->getChangeButton()->getTitleLabel()->getString(),
              lang(worn ? "common_cancelBtn" : "ChangeTitleUI_changeBtn"));
    // SetUp runs once per test, not once per row. The window has to be closed here so that the
    // next row opens one that reads the newly set worn title.
    PopUpViewManager::instance(true)->removeAllViews();
    harness_.frame();
  }
}

TEST_F(ChangeTitleUITest, ADoublePressPutsOnOrTakesOffOnce) {
  struct Row {
    const char* name;
    int32_t wornPD;
    const char* body;
    int32_t titlePDAfter;
    const char* buttonAfter;
  };
  // The rows are mirror images on cell 0, whose PD is 7: from 0 the press sends 7, and from 7 it
  // sends 0. That lets the third press be checked against wornPD, since it must lead back to the
  // start.
  const Row rows[] = {
      {"put on", 0, R"({"PD":7,"ID":0})", 7, "common_cancelBtn"},
      {"taken off", 7, R"({"PD":0,"ID":0})", 0, "ChangeTitleUI_changeBtn"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    PlayerInfo* player = PlayerInfo::instance(true);
    player->setTitleId(0);
    player->setTitlePD(row.wornPD);
    ChangeTitleUI* window = openFromCard();
    ASSERT_NE(window, nullptr);
    ChangeTitleChildUI* page = showTab(window, 2);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(tapCell(page, 0));
    const size_t before = harness_.callsOf(ChangeTitleChildUI::kRequest).size();
    // Created after the window is open, so changes made while opening do not count. It is read
    // before the third press, which would announce another change.
    testsupport::ProfileChangeCount announced;
    // Two presses before any frame has run: the first request is still on its way.
    ASSERT_TRUE(testsupport::tap(page->getChangeButton()));
    ASSERT_TRUE(testsupport::tap(page->getChangeButton()));
    settle();
    const auto calls = harness_.callsOf(ChangeTitleChildUI::kRequest);
    EXPECT_EQ(calls.size(), before + 1);
    EXPECT_EQ(calls.back().param, row.body);
    EXPECT_EQ(announced.count(), 1);
    EXPECT_EQ(player->getTitlePD(), row.titlePDAfter);
    EXPECT_EQ(page->getChangeButton()->getTitleLabel()->getString(), lang(row.buttonAfter));
    // Once the answer has come, the button works again: the other way.
    ASSERT_TRUE(press(page->getChangeButton()));
    EXPECT_EQ(harness_.callsOf(ChangeTitleChildUI::kRequest).size(), before + 2);
    EXPECT_EQ(player->getTitlePD(), row.wornPD);
    PopUpViewManager::instance(true)->removeAllViews();
    harness_.frame();
  }
}

TEST_F(ChangeTitleUITest, TheLengthIsCountedInCharacters) {
  struct Row {
    const char* name;
    std::string text;
    int count;
  };
  // A well-formed sequence counts once whatever its length, and each byte that belongs to no
  // complete sequence counts as one. The cut "a\xE9\x93" therefore gives 1 + 1 + 1 = 3. The
  // literal with the stray byte is split in two because a hex escape takes in all the hex digits
  // after it, and "a" is one.
  const Row rows[] = {
      {"ASCII", "abc", 3},
      {"two-byte letters", "\xC3\xA9\xC3\xA9", 2},
      {"three-byte characters", "\xE9\x93\x81\xE8\xB0\xB7", 2},
      {"an emoji", "a\xF0\x9F\x98\x80", 2},
      {"a stray continuation byte", "\x80" "a", 2},
      {"a cut sequence at the end", "a\xE9\x93", 3},
      {"empty", "", 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(PlayerCardInputTitleUI::characterCount(row.text), row.count);
  }
  struct Limits {
    const char* name;
    const char* value;
    int slot;
    int minLength;
    int maxLength;
    bool priced;
  };
  // The slot is the one-based number used as the Coin key. kConfig prices slots 3 and 4, so 5 and
  // 6 come back unpriced although the length limits are still read. Without any keys both limits
  // are 0.
  const Limits limits[] = {
      {"half the maximum, truncated", kConfig, 3, 2, 6, true},
      {"a slot above the maximum number has no price", kConfig, 6, 2, 6, false},
      {"a slot without a price", kConfig, 5, 2, 6, false},
      {"missing keys", "{}", 1, 0, 0, false},
  };
  for (const Limits& row : limits) {
    SCOPED_TRACE(row.name);
    const auto read = PlayerCardInputTitleUI::readLimits(row.value, row.slot);
    EXPECT_EQ(read.minLength, row.minLength);
    EXPECT_EQ(read.maxLength, row.maxLength);
    EXPECT_EQ(read.priced, row.priced);
  }
}

TEST_F(ChangeTitleUITest, TheEmptySlotTakesTheCreatedTitleAndShowsTheNextOne) {
  ChangeTitleUI* window = openFromCard();
  ASSERT_NE(window, nullptr);
  ChangeTitleChildUI* custom = showTab(window, 2);
  // Cell 2 holds the first empty slot, so the tap opens the input for slot 3 and does not select a
  // title to wear. The change button behind it is disabled meanwhile.
  ASSERT_TRUE(tapCell(custom, 2));
  auto* input = harness_.top<PlayerCardInputTitleUI>();
  ASSERT_NE(input, nullptr);
  EXPECT_EQ(input->getSlot(), 3);
  EXPECT_FALSE(custom->getChangeButton()->isEnabled());
  // Both values follow from kConfig: 13 / 2 = 6 characters, and the price 100 under Coin key "3".
  EXPECT_EQ(input->getNameBox()->getMaxLength(), 6);
  EXPECT_EQ(input->getCoinLabel()->getAmount(), 100);
  struct Row {
    const char* name;
    std::string text;
    const char* toast;  // null: accepted
  };
  const std::string guide = LanguageManager::instance(true)->getLanguage("ChangeTitleUI_titleFormat", "2", "6");
  // A null toast stands for the guide text in this loop: the one character takes three bytes but
  // counts as 1, below the minimum of 2. After each refusal the input stays open, so the next row
  // can type into the same box.
  const Row rows[] = {
      {"empty", "", "please_input_nick"},
      {"a space before the length", "a b c d e f g", "haveSpaceStr"},
      {"one character", "\xE9\x93\x81", nullptr},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ASSERT_TRUE(testsupport::typeInto(input->getNameBox(), row.text));
    ASSERT_TRUE(press(input->getConfirmButton()));
    EXPECT_TRUE(harness_.callsOf(PlayerCardInputTitleUI::kRequest).empty());
    EXPECT_EQ(testsupport::toastTexts().back(), "E:" + (row.toast ? lang(row.toast) : guide));
  }
  harness_.reply(PlayerCardInputTitleUI::kRequest, R"({"PD":12})");
  // Holding the answer opens a stretch of time in which the request is sent but not yet answered.
  // The second press and the changed text below have to fall into it.
  harness_.game().holdAnswers(PlayerCardInputTitleUI::kRequest, std::chrono::milliseconds(5000));
  // Typing replaces what the box held: the request must carry "Ace" alone, with nothing left of
  // the first text.
  ASSERT_TRUE(testsupport::typeInto(input->getNameBox(), "Vanguard"));
  ASSERT_TRUE(testsupport::typeInto(input->getNameBox(), "Ace"));
  ASSERT_TRUE(testsupport::tap(input->getConfirmButton()));
  // Waits for the server to have the request and does not settle, so the pending state can be
  // checked before the answer is released.
  ASSERT_TRUE(harness_.pump([&] { return harness_.callsOf(PlayerCardInputTitleUI::kRequest).size() == 1; }));
  EXPECT_TRUE(input->isTitlePending());
  // A second press and a changed text while the reply is on its way.
  ASSERT_TRUE(testsupport::tap(input->getConfirmButton()));
  ASSERT_TRUE(testsupport::typeInto(input->getNameBox(), "Other"));
  harness_.http().releaseHeld();
  settle();
  const auto calls = harness_.callsOf(PlayerCardInputTitleUI::kRequest);
  ASSERT_EQ(calls.size(), 1u);
  // The name is fixed when the request goes out. "Other", typed afterwards, reaches neither the
  // body nor the player's title nor the slot.
  EXPECT_EQ(calls[0].param, R"({"N":"Ace"})");
  EXPECT_EQ(harness_.top<ChangeTitleUI>(), window);
  EXPECT_EQ(PlayerInfo::instance(true)->getTitle(), "Ace");
  EXPECT_EQ(custom->getCell(2)->getTitleLabel()->getString(), "Ace");
  EXPECT_EQ(custom->getTitles()[2]->PD, 12);
  const std::vector<bool> shown = shownCells(custom);
  // Slot 3 is now filled and slot 4 becomes the one empty slot on show, so four of the five cells
  // are visible.
  EXPECT_EQ((std::vector<bool>{shown.begin(), shown.begin() + 5}), (std::vector<bool>{true, true, true, true, false}));
}

TEST_F(ChangeTitleUITest, AGoldTitleGoesOutOnceThePlayerTakesTheOfferedExchange) {
  // Slot 3 costs 500 in the currency with ID 3, which is gold here. The player has 100, so 400 are
  // missing, and the diamonds are there to cover the exchange.
  setConfig(R"({"LenMin":2,"LenMax":12,"MaxNum":5,"Coin":{"3":{"ID":3,"T":1,"N":500}}})");
  PlayerInfo* player = PlayerInfo::instance(true);
  player->setGold(100);
  player->setDiamond(1000);
  harness_.reply(PlayerCardInputTitleUI::kRequest, R"({"PD":12})");
  PlayerCardInputTitleUI* input = openInput(2, "Ace");
  ASSERT_NE(input, nullptr);
  ASSERT_TRUE(press(input->getConfirmButton()));
  // Too little gold: the box offers the shortfall for diamonds; nothing is sent yet.
  auto* offer = harness_.top<CommonMessageBoxUI>();
  ASSERT_NE(offer, nullptr);
  EXPECT_TRUE(harness_.callsOf(PlayerCardInputTitleUI::kRequest).empty());
  // Accepting the offer is enough to send the title request; the confirm button is not pressed a
  // second time.
  ASSERT_TRUE(press(offer->getOkButton()));
  const auto calls = harness_.callsOf(PlayerCardInputTitleUI::kRequest);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].param, R"({"N":"Ace"})");
  EXPECT_EQ(harness_.top<CommonMessageBoxUI>(), nullptr) << "the offer is not made again";
  EXPECT_EQ(harness_.top<ChangeTitleUI>(), window_);
  EXPECT_EQ(custom_->getTitles()[2]->PD, 12);
}

TEST_F(ChangeTitleUITest, ASlotWithoutAPriceCannotBeBought) {
  setConfig(R"({"LenMin":2,"LenMax":12,"MaxNum":5})");
  // "Ace" has 3 characters and the limits are 2 and 12 / 2 = 6, so the text is acceptable and the
  // missing price alone disables the button.
  PlayerCardInputTitleUI* input = openInput(2, "Ace");
  ASSERT_NE(input, nullptr);
  EXPECT_FALSE(input->getConfirmButton()->isEnabled());
  // The result of the tap is ignored because a disabled button may refuse it. What counts is that
  // no request follows.
  testsupport::tap(input->getConfirmButton());
  settle();
  EXPECT_TRUE(harness_.callsOf(PlayerCardInputTitleUI::kRequest).empty());
}

TEST_F(ChangeTitleUITest, ATitleTheServerCreatedIsListedOnTheNextOpening) {
  // Takes the place of the fixed replies from SetUp with a server that remembers: a title created
  // through the input is part of the next list. One custom title is listed, so the empty slot is
  // number 2 in cell 1, and the config prices that slot.
  testsupport::profile::answerTitlesAndName(harness_.game(), {{1001, "", 0}, {1, "Ironclad", 7}});
  setConfig(R"({"LenMin":2,"LenMax":12,"MaxNum":5,"Coin":{"2":{"ID":1,"T":1,"N":100}}})");
  PlayerCardInputTitleUI* input = openInput(1, "Ace");
  ASSERT_NE(input, nullptr);
  ASSERT_TRUE(press(input->getConfirmButton()));
  // The new title gets PD 8, one above the 7 already listed, and the open page takes it over
  // without asking for the list again.
  EXPECT_EQ(custom_->getTitles()[1]->PD, 8);
  PopUpViewManager::instance(true)->removeAllViews();
  harness_.frame();
  ChangeTitleUI* again = openFromCard();
  ASSERT_NE(again, nullptr);
  // The second window has its own page. custom_ still points into the window closed above, so the
  // checks read from `page`.
  ChangeTitleChildUI* page = showTab(again, 2);
  ASSERT_GE(page->getTitles().size(), 2u);
  EXPECT_EQ(page->getTitles()[1]->name, "Ace");
  EXPECT_EQ(page->getTitles()[1]->PD, 8);
}

}  // namespace
