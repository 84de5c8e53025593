// The backpack window and its materials page against the loopback game
// server: the tab the window opens on and its deep links, the materials
// asked for page by page until a page comes back short, the sale from the
// detail panel through the sell dialog, and the sell and buy dialog's count.
#include <gtest/gtest.h>

#include <algorithm>

#include <chrono>
#include <string>
#include <vector>

#include "Common/component/CollectionViewCommonItem.h"
#include "Common/component/ControlButtonBase.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/widgets/EditBox.h"
#include "foundation/CFGItem.h"
#include "foundation/ItemInfo.h"
#include "foundation/LanguageManager.h"
#include "info/BackpackInfo.h"
#include "info/PlayerInfo.h"
#include "support/ScreenHarness.h"
#include "support/ToastProbe.h"
#include "ui/Panels/hallUI/HallBackPackUI/BattleLuckDrawUI.h"
#include "ui/Panels/hallUI/HallBackPackUI/HallBackPackUI.h"
#include "ui/Panels/hallUI/HallBackPackUI/MyMaterialUI.h"
#include "ui/Panels/hallUI/HallBackPackUI/SellItemUI.h"

namespace {

std::string lang(const char* key) { return LanguageManager::instance(true)->getLanguage(key); }

// "10601"'s "data" with the materials {id, count}.
std::string page(const std::vector<std::pair<int, int>>& materials) {
  // page({{40001, 3}}) gives {"L":[{"ID":40001,"N":3}]}, and an empty list gives {"L":[]}. Counts
  // are written as they are, including zero and negative ones, which some tests need.
  std::string text = R"({"L":[)";
  for (size_t i = 0; i < materials.size(); ++i) {
    if (i > 0) text += ",";
    text += R"({"ID":)" + std::to_string(materials[i].first) + R"(,"N":)" + std::to_string(materials[i].second) + "}";
  }
  return text + "]}";
}
// Wraps data in a successful status for replyBodies, which takes complete bodies.
std::string envelope(const std::string& data) { return R"({"status":{"flag":0},"data":)" + data + "}"; }

// Counts the dispatches of a custom event while it lives.
class EventCount {
 public:
  // The listener captures this, so the object has to outlive its registration; the destructor
  // removes the listener for that reason. Dispatches made before the construction are not counted,
  // so a test creates the counter ahead of the tap it watches.
  explicit EventCount(const std::string& name) {
    listener_ = dispatcher()->addCustomEventListener(name, [this](engine::CustomEvent* event) {
      ++count_;
      // The record is copied during the dispatch, so last() does not depend on the sender's data
      // afterwards. An event without user data is counted and leaves last() as it was.
      if (event && event->getUserData()) last_ = *static_cast<const SellItemUI::SoldItemRecord*>(event->getUserData());
    });
  }
  ~EventCount() { dispatcher()->removeEventListener(listener_); }
  int count() const { return count_; }
  const SellItemUI::SoldItemRecord& last() const { return last_; }

 private:
  static engine::EventDispatcher* dispatcher() { return engine::Director::getInstance()->getEventDispatcher(); }
  engine::EventListenerCustom* listener_ = nullptr;
  int count_ = 0;
  SellItemUI::SoldItemRecord last_;
};

// The item table is global and some tests add rows to it or change prices. SetUp keeps a copy and
// TearDown puts it back, so tests do not see one another's rows.
class HallBackPackUITest : public ::testing::Test {
 protected:
  void SetUp() override {
    Singleton<BackpackInfo>::singletonClearFunc();
    LanguageManager::instance(true)->initLanguage(LanguageManager::kChineseLanguage);
    // The table is loaded before it is copied, because savedItems_ serves both as the state to
    // restore and as the source of the template row in addMaterialRows.
    CFGItem::load(false);
    savedItems_ = CFGItem::array;
    scene_ = harness_.openScreenScene();
    harness_.reply("20101", "{}");
  }
  void TearDown() override {
    CFGItem::array = savedItems_;
    Singleton<BackpackInfo>::singletonClearFunc();
  }

  // Replies the window needs must be queued before this call, since it already settles the
  // requests made on opening. Returns null when the window cannot be shown.
  HallBackPackUI* openWindow() {
    HallBackPackUI* window = HallBackPackUI::showUI();
    if (!window) return nullptr;
    window->pushSelfToViewStack();
    settle();
    return window;
  }
  // Two rounds are needed because an answer or the half second of running time can start further
  // requests, such as the next page of materials. The last short step lets the views take in what
  // the second round brought.
  void settle() {
    EXPECT_TRUE(harness_.settleHttp());
    harness_.step(0.5);
    EXPECT_TRUE(harness_.settleHttp());
    harness_.step(0.1);
  }
  // Null as long as the materials tab has no page of this type, which the first test uses to show
  // that the page is not built in advance.
  MyMaterialUI* materials(HallBackPackUI* window) const {
    return dynamic_cast<MyMaterialUI*>(window->getTabView()->getPage(HallBackPackUI::kMaterialTab));
  }
  // The params stay in the order in which the calls were recorded, so a test can compare the
  // paging sequence as a whole.
  std::vector<std::string> pagesAsked() const {
    std::vector<std::string> params;
    for (const auto& call : harness_.callsOf(MyMaterialUI::kListRequest)) params.push_back(call.param);
    return params;
  }
  // Rows of kind 2 (material tab 1) with ids from 50001, each sold for 7 gold.
  void addMaterialRows(int count) {
    // Each row copies the last saved item, so fields not set here hold real values. With
    // sellCrystal at 0, gold is the one price left, and a test that also zeroes sellGold gets an
    // item without a price. The ids start at 50001 on each call, so a second call in one test
    // would repeat them.
    for (int i = 0; i < count; ++i) {
      CFGItem row = savedItems_.back();
      row.id = 50001 + i;
      row.kind = 2;
      row.sellCrystal = 0;
      row.sellGold = 7;
      CFGItem::array.push_back(row);
    }
  }
  // The backpack window opened and its materials tab tapped, the page asked
  // for settled; null when the window, the tab or the page is missing.
  MyMaterialUI* openMaterials() {
    // Goes through a real tap on the tab button, where other tests use the deep link
    // selectMenuWithTabs.
    HallBackPackUI* window = openWindow();
    if (!window || !window->getTabButton(HallBackPackUI::kMaterialTab)) return nullptr;
    if (!testsupport::tap(window->getTabButton(HallBackPackUI::kMaterialTab)->getControlButton())) return nullptr;
    settle();
    return materials(window);
  }
  // Sells one of the selected material: the detail panel's sell button, then the dialog's.
  void sellOne() {
    // Despite its name, buy_btn is the detail panel's button that opens the sell dialog. The
    // settle between the taps is needed because m_sellBtn belongs to that dialog. The taps are not
    // checked here; callers look at the requests sent.
    testsupport::tap(harness_.find("buy_btn"));
    settle();
    testsupport::tap(harness_.find("m_sellBtn"));
    settle();
  }
  std::string labelOf(const std::string& member) const {
    auto* label = harness_.find<engine::Label>(member);
    return label ? label->getString() : "<none>";
  }

  testsupport::ScreenHarness harness_;
  engine::Scene* scene_ = nullptr;
  std::vector<CFGItem> savedItems_;
};

TEST_F(HallBackPackUITest, TheWindowOpensOnTheLuckDrawsAndDeepLinksPickTheirTabs) {
  harness_.reply(MyMaterialUI::kListRequest, page({{40001, 3}}));
  HallBackPackUI* window = openWindow();
  ASSERT_NE(window, nullptr);
  TabView* tabs = window->getTabView();
  EXPECT_EQ(tabs->getCurrTabSeleteId(), HallBackPackUI::kLuckDrawTab);
  EXPECT_NE(dynamic_cast<BattleLuckDrawUI*>(tabs->getPage(HallBackPackUI::kLuckDrawTab)), nullptr);
  EXPECT_EQ(materials(window), nullptr) << "the materials page waits for its tab";

  // The first number is the window's tab and the second the tab inside the materials page.
  window->selectMenuWithTabs({HallBackPackUI::kMaterialTab, 2}, nullptr);
  settle();
  MyMaterialUI* page = materials(window);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->getCurrentTab(), 2);
  // The page opens on its first tab and then switches: both lists are asked
  // for at once, and the server may take them in either order.
  const std::vector<std::string> asked = pagesAsked();
  // Tab 2 asks for kind 3, just as tab 1 asks for kind 2. The request is searched for anywhere in
  // the list because its position is not fixed.
  EXPECT_NE(std::find(asked.begin(), asked.end(), R"({"IT":3,"PG":1,"PC":20})"), asked.end());

  // An id the window lacks falls back to the first tab; one id only switches.
  window->selectMenuWithTabs({7}, nullptr);
  EXPECT_EQ(tabs->getCurrTabSeleteId(), HallBackPackUI::kLuckDrawTab);
  window->selectMenuWithTabs({HallBackPackUI::kMaterialTab}, nullptr);
  settle();
  EXPECT_EQ(tabs->getCurrTabSeleteId(), HallBackPackUI::kMaterialTab);
  // Coming back with one id leaves the page's inner tab at 2, where the earlier deep link put it.
  EXPECT_EQ(page->getCurrentTab(), 2) << "the page keeps its own tab";
}

TEST_F(HallBackPackUITest, FullPagesAreFollowedUntilAShortOneAndAllMaterialsShow) {
  addMaterialRows(45);
  std::vector<std::pair<int, int>> first, second, third;
  // Splits the 45 materials into pages of 20, 20 and 5. The counts run from 1 to 45, so each
  // material can be told by its count: the first has 1, and 50045 has 45.
  for (int i = 0; i < 45; ++i) (i < 20 ? first : i < 40 ? second : third).push_back({50001 + i, i + 1});
  // The bodies are answered in this order, one per request, so the sequence holds only if each
  // page is asked for after the one before it.
  harness_.replyBodies(MyMaterialUI::kListRequest,
                       {envelope(page(first)), envelope(page(second)), envelope(page(third))});
  HallBackPackUI* window = openWindow();
  ASSERT_NE(window, nullptr);
  window->selectMenuWithTabs({HallBackPackUI::kMaterialTab}, nullptr);
  settle();
  // The page size is 20. Two full pages each lead to another request, and the third, with five
  // entries, ends the paging, so no page 4 is asked for.
  EXPECT_EQ(pagesAsked(), (std::vector<std::string>{R"({"IT":2,"PG":1,"PC":20})", R"({"IT":2,"PG":2,"PC":20})",
                                                    R"({"IT":2,"PG":3,"PC":20})"}));
  MyMaterialUI* page = materials(window);
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(page->getGridList().size(), 45u);
  EXPECT_EQ(page->getGridList().back().id, 50045);
  EXPECT_EQ(page->getGridList().back().count, 45);
  EXPECT_EQ(labelOf("have_num_label"), "1") << "the first material is selected";
}

TEST_F(HallBackPackUITest, ASaleKeepsThePartlySoldMaterialAndSelectsTheFirstOnceOneIsGone) {
  // 40001 sells for 20 gold, 40002 for 40; a first page of two needs no second.
  harness_.reply(MyMaterialUI::kListRequest, page({{40001, 3}, {40002, 2}}));
  harness_.reply(SellItemUI::kSellRequest, "{}");
  HallBackPackUI* window = openWindow();
  ASSERT_NE(window, nullptr);
  window->selectMenuWithTabs({HallBackPackUI::kMaterialTab}, nullptr);
  settle();
  MyMaterialUI* page = materials(window);
  ASSERT_NE(page, nullptr);
  // Two entries are fewer than the 20 asked for, so the first page is already the last.
  ASSERT_EQ(pagesAsked().size(), 1u);
  ASSERT_EQ(page->getGridList().size(), 2u);

  // The second material, one of two sold.
  auto* second = dynamic_cast<CollectionViewCommonItem*>(page->getCollectionView()->itemAtIndex(1));
  ASSERT_NE(second, nullptr);
  testsupport::tap(second);
  EXPECT_EQ(page->getSelectedIndex(), 1);
  EventCount sold(SellItemUI::kSoldEvent);
  testsupport::tap(harness_.find("buy_btn"));
  settle();
  ASSERT_NE(harness_.top<SellItemUI>(), nullptr);
  testsupport::tap(harness_.find("m_sellBtn"));
  settle();
  ASSERT_EQ(harness_.callsOf(SellItemUI::kSellRequest).size(), 1u);
  // The dialog opens with a count of one, so confirming at once sells one of the two.
  EXPECT_EQ(harness_.callsOf(SellItemUI::kSellRequest)[0].param, R"({"IID":40002,"SN":1})");
  ASSERT_EQ(sold.count(), 1);
  EXPECT_EQ(sold.last().item.id, 40002);
  EXPECT_EQ(sold.last().count, 1);
  EXPECT_EQ(harness_.top<SellItemUI>(), nullptr) << "the dialog closed";
  EXPECT_EQ(page->getSelectedIndex(), 1) << "the material stays selected";
  // The sold amount is taken off the shown count: 2 - 1 = 1, and the detail label follows.
  EXPECT_EQ(page->getGridList()[1].count, 1);
  EXPECT_EQ(labelOf("have_num_label"), "1");
  const std::string name = getItemInfoByType(ItemTypeItem, 40002, false, false).name;
  // One piece at 40 gold makes the total 40, followed by the coin's name in the current language.
  const std::string total = "40" + LanguageManager::instance(true)->getCoinLanguageByCoinType(CoinTypeGold);
  EXPECT_EQ(testsupport::toastTexts(),
            std::vector<std::string>{"N:" + LanguageManager::instance(true)->getLanguage(
                                                "sellitemsuccess", std::vector<std::string>{"1", name, total})});

  // The last one sold: the material leaves and the first is selected.
  testsupport::tap(harness_.find("buy_btn"));
  settle();
  testsupport::tap(harness_.find("m_sellBtn"));
  settle();
  // The last piece of 40002 is gone, so only 40001 with its count of 3 is left and the selection
  // falls back to index 0.
  ASSERT_EQ(page->getGridList().size(), 1u);
  EXPECT_EQ(page->getSelectedIndex(), 0);
  EXPECT_EQ(labelOf("have_num_label"), "3");
}

// A count of zero in the reply is kept by the backpack but shows no cell: the
// material kept selected after a sale is found among the cells shown.
TEST_F(HallBackPackUITest, ASaleKeepsItsMaterialSelectedPastAMaterialOfCountZero) {
  addMaterialRows(1);
  harness_.reply(MyMaterialUI::kListRequest, page({{40001, 0}, {40002, 3}, {50001, 5}}));
  harness_.reply(SellItemUI::kSellRequest, "{}");
  MyMaterialUI* page = openMaterials();
  ASSERT_NE(page, nullptr);
  // The backpack holds 40001, 40002 and 50001, but the grid starts at 40002, so the same material
  // has index 1 in one list and 0 in the other. Using the backpack's index on the grid would
  // select 50001.
  ASSERT_EQ(page->getGridList().size(), 2u);
  ASSERT_EQ(page->getGridList()[0].id, 40002);
  EXPECT_EQ(page->getSelectedIndex(), 0);
  EXPECT_EQ(labelOf("have_num_label"), "3");

  sellOne();
  ASSERT_EQ(harness_.callsOf(SellItemUI::kSellRequest).size(), 1u);
  EXPECT_EQ(harness_.callsOf(SellItemUI::kSellRequest)[0].param, R"({"IID":40002,"SN":1})");
  ASSERT_EQ(page->getGridList().size(), 2u);
  EXPECT_EQ(page->getSelectedIndex(), 0) << "the sold material stays selected";
  // 3 - 1 = 2. A label of 5 would mean that the selection had slipped to 50001.
  EXPECT_EQ(labelOf("have_num_label"), "2");

  // The next sale sells the material shown as selected.
  sellOne();
  // The item id in the request is the real proof: the dialog sells what the page holds as
  // selected, not only what it highlights.
  ASSERT_EQ(harness_.callsOf(SellItemUI::kSellRequest).size(), 2u);
  EXPECT_EQ(harness_.callsOf(SellItemUI::kSellRequest)[1].param, R"({"IID":40002,"SN":1})");
}

TEST_F(HallBackPackUITest, AMaterialWithoutASellPriceShowsNoSellButton) {
  addMaterialRows(1);
  // The added row is the last in the table and already has no crystal price, so clearing the gold
  // price leaves it with none. This has to happen before the window opens and reads the item.
  CFGItem::array.back().sellGold = 0;
  harness_.reply(MyMaterialUI::kListRequest, page({{50001, 4}}));
  HallBackPackUI* window = openWindow();
  ASSERT_NE(window, nullptr);
  window->selectMenuWithTabs({HallBackPackUI::kMaterialTab}, nullptr);
  settle();
  ASSERT_NE(materials(window), nullptr);
  EXPECT_EQ(labelOf("have_num_label"), "4");
  EXPECT_FALSE(testsupport::isShown(harness_.find("buy_btn")));
  EXPECT_FALSE(testsupport::isShown(harness_.find("m_coinLabel")));
}

TEST_F(HallBackPackUITest, AnEmptyKindShowsTheEmptyTipAndCountsOfZeroAreLeftOut) {
  // Both entries come from the server but neither has a positive count, so the grid is empty and
  // the tip takes the place of the details.
  harness_.reply(MyMaterialUI::kListRequest, page({{40001, 0}, {40002, -2}}));
  HallBackPackUI* window = openWindow();
  ASSERT_NE(window, nullptr);
  window->selectMenuWithTabs({HallBackPackUI::kMaterialTab}, nullptr);
  settle();
  ASSERT_NE(materials(window), nullptr);
  EXPECT_TRUE(materials(window)->getGridList().empty());
  EXPECT_TRUE(testsupport::isShown(harness_.find("m_listNullTip")));
  EXPECT_FALSE(testsupport::isShown(harness_.find("detail_node")));
}

// --- The sell and buy dialog's count ---

struct CountCase {
  const char* name;
  // 1 in the rows that sell and 2 in those that buy.
  int mode;
  int owned;
  int start;  // the item's count (the buy mode's starting count)
  // A step "edit:<text>" is understood as well: it replaces the text without the return key, so
  // the box is still being edited when the result is checked.
  std::vector<std::string> steps;  // "+", "-", or "type:<text>" (typed and returned)
  const char* shown;  // the edit box afterwards
  int count;
  bool enabled;
  const char* toast;  // the error tip's key, "" for none
};

// Combines the window's fixture with the table rows, so each row runs as its own test with a new
// SetUp and dialog.
class SellCounts : public HallBackPackUITest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(SellCounts, FollowTheButtonsAndTheTypedText) {
  const CountCase& row = GetParam();
  ItemData item;
  item.kind = ItemTypeItem;
  item.id = 40001;
  // In sell mode this value has no say in the starting count: the row with 9 here still starts at
  // 1.
  item.count = row.start;
  SellItemUI* dialog = SellItemUI::showUI(item, row.owned, row.mode);
  ASSERT_NE(dialog, nullptr);
  dialog->pushSelfToViewStack();
  settle();
  // The edit box is not looked up by a member name but found by its type among the children of the
  // number node.
  engine::EditBox* box = nullptr;
  for (engine::Node* child : harness_.find("m_pNumNode")->getChildren()) {
    if (auto* edit = dynamic_cast<engine::EditBox*>(child)) box = edit;
  }
  for (const std::string& step : row.steps) {
    if (step == "+") {
      testsupport::tap(harness_.find("m_pAddBtn"));
    } else if (step == "-") {
      testsupport::tap(harness_.find("m_pReductionBtn"));
    } else if (step.rfind("edit:", 0) == 0) {
      // Typed without the return key: the text as it changes.
      ASSERT_NE(box, nullptr);
      testsupport::tap(box);
      ASSERT_EQ(engine::EditBox::getEditingBox(), box);
      while (!box->getText().empty()) box->deleteBackward();
      // Both prefixes, "edit:" and "type:", are five characters long, hence substr(5). With
      // nothing after the prefix the text is only cleared.
      if (step.size() > 5) box->insertText(step.substr(5));
    } else {
      ASSERT_NE(box, nullptr);
      testsupport::typeInto(box, step.substr(5));
    }
    harness_.step(0.05);
  }
  // Checked again after the loop because rows without steps never reach the checks inside it.
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->getText(), row.shown);
  // The text and the count are compared separately because they can differ: an empty box shows ""
  // while the count is 0 and the confirm button is off.
  EXPECT_EQ(dialog->getCount(), row.count);
  EXPECT_EQ(harness_.find<ControlButtonBase>("m_sellBtn")->isEnabled(), row.enabled);
  const std::vector<std::string> toasts = testsupport::toastTexts();
  if (std::string(row.toast).empty()) {
    EXPECT_TRUE(toasts.empty());
  } else {
    // Exactly one toast is expected. In sellPlusStopsAtOwned four taps lead from 1 to 5, and only
    // the fifth runs into the limit and reports it.
    EXPECT_EQ(toasts, std::vector<std::string>{"E:" + lang(row.toast)});
  }
}

// Selling is limited by the amount owned and by 32767, so typing 40000 with 40000 owned gives
// 32767. Buying is limited to 100: a start of 98 and three taps gives 99, 100, 100, and the plus
// button reports nothing there, while typing 150 does. Starting counts outside the range are moved
// into it silently, 70000 to 100 and -3 to 1. An empty box counts as 0 while it is edited and as 1
// once the editing has ended.
INSTANTIATE_TEST_SUITE_P(
    Dialog, SellCounts,
    ::testing::Values(
        CountCase{"sellStartsAtOne", 1, 5, 9, {}, "1", 1, true, ""},
        CountCase{"sellPlusStopsAtOwned", 1, 5, 0, {"+", "+", "+", "+", "+"}, "5", 5, true, "hallBackPack_sellErrorTip1"},
        CountCase{"sellTypedAboveOwned", 1, 5, 0, {"type:9"}, "5", 5, true, "hallBackPack_sellErrorTip1"},
        CountCase{"minusNeverBelowOne", 1, 5, 0, {"-", "-"}, "1", 1, true, ""},
        CountCase{"ownedAbove16BitsStaysALimit", 1, 40000, 0, {"type:40000"}, "32767", 32767, true,
                  "hallBackPack_sellErrorTip1"},
        CountCase{"buyStartsAtTheShortfall", 2, 1, 98, {"+", "+", "+"}, "100", 100, true, ""},
        // The shortfall starts the count within the dialog's own limits.
        CountCase{"buyShortfallAboveTheLimitStartsAt100", 2, 0, 150, {}, "100", 100, true, ""},
        CountCase{"buyShortfallAbove16BitsStartsAt100", 2, 0, 70000, {}, "100", 100, true, ""},
        CountCase{"buyShortfallOfNoneStartsAtOne", 2, 5, 0, {}, "1", 1, true, ""},
        CountCase{"buyNegativeShortfallStartsAtOne", 2, 5, -3, {}, "1", 1, true, ""},
        CountCase{"buyTypedAboveTheLimit", 2, 0, 1, {"type:150"}, "100", 100, true, "hallBackPack_sellErrorTip2"},
        CountCase{"pointsAreDropped", 2, 0, 1, {"edit:1.5"}, "15", 15, true, ""},
        CountCase{"emptyWhileTypingIsZero", 2, 0, 3, {"edit:"}, "", 0, false, ""},
        CountCase{"endedEmptyIsOne", 1, 5, 0, {"type:"}, "1", 1, true, ""}),
    [](const ::testing::TestParamInfo<CountCase>& info) { return std::string(info.param.name); });

TEST_F(HallBackPackUITest, ASecondConfirmWhileTheRequestIsOnItsWaySendsNothing) {
  ItemData item;
  item.kind = ItemTypeItem;
  item.id = 40001;
  item.count = 2;
  harness_.reply(SellItemUI::kBuyRequest, "{}");
  // Keeps the answer back for up to 20 seconds, so the second tap surely falls into the time when
  // the first request is still open.
  harness_.game().holdAnswers(SellItemUI::kBuyRequest, std::chrono::milliseconds(20000));
  // All three currencies are filled so that a lack of funds does not stop the purchase before its
  // request is sent.
  PlayerInfo::instance(true)->setDiamond(1000);
  PlayerInfo::instance(true)->setCrystal(1000);
  PlayerInfo::instance(true)->setGold(100000);
  SellItemUI* dialog = SellItemUI::showUI(item, 0, SellItemUI::kBuyMode);
  ASSERT_NE(dialog, nullptr);
  dialog->pushSelfToViewStack();
  settle();
  EventCount assemble(SellItemUI::kAssembleEvent);
  EventCount modified(SellItemUI::kModifiedEvent);
  testsupport::tap(harness_.find("m_sellBtn"));
  // Waits until the server has recorded the request, not until it is answered; settling here would
  // wait for the held answer.
  ASSERT_TRUE(harness_.pump([this] { return harness_.callsOf(SellItemUI::kBuyRequest).size() == 1; }));
  testsupport::tap(harness_.find("m_sellBtn"));
  harness_.step(0.2);
  // The answer has to be released before settle(), which waits for open requests to finish.
  harness_.http().releaseHeld();
  settle();
  ASSERT_EQ(harness_.callsOf(SellItemUI::kBuyRequest).size(), 1u);
  EXPECT_EQ(harness_.callsOf(SellItemUI::kBuyRequest)[0].param, R"({"IID":40001,"N":2})");
  // The purchase announces itself once through each event, so the ignored tap also caused no
  // second notification.
  EXPECT_EQ(assemble.count(), 1);
  EXPECT_EQ(modified.count(), 1);
  EXPECT_EQ(harness_.top<SellItemUI>(), nullptr) << "the dialog closed";
}

TEST_F(HallBackPackUITest, ARefusedSaleFreesTheConfirmButtonAgain) {
  ItemData item;
  item.kind = ItemTypeItem;
  item.id = 40001;
  // The same refusal answers both attempts, so the second request shows only that the button works
  // again.
  harness_.replyBody(SellItemUI::kSellRequest, R"({"status":{"flag":2,"msg":"no"}})");
  SellItemUI* dialog = SellItemUI::showUI(item, 3, SellItemUI::kSellMode);
  ASSERT_NE(dialog, nullptr);
  dialog->pushSelfToViewStack();
  settle();
  EventCount sold(SellItemUI::kSoldEvent);
  testsupport::tap(harness_.find("m_sellBtn"));
  settle();
  // The pending mark must be cleared on failure as well; if it stayed, the next tap would be
  // swallowed and the count below would remain at one.
  EXPECT_FALSE(dialog->isRequestPending());
  testsupport::tap(harness_.find("m_sellBtn"));
  settle();
  EXPECT_EQ(harness_.callsOf(SellItemUI::kSellRequest).size(), 2u);
  EXPECT_EQ(sold.count(), 0);
  // Compared with the original pointer, so a dialog closed and opened anew would not pass.
  EXPECT_EQ(harness_.top<SellItemUI>(), dialog) << "the dialog stays open";
}

}  // namespace
