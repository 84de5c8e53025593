// The change-head window opened from the own player card and driven through
// the shared screen harness against the loopback game server: the owned
// lists of "10206", the three catalogue pages, the first selection, the
// head and frame changes with the sex that follows the head, and the buy
// and activation dialogs with their prices, their one purchase per tap and
// the entry a purchase marks owned.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/PopUpViewManager.h"
#include "Common/component/BaseButton.h"
#include "Common/component/ControlButtonBase.h"
#include "Common/component/CurrencyLabel.h"
#include "Common/component/TabView.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/label/Label.h"
#include "engine/sprite/Sprite.h"
#include "engine/widgets/ControlButton.h"
#include "foundation/CFGPublic.h"
#include "foundation/LanguageManager.h"
#include "info/PlayerInfo.h"
#include "network/Model.h"
#include "support/LogCapture.h"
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
#include "ui/Panels/hallUI/PlayerCardUI/changeRelated/ActivateHeadFrameUI.h"
#include "ui/Panels/hallUI/PlayerCardUI/changeRelated/ChangeHeadChildUI.h"
#include "ui/Panels/hallUI/PlayerCardUI/changeRelated/ChangeHeadUI.h"
#include "ui/Panels/hallUI/PlayerCardUI/changeRelated/HallBuyHeadUI.h"

namespace {

// The id does not fit a 32-bit integer, so it is held as long long. SetUp stores it as the
// player's id and openFromCard opens the card of the same id, which makes that card the own one.
constexpr long long kOwnId = 7000000001LL;
constexpr int kOwnServer = 7;
using Entries = std::vector<int32_t>;

// Heads 1, 2 (not sold, hidden), 100, 101 (free) and 102 (300 diamonds); frames 1 to 3.
constexpr const char* kHeads =
    R"({"1":{},"2":{"S":-1},"100":{"S":0},"101":{"S":0},"102":{"S":1,"ID":1,"N":300}})";
// In these rows "S" is the sale state, "ID" the currency and "N" the price. Frame 3 leaves all
// three out, so it covers the defaults: state 0, currency 0, price 0.
constexpr const char* kFrames = R"({"1":{"S":0},"2":{"S":1,"ID":1,"N":200},"3":{}})";

// Collects the request bodies in the order the harness lists the calls. Comparing the result with
// a one-element vector checks the body and that there was exactly one call.
std::vector<std::string> bodiesOf(const testsupport::ScreenHarness& harness, const char* func) {
  std::vector<std::string> bodies;
  for (const auto& call : harness.callsOf(func)) bodies.push_back(call.param);
  return bodies;
}

// The id is chosen by entry type because an entry fills both fields: a head entry also carries a
// headFrameId, which is not its own id.
Entries idsOf(const std::vector<ChangeHeadChildUI::HeadDate>& entries) {
  Entries ids;
  for (const auto& entry : entries) ids.push_back(entry.type == ChangeHeadChildUI::kFrameEntry ? entry.headFrameId : entry.headId);
  return ids;
}

// Walks the entries the page lists, so the result is in page order. An id the player owns but the
// page does not list is not in it: with "Photo":[100,101,7] the first page gives only 100.
Entries ownedOf(const ChangeHeadChildUI* page) {
  Entries ids;
  for (const auto& entry : page->getEntries()) {
    if (entry.isOwned) ids.push_back(entry.type == ChangeHeadChildUI::kFrameEntry ? entry.headFrameId : entry.headId);
  }
  return ids;
}

class ChangeHeadUITest : public ::testing::Test {
 protected:
  // Puts the player in a known state that the tests count on: head 1, frame 1 and sex 1 in use,
  // with 1000 diamonds to spend.
  void SetUp() override {
    HallTopBar::installLoader();
    LanguageManager::instance(true)->initLanguage(LanguageManager::kChineseLanguage);
    PlayerInfo* player = PlayerInfo::instance(true);
    player->setPlayerId(kOwnId);
    player->setHead(1);
    player->setHeadWindow(1);
    player->setSex(1);
    player->setDiamond(1000);
    setCatalogue(kHeads, kFrames);
    testsupport::openCardScene(harness_);
    // The four requests that change something succeed with an empty answer by default. A test that
    // needs a refusal, new coin totals or remembered purchases sets its own answer afterwards.
    for (const char* request : {ChangeHeadChildUI::kSetHeadRequest, ChangeHeadChildUI::kSetFrameRequest,
                                HallBuyHeadUI::kRequest, ActivateHeadFrameUI::kRequest}) {
      harness_.reply(request, "{}");
    }
  }
  // Runs before the fixture's members are destroyed, so the windows are removed and one more frame
  // runs while the harness still exists. The exists() check leaves the manager alone where there
  // is none.
  void TearDown() override {
    if (PopUpViewManager::exists()) PopUpViewManager::instance(true)->removeAllViews();
    harness_.frame();
  }
  // The catalogue rows; a null text leaves the row out.
  void setCatalogue(const char* heads, const char* frames) {
    // Replaces the whole table instead of single rows, so after a second call nothing is left of
    // the first. The table is marked loaded by hand because its rows are written here directly.
    CFGPublic::array.clear();
    if (heads) CFGPublic::array.push_back({ChangeHeadChildUI::kHeadRow, heads, ""});
    if (frames) CFGPublic::array.push_back({ChangeHeadChildUI::kFrameRow, frames, ""});
    CFGPublic::loaded = true;
  }
  void settle() { harness_.settle(); }
  // The own card, then its head button: the change-head window on top.
  ChangeHeadUI* openFromCard(const std::string& owned) {
    // The answer has to be in place before the card is opened, since the window asks for the owned
    // lists as soon as its button is tapped.
    harness_.reply(ChangeHeadUI::kRequest, owned);
    // card_ is handed over to be filled in; tests that look at the card under the window read it
    // through this member afterwards. The returned window is null when it did not open, so callers
    // assert on it.
    return testsupport::openFromOwnCard<ChangeHeadUI>(harness_, card_, kOwnId, kOwnServer,
                                                [](PlayerCardUI* page) { return page->getHeadButton(); });
  }
  // Gives null when the tab button could not be tapped. The page is fetched only after settling,
  // so that whatever the tap set off has run.
  ChangeHeadChildUI* showTab(ChangeHeadUI* window, int tab) {
    if (!testsupport::tap(window->getTabButton(tab)->getControlButton())) return nullptr;
    settle();
    return window->getPage(tab);
  }
  // The index is the position on the page, not the head or frame id. An owned entry is just
  // selected, while an entry not owned also brings up its buy or activation dialog. The result
  // only says that the tap landed.
  bool tapEntry(ChangeHeadChildUI* page, int index) {
    const bool tapped = testsupport::tap(page->cellAt(index));
    settle();
    return tapped;
  }
  // True means the press landed, not that a request went out: a refused change also returns true
  // and has to be told apart by the recorded calls or the toast.
  bool pressChange(ChangeHeadChildUI* page) {
    const bool tapped = testsupport::tap(page->getChangeButton());
    settle();
    return tapped;
  }

  // Declared before harness_ because members are destroyed in reverse order: the harness goes
  // first, and the holder of the shared public table outlives it.
  testsupport::HeldTable<CFGPublic> heldPublic_;
  testsupport::ScreenHarness harness_;
  // Null until a test opens the card, and set anew with each opening.
  PlayerCardUIMenu* card_ = nullptr;
};

TEST_F(ChangeHeadUITest, TheWindowShowsOnlyOnceTheOwnedListsHaveCome) {
  // The answer is held back before the tap that sends the request, so the window can be observed
  // while it still has no lists.
  harness_.game().holdAnswers(ChangeHeadUI::kRequest, std::chrono::milliseconds(5000));
  harness_.reply(ChangeHeadUI::kRequest, R"({"Photo":[100],"Frame":[]})");
  // The card is opened step by step here instead of through openFromCard, because the checks below
  // need the state between the request and its answer.
  card_ = testsupport::openPlayerCard(harness_, kOwnId, kOwnServer, PlayerCardUIMenu::kCardTab);
  ASSERT_NE(card_, nullptr);
  ASSERT_TRUE(testsupport::tap(card_->getCardPage()->getHeadButton()->getControlButton()));
  harness_.step(0.5);
  // Waits until the server has seen the request, so the checks that follow do not depend on how
  // fast it travels.
  ASSERT_TRUE(harness_.pump([&] { return harness_.callsOf(ChangeHeadUI::kRequest).size() == 1; }));
  auto* window = harness_.top<ChangeHeadUI>();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->getViewID(), ChangeHeadUI::kViewId);
  EXPECT_EQ(bodiesOf(harness_, ChangeHeadUI::kRequest), (std::vector<std::string>{""}));
  EXPECT_FALSE(window->isVisible());
  // The window already exists and is on the view stack, but it is hidden and has built no page,
  // since the pages need the owned lists to mark their entries.
  EXPECT_EQ(window->getPage(0), nullptr);
  harness_.http().releaseHeld();
  settle();
  EXPECT_TRUE(window->isVisible());
  ASSERT_NE(window->getPage(0), nullptr);
  EXPECT_EQ(window->getOwnedHeads(), Entries{100});
}

TEST_F(ChangeHeadUITest, EachTabListsItsPartOfTheCatalogue) {
  // Head 7 is owned but has no catalogue row, so no page lists it. The pages follow the catalogue,
  // and the owned lists only mark entries in it.
  ChangeHeadUI* window = openFromCard(R"({"Photo":[100,101,7],"Frame":[3]})");
  ASSERT_NE(window, nullptr);
  struct Row {
    const char* name;
    int tab;
    Entries listed;
    Entries owned;
  };
  // Head 1 and frame 1 are in use but missing from the owned lists, so they are listed without
  // counting as owned. Frames come from "Frame" alone: the heads in "Photo" have no effect on the
  // third page.
  const Row rows[] = {
      {"heads up to 100, the hidden one left out", 0, {1, 100}, {100}},
      {"heads from 101", 1, {101, 102}, {101}},
      {"every frame, owned from the frame list only", 2, {1, 2, 3}, {3}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ChangeHeadChildUI* page = showTab(window, row.tab);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(idsOf(page->getEntries()), row.listed);
    EXPECT_EQ(ownedOf(page), row.owned);
  }
}

// The ids in the rows are deliberately not ascending: {"101","100","-3"} has to give 100, -3,
// where a reader that sorted its keys would give another order.
TEST_F(ChangeHeadUITest, CatalogueRowsAreReadInDocumentOrder) {
  struct Row {
    const char* name;
    const char* value;
    int16_t headClass;
    Entries listed;
  };
  // With the state cut to a signed 16-bit value, 65535 becomes -1 and 32768 becomes -32768, both
  // hidden, while 65536 becomes 0 and is listed; hence only head 2 remains. The lower page takes
  // ids up to 100, negative ones included, and the upper page starts at 101. Text that is no JSON
  // object gives an empty list.
  const Row rows[] = {
      {"state below zero hidden, zero and absent listed", R"({"5":{"S":-1},"3":{"S":0},"4":{}})",
       ChangeHeadChildUI::kLowHeads, {3, 4}},
      {"state read as 16 bits", R"({"1":{"S":65535},"2":{"S":65536},"3":{"S":32768}})", ChangeHeadChildUI::kLowHeads,
       {2}},
      {"the 100 / 101 border", R"({"101":{},"100":{},"-3":{}})", ChangeHeadChildUI::kLowHeads, {100, -3}},
      {"the 100 / 101 border, upper page", R"({"101":{},"100":{},"250":{}})", ChangeHeadChildUI::kHighHeads,
       {101, 250}},
      {"frames never filtered by id", R"({"101":{},"1":{}})", ChangeHeadChildUI::kFrames, {101, 1}},
      {"not an object", R"([{"1":{}}])", ChangeHeadChildUI::kFrames, {}},
      {"not JSON", "{", ChangeHeadChildUI::kLowHeads, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The last two arguments are the head and the frame in use. They affect the marks and not
    // which ids are listed, so any value serves here.
    EXPECT_EQ(idsOf(ChangeHeadChildUI::readCatalogue(row.value, row.headClass, 1, 1)), row.listed);
  }
  // Here the head in use is 8 and the frame in use is 5, so head 7 has to come out as not used and
  // head 8 as used.
  const auto entries = ChangeHeadChildUI::readCatalogue(R"({"7":{"S":1,"ID":2,"N":40},"8":{}})",
                                                        ChangeHeadChildUI::kLowHeads, 8, 5);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].coinType, 2);
  EXPECT_EQ(entries[0].price, 40);
  // A head entry takes the frame in use as its headFrameId, which is why idsOf has to look at the
  // entry type.
  EXPECT_EQ(entries[0].headFrameId, 5);
  EXPECT_FALSE(entries[0].isUsed);
  // Head 8 has no "ID", and an absent currency is read as 0.
  EXPECT_EQ(entries[1].coinType, 0);
  EXPECT_TRUE(entries[1].isUsed);
}

TEST_F(ChangeHeadUITest, TheFirstOwnedEntryIsSelectedAndAPageWithoutOneOffersNothing) {
  ChangeHeadUI* window = openFromCard(R"({"Photo":[100],"Frame":[]})");
  ASSERT_NE(window, nullptr);
  ChangeHeadChildUI* heads = window->getPage(0);
  ASSERT_NE(heads, nullptr);
  // Index 1 is head 100. Head 1 at index 0 is in use, but the first selection goes by ownership
  // and passes over it.
  EXPECT_EQ(heads->getSelectedIndex(), 1);
  EXPECT_FALSE(heads->cellAt(0)->getSelectedFrame()->isVisible());
  EXPECT_TRUE(heads->cellAt(1)->getSelectedFrame()->isVisible());
  // The change button and the used label exclude each other: the selected head 100 is owned but
  // not in use, so the button shows.
  EXPECT_TRUE(heads->getChangeButton()->isVisible());
  EXPECT_FALSE(heads->getUsedLabel()->isVisible());
  // Head 1 is in use but not owned; it is marked in use all the same.
  EXPECT_TRUE(heads->cellAt(0)->getUsedMark()->isVisible());
  EXPECT_FALSE(heads->cellAt(1)->getUsedMark()->isVisible());
  ChangeHeadChildUI* frames = showTab(window, 2);
  ASSERT_NE(frames, nullptr);
  // With no frame owned nothing is selected, which the page reports as -1. It then shows neither
  // the button nor the label, although frame 1 is in use.
  EXPECT_EQ(frames->getSelectedIndex(), -1);
  EXPECT_FALSE(frames->getChangeButton()->isVisible());
  EXPECT_FALSE(frames->getUsedLabel()->isVisible());
  // Frame 2 is priced and not owned: locked. Frame 3 has no price.
  EXPECT_TRUE(frames->cellAt(1)->getLockMark()->isVisible());
  EXPECT_FALSE(frames->cellAt(2)->getLockMark()->isVisible());
  // The name is looked up by frame id: index 1 holds frame 2.
  EXPECT_EQ(frames->cellAt(1)->getNameLabel()->getString(),
            LanguageManager::instance(true)->getHeadWindowLanguageByHeadWindowType(2));
}

TEST_F(ChangeHeadUITest, ChangingTheHeadSetsTheSexByItsParityAndTheCardFollows) {
  // All three ids are at most 100, so they share the first page and the row index matches the
  // order written here.
  setCatalogue(R"({"7":{},"8":{},"-3":{}})", kFrames);
  struct Row {
    const char* name;
    int index;
    int32_t head;
    int16_t sex;
  };
  // The sex is 1 only where the remainder by two is 1. In C++ -3 % 2 is -1, so the odd head -3
  // gets sex 2 just as the even head 8 does.
  const Row rows[] = {
      {"odd head", 0, 7, 1},
      {"even head", 1, 8, 2},
      {"negative odd head", 2, -3, 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Head 1 is in none of the rows, so no row starts with its head already in use. Sex 0 is
    // neither possible result, so a change that left the sex alone would show.
    PlayerInfo::instance(true)->setHead(1);
    PlayerInfo::instance(true)->setSex(0);
    ChangeHeadUI* window = openFromCard(R"({"Photo":[7,8,-3]})");
    ASSERT_NE(window, nullptr);
    ChangeHeadChildUI* page = window->getPage(0);
    ASSERT_TRUE(tapEntry(page, row.index));
    EXPECT_TRUE(page->getChangeButton()->isVisible());
    // Created after the entry is tapped, so that it counts only what the change itself announces.
    testsupport::ProfileChangeCount announced;
    // The recorded calls add up over the rows because the harness is shared, so each row compares
    // with the count it started from.
    const size_t before = harness_.callsOf(ChangeHeadChildUI::kSetHeadRequest).size();
    ASSERT_TRUE(pressChange(page));
    const auto calls = harness_.callsOf(ChangeHeadChildUI::kSetHeadRequest);
    ASSERT_EQ(calls.size(), before + 1);
    EXPECT_EQ(calls.back().param, "{\"PTO\":" + std::to_string(row.head) + "}");
    EXPECT_EQ(PlayerInfo::instance(true)->getHead(), row.head);
    EXPECT_EQ(PlayerInfo::instance(true)->getSex(), row.sex);
    EXPECT_GE(announced.count(), 1);
    EXPECT_FALSE(page->getChangeButton()->isVisible());
    EXPECT_TRUE(page->getUsedLabel()->isVisible());
    EXPECT_TRUE(page->cellAt(row.index)->getUsedMark()->isVisible());
    // The own card under the window follows: its sex mark is the new one.
    auto* sexMark = testsupport::find<engine::Sprite>(card_->getCardPage(), "sex_icon_img");
    ASSERT_NE(sexMark, nullptr);
    EXPECT_EQ(sexMark->getSourceName(), "iconRelated/generalPurpose_sex_" + std::to_string(row.sex) + ".png");
    // Closes the card as well as the window, since the next row opens both again with its own
    // starting head.
    PopUpViewManager::instance(true)->removeAllViews();
    harness_.frame();
  }
}

TEST_F(ChangeHeadUITest, ChangeActsOnTheEntryTappedLast) {
  // Frames 1 and 3 are owned and frame 2 is not; on the frames page they have indexes 0, 2 and 1.
  ChangeHeadUI* window = openFromCard(R"({"Photo":[1,100,101],"Frame":[1,3]})");
  ASSERT_NE(window, nullptr);
  // The toasts for heads and frames share one text and differ in this inserted word: type1 for
  // heads, type2 for frames.
  const std::string kind = LanguageManager::instance(true)->getLanguage("ChangeHeadUI_type2");
  ChangeHeadChildUI* frames = showTab(window, 2);
  ASSERT_NE(frames, nullptr);
  // Frame 1 is owned and in use: the label shows, pressing change refuses.
  EXPECT_TRUE(frames->getUsedLabel()->isVisible());
  ASSERT_TRUE(tapEntry(frames, 2));
  EXPECT_TRUE(frames->getChangeButton()->isVisible());
  // An unowned entry tapped opens its dialog; closed without buying, change refuses.
  ASSERT_TRUE(tapEntry(frames, 1));
  ASSERT_NE(harness_.top<ActivateHeadFrameUI>(), nullptr);
  harness_.top<ActivateHeadFrameUI>()->popSelfFromViewStack();
  settle();
  ASSERT_TRUE(pressChange(frames));
  // The press landed but nothing was sent. Frame 3, tapped before frame 2, must not be put on in
  // its place.
  EXPECT_TRUE(harness_.callsOf(ChangeHeadChildUI::kSetFrameRequest).empty());
  EXPECT_EQ(testsupport::toastTexts().back(),
            "E:" + LanguageManager::instance(true)->getLanguage("ChangeHeadUI_error2", kind));
  // Back on frame 3: the change goes out and the frame is the player's.
  ASSERT_TRUE(tapEntry(frames, 2));
  ASSERT_TRUE(pressChange(frames));
  // A single body also confirms that the refused press before it sent nothing.
  EXPECT_EQ(bodiesOf(harness_, ChangeHeadChildUI::kSetFrameRequest), (std::vector<std::string>{R"({"PTF":3})"}));
  EXPECT_EQ(PlayerInfo::instance(true)->getHeadWindow(), 3);
  EXPECT_EQ(PlayerInfo::instance(true)->getSex(), 1);
  EXPECT_EQ(testsupport::toastTexts().back(),
            "N:" + LanguageManager::instance(true)->getLanguage("ChangeHeadUI_changeSuccss", kind));
  EXPECT_TRUE(frames->cellAt(2)->getUsedMark()->isVisible());
  // The mark moves instead of being added: frame 1 loses it once frame 3 is in use.
  EXPECT_FALSE(frames->cellAt(0)->getUsedMark()->isVisible());
}

TEST_F(ChangeHeadUITest, ADoublePressChangesOnceWhileTheChangeIsOnItsWay) {
  ChangeHeadUI* window = openFromCard(R"({"Photo":[1,100],"Frame":[1,3]})");
  ASSERT_NE(window, nullptr);
  LanguageManager* language = LanguageManager::instance(true);
  struct Row {
    const char* name;
    int tab;
    int index;
    const char* request;
    const char* body;
    std::string success;
  };
  // The rows pick head 100 at index 1 of the first page and frame 3 at index 2 of the third. Both
  // are owned and not in use, so the change button is offered.
  const Row rows[] = {
      {"a head", 0, 1, ChangeHeadChildUI::kSetHeadRequest, R"({"PTO":100})",
       "N:" + language->getLanguage("ChangeHeadUI_changeSuccss", language->getLanguage("ChangeHeadUI_type1"))},
      {"a frame", 2, 2, ChangeHeadChildUI::kSetFrameRequest, R"({"PTF":3})",
       "N:" + language->getLanguage("ChangeHeadUI_changeSuccss", language->getLanguage("ChangeHeadUI_type2"))},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ChangeHeadChildUI* page = showTab(window, row.tab);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(tapEntry(page, row.index));
    ASSERT_TRUE(page->getChangeButton()->isVisible());
    // The exact count of one below relies on this being created after the tap, just before the two
    // presses.
    testsupport::ProfileChangeCount announced;
    // Two presses before any frame has run: the first change is still on its way.
    ASSERT_TRUE(testsupport::tap(page->getChangeButton()));
    ASSERT_TRUE(testsupport::tap(page->getChangeButton()));
    settle();
    // Both presses landed, yet only one body is recorded, so the second was dropped and not
    // queued.
    EXPECT_EQ(bodiesOf(harness_, row.request), (std::vector<std::string>{row.body}));
    EXPECT_EQ(announced.count(), 1);
    EXPECT_EQ(testsupport::toastTexts().back(), row.success);
    EXPECT_TRUE(page->getUsedLabel()->isVisible());
    // Once the change has ended, the next one goes out.
    ASSERT_TRUE(tapEntry(page, 0));
    ASSERT_TRUE(pressChange(page));
    EXPECT_EQ(harness_.callsOf(row.request).size(), 2u);
  }
}

TEST_F(ChangeHeadUITest, TheBuyDialogOffersOnlyHeadsOnSale) {
  // Nothing is owned, so a tap on either entry brings up the dialog.
  ChangeHeadUI* window = openFromCard(R"({"Photo":[],"Frame":[]})");
  ASSERT_NE(window, nullptr);
  struct Row {
    const char* name;
    int index;
    bool priced;
  };
  // On the second page index 1 is head 102 and index 0 is head 101. The dialog opens for both, but
  // for a head with state 0 it hides the buy button.
  const Row rows[] = {
      {"state 1 at 300 diamonds", 1, true},
      {"state 0", 0, false},
  };
  ChangeHeadChildUI* page = showTab(window, 1);
  ASSERT_NE(page, nullptr);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ASSERT_TRUE(tapEntry(page, row.index));
    auto* dialog = harness_.top<HallBuyHeadUI>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getHeadId(), page->getEntries()[static_cast<size_t>(row.index)].headId);
    EXPECT_EQ(dialog->getBuyButton()->isVisible(), row.priced);
    if (row.priced) {
      EXPECT_EQ(dialog->getCoinLabel()->getCurrencyId(), 1);
      EXPECT_EQ(dialog->getCoinLabel()->getAmountLabel()->getString(), "300");
    }
    // The dialog has to go before the next row taps the page beneath it.
    dialog->popSelfFromViewStack();
    settle();
  }
}

TEST_F(ChangeHeadUITest, AHeadWithItsRoleFilesShowsTheAnimationAndOneWithoutStillBuys) {
  // Heads 3 and 77 have the same state, currency and price, so the role files are the only
  // difference between the two rows.
  setCatalogue(R"({"1":{},"3":{"S":1,"ID":1,"N":300},"77":{"S":1,"ID":1,"N":300}})", kFrames);
  ChangeHeadUI* window = openFromCard(R"({"Photo":[1]})");
  ASSERT_NE(window, nullptr);
  ChangeHeadChildUI* page = window->getPage(0);
  struct Row {
    const char* name;
    int index;
    int32_t head;
    bool animated;
  };
  const Row rows[] = {{"role 3 has its files", 1, 3, true}, {"role 77 has none", 2, 77, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ASSERT_TRUE(tapEntry(page, row.index));
    auto* dialog = harness_.top<HallBuyHeadUI>();
    ASSERT_NE(dialog, nullptr);
    // The animation is added under a fixed tag, and looking up a tag that no child has gives null.
    EXPECT_EQ(dialog->getRoleNode()->getChildByTag(HallBuyHeadUI::kRoleTag) != nullptr, row.animated);
    ASSERT_TRUE(testsupport::tap(dialog->getBuyButton()));
    settle();
    // The last call is the one to look at, since the second row's purchase follows that of the
    // first.
    EXPECT_EQ(harness_.callsOf(HallBuyHeadUI::kRequest).back().param, "{\"PTO\":" + std::to_string(row.head) + "}");
    // A successful purchase closes its own dialog, which leaves the same window on top. The page
    // pointer stays valid, and its entry is marked owned in place.
    EXPECT_EQ(harness_.top<ChangeHeadUI>(), window);
    EXPECT_TRUE(page->getEntries()[static_cast<size_t>(row.index)].isOwned);
  }
}

TEST_F(ChangeHeadUITest, ADoubleTapBuysOnceAndMarksOnlyTheBoughtEntry) {
  ChangeHeadUI* window = openFromCard(R"({"Photo":[],"Frame":[]})");
  ASSERT_NE(window, nullptr);
  // The frames page, with frame 2 (not owned) selected through its dialog.
  ChangeHeadChildUI* frames = showTab(window, 2);
  // This leaves index 1 selected on the frames page, the same index the head to be bought has on
  // its own page. A purchase marked by index alone would therefore show up on frame 2.
  ASSERT_TRUE(tapEntry(frames, 1));
  harness_.top<ActivateHeadFrameUI>()->popSelfFromViewStack();
  settle();
  ChangeHeadChildUI* heads = showTab(window, 1);
  ASSERT_NE(heads, nullptr);
  // The coin table gives new totals and not differences: currency 1, the diamonds, is set to 700
  // from the 1000 of SetUp.
  harness_.replyBody(HallBuyHeadUI::kRequest, R"({"status":{"flag":0,"coin":{"1":700}},"data":{}})");
  // Holding the answer keeps the purchase pending long enough to look at the button and tap it
  // again.
  harness_.game().holdAnswers(HallBuyHeadUI::kRequest, std::chrono::milliseconds(5000));
  ASSERT_TRUE(tapEntry(heads, 1));
  auto* dialog = harness_.top<HallBuyHeadUI>();
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(testsupport::tap(dialog->getBuyButton()));
  harness_.frame();
  EXPECT_TRUE(dialog->isPurchasePending());
  EXPECT_FALSE(dialog->getBuyButton()->isEnabled());
  // The result is left unchecked because the button is disabled; what counts is the number of
  // requests below.
  testsupport::tap(dialog->getBuyButton());
  ASSERT_TRUE(harness_.pump([&] { return harness_.callsOf(HallBuyHeadUI::kRequest).size() == 1; }));
  harness_.http().releaseHeld();
  settle();
  EXPECT_EQ(bodiesOf(harness_, HallBuyHeadUI::kRequest), (std::vector<std::string>{R"({"PTO":102})"}));
  EXPECT_EQ(harness_.top<ChangeHeadUI>(), window);
  EXPECT_EQ(PlayerInfo::instance(true)->getDiamond(), 700);
  EXPECT_EQ(testsupport::toastTexts().back(),
            "N:" + LanguageManager::instance(true)->getLanguage("HallBuyHeadUI_buySuccess"));
  // Only head 102 becomes owned. It loses its lock but is not selected by the purchase, so the
  // player still has to tap it to wear it.
  EXPECT_EQ(ownedOf(heads), Entries{102});
  EXPECT_FALSE(heads->cellAt(1)->isLocked());
  EXPECT_FALSE(heads->cellAt(1)->getSelectedFrame()->isVisible());
  EXPECT_EQ(ownedOf(window->getPage(0)), Entries{});
  // The frames page keeps its selection, and the frame selected there stays unowned.
  EXPECT_EQ(frames->getSelectedIndex(), 1);
  EXPECT_EQ(ownedOf(frames), Entries{});
}

TEST_F(ChangeHeadUITest, ARefusedActivationKeepsTheDialogAndFreesItsButton) {
  ChangeHeadUI* window = openFromCard(R"({"Photo":[],"Frame":[]})");
  ASSERT_NE(window, nullptr);
  ChangeHeadChildUI* frames = showTab(window, 2);
  // A flag other than 0 refuses the request, and its content becomes the text of the error toast,
  // with the "E:" that marks errors where successes have "N:".
  harness_.replyBody(ActivateHeadFrameUI::kRequest, R"({"status":{"flag":2,"content":"owned already"}})");
  struct Row {
    const char* name;
    int index;
    int32_t coin;
    int32_t price;
  };
  // The frame without a price shows currency 0 and amount 0 but keeps its button, unlike the head
  // dialog, which hides the button for a head that is not on sale.
  const Row rows[] = {{"priced frame", 1, 1, 200}, {"frame with no price", 2, 0, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ASSERT_TRUE(tapEntry(frames, row.index));
    auto* dialog = harness_.top<ActivateHeadFrameUI>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getCoinLabel()->getCurrencyId(), row.coin);
    EXPECT_EQ(dialog->getCoinLabel()->getAmount(), row.price);
    EXPECT_TRUE(dialog->getBuyButton()->isVisible());
    const size_t before = harness_.callsOf(ActivateHeadFrameUI::kRequest).size();
    ASSERT_TRUE(testsupport::tap(dialog->getBuyButton()));
    settle();
    ASSERT_EQ(harness_.callsOf(ActivateHeadFrameUI::kRequest).size(), before + 1);
    // After a refusal the same dialog is still on top with its button enabled, so the player can
    // try again, and no frame is marked owned.
    EXPECT_EQ(harness_.top<ActivateHeadFrameUI>(), dialog);
    EXPECT_TRUE(dialog->getBuyButton()->isEnabled());
    EXPECT_EQ(testsupport::toastTexts().back(), "E:owned already");
    EXPECT_EQ(ownedOf(frames), Entries{});
    // The refusal left the dialog open, so it is closed by hand before the next row.
    dialog->popSelfFromViewStack();
    settle();
  }
}

TEST_F(ChangeHeadUITest, AMissingCatalogueRowGivesAnEmptyPage) {
  setCatalogue(nullptr, kFrames);
  // Capturing starts before the window opens, since the missing row is reported while the page is
  // being filled.
  testsupport::LogCapture log;
  ChangeHeadUI* window = openFromCard(R"({"Photo":[1],"Frame":[1]})");
  ASSERT_NE(window, nullptr);
  ChangeHeadChildUI* heads = window->getPage(0);
  ASSERT_NE(heads, nullptr);
  EXPECT_TRUE(heads->getEntries().empty());
  EXPECT_FALSE(heads->getChangeButton()->isVisible());
  EXPECT_TRUE(log.contains("\"PlayerPhoto\""));
  ChangeHeadChildUI* frames = showTab(window, 2);
  // The frames have a row of their own, so losing the heads leaves them complete.
  EXPECT_EQ(idsOf(frames->getEntries()), (Entries{1, 2, 3}));
}

TEST_F(ChangeHeadUITest, WhatTheServerSoldIsOwnedOnTheNextOpening) {
  // The server starts with head 1 and frame 1 sold, asks 300 of currency 1 for head 102 and holds
  // 1000 diamonds for the player.
  testsupport::profile::Holdings holdings;
  holdings.heads = {1};
  holdings.frames = {1};
  holdings.headPrices = {{102, {1, 300}}};
  holdings.diamonds = 1000;
  testsupport::profile::answerHeads(harness_.game(), holdings);
  // The "{}" given here does not decide the lists: the answers built from the holdings do, as the
  // owned heads 1 and 102 of the second opening show.
  ChangeHeadUI* window = openFromCard("{}");
  ASSERT_NE(window, nullptr);
  ChangeHeadChildUI* heads = showTab(window, 1);
  ASSERT_TRUE(tapEntry(heads, 1));
  ASSERT_NE(harness_.top<HallBuyHeadUI>(), nullptr);
  ASSERT_TRUE(testsupport::tap(harness_.top<HallBuyHeadUI>()->getBuyButton()));
  settle();
  // 1000 diamonds less the price of 300.
  EXPECT_EQ(PlayerInfo::instance(true)->getDiamond(), 700);
  // Wearing it now goes through; the window opened again lists it owned.
  ASSERT_TRUE(tapEntry(heads, 1));
  ASSERT_TRUE(pressChange(heads));
  EXPECT_EQ(PlayerInfo::instance(true)->getHead(), 102);
  // Everything is closed so that the second window has to ask the server for its lists again and
  // cannot rely on marks kept by the first.
  PopUpViewManager::instance(true)->removeAllViews();
  harness_.frame();
  ChangeHeadUI* again = openFromCard("{}");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->getOwnedHeads(), (Entries{1, 102}));
  // The second page lists 101 and 102, of which only the bought one is owned; head 1 belongs to
  // the first page.
  EXPECT_EQ(ownedOf(showTab(again, 1)), (Entries{102}));
}

}  // namespace
