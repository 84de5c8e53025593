// The friend list and its rows: one entry per player id, the changes the
// friends page makes, what a row shows by the entry's type, the next-page
// signal when the last row comes into view, and which part of a row a touch
// ended on, by injected touches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/component/EfRichText.h"
#include "Common/component/EffectsLayer.h"
#include "Common/component/PlayerHeadUI.h"
#include "engine/label/Label.h"
#include "engine/touch/TouchDispatcher.h"
#include "engine/widgets/TableViewCell.h"
#include "foundation/LanguageManager.h"
#include "foundation/TimeUtils.h"
#include "support/ScreenHarness.h"
#include "ui/Panels/hallUI/HallSocialContactUI/SocialFriendList.h"

namespace {

using Entry = SocialFriendList::Entry;

// Reads the text in the language SetUp loaded, so an expected string follows the language table
// instead of being typed into the test.
std::string lang(const char* key) { return LanguageManager::instance(true)->getLanguage(key); }

// Fills the fields the tests compare and leaves the others at their defaults. A row made from it
// with type 4 shows as online and without an alliance, because neither offlineTime nor
// allianceName is set.
Entry entry(const std::string& pid, int32_t type, const std::string& nickname = "nick") {
  Entry made;
  made.type = type;
  made.playerId = pid;
  made.serverId = 3;
  made.nickname = nickname;
  made.intimacy = 10;
  made.rankLevel = 1200;
  return made;
}

// Holds a list in the screen scene and records what its two callbacks report, so a test compares
// whole sequences of calls. A test that adds entries needs refreshList() and a frame before it
// looks for rows.
class SocialFriendListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene_ = ui_.openScreenScene();
    LanguageManager::instance(true)->initLanguage(LanguageManager::kChineseLanguage);
    // An empty text here would let the later comparisons pass on two empty strings.
    ASSERT_FALSE(lang("BattleUnionOnline").empty());
    list_ = SocialFriendList::create();
    list_->initTableView(kView, engine::ScrollView::Direction::Vertical, engine::TableView::VerticalFillOrder::TopDown,
                         nullptr);
    // 600 / 150 gives four rows in view; a test that needs more of them at once has to enlarge the
    // view itself.
    list_->setNumOfCellsToShow(kView.height / 150.0f);
    list_->setDefaultCellSize(engine::Size(kView.width, 150.0f));
    list_->setCellExistCallBack([this](int count) { exists_.push_back(count); });
    // Each touch is kept as "player id:part", for example "app:2", so one vector shows the row,
    // the part and the order.
    list_->setCellTouchedCallBack([this](engine::TableView*, engine::TableViewCell*, int part, const std::string& pid) {
      touches_.push_back(pid + ":" + std::to_string(part));
    });
    scene_->getUILayer()->addChild(list_);
    ui_.frame();
  }
  // The row that shows the entry at the index.
  SocialFriendCell* row(int index) const {
    // A row does not know its index; the table cell that holds it does. Rows whose parent is no
    // table cell are passed over, and an index without a row gives nullptr, so callers check the
    // result before they use it.
    for (const auto& made : list_->getRows()) {
      const auto* holder = dynamic_cast<const engine::TableViewCell*>(made->getParent());
      if (holder && holder->getIdx() == index) return made.get();
    }
    return nullptr;
  }
  // Down and up at the same point, with no move between, make a tap. No frame follows, so the list
  // has to report the touch before touchEnded returns.
  static void touchAt(const engine::Vec2& point) {
    engine::TouchDispatcher::getInstance().touchBegan(7, point);
    engine::TouchDispatcher::getInstance().touchEnded(7, point);
  }

  static constexpr engine::Size kView{880.0f, 600.0f};
  testsupport::ScreenHarness ui_;
  testsupport::ScreenScene* scene_ = nullptr;
  SocialFriendList* list_ = nullptr;
  // The counts passed by the last-row signal, oldest first. A test clears it between its parts to
  // see only the newer signals.
  std::vector<int> exists_;
  std::vector<std::string> touches_;
};

// Goes through the data calls without drawing a row: adding, updating, removing, then showing and
// hiding.
TEST_F(SocialFriendListTest, EntriesAreKeptOncePerPlayerAndChangedOnlyWhereTheValuesSaySo) {
  list_->addCellDatas(entry("A", 4, "first"));
  list_->addCellDatas(entry("B", 1));
  list_->addCellDatas(entry("A", 2, "second"));
  ASSERT_EQ(list_->getDataCount(), 2);
  EXPECT_EQ(list_->getCellInfoByIdx(0)->nickname, "first") << "the first of a player id wins";
  EXPECT_EQ(list_->getCellInfoByIdx(0)->type, 4);
  // With two entries the index 2 is the first one past the end and gives no value.
  EXPECT_FALSE(list_->getCellInfoByIdx(2).has_value());
  EXPECT_TRUE(list_->checkHasItem("B"));
  EXPECT_FALSE(list_->checkHasItem("b"));

  // The arguments after the id are type, intimacy, operation id, item id and item count. Type 5 is
  // not taken over, so the entry stays a friend, and -1 keeps the intimacy of 10.
  list_->updateItemByPid("A", 5, -1, 0, 0, 0);
  Entry kept = *list_->getCellInfoByIdx(0);
  EXPECT_EQ(kept.type, 4);
  EXPECT_EQ(kept.intimacy, 10);
  // Type 3 is taken over together with the operation id, the item and its count.
  list_->updateItemByPid("A", 3, -1, 12, 40001, 1);
  kept = *list_->getCellInfoByIdx(0);
  EXPECT_EQ(kept.type, 3);
  EXPECT_EQ(kept.intimacy, 10);
  EXPECT_EQ(kept.operationId, 12);
  EXPECT_EQ(kept.itemId, 40001);
  EXPECT_EQ(kept.itemCount, 1);
  // The operation id -3 is below zero and leaves the 12 of the call before.
  list_->updateItemByPid("A", 4, 0, -3, 0, 0);
  kept = *list_->getCellInfoByIdx(0);
  EXPECT_EQ(kept.type, 4);
  EXPECT_EQ(kept.intimacy, 0) << "0 is a value, only -1 keeps the intimacy";
  EXPECT_EQ(kept.operationId, 12);
  // An unknown player id is neither added by an update nor an error for a removal.
  list_->updateItemByPid("nobody", 1, 1, 1, 1, 1);
  list_->removeItemByPid("nobody");
  EXPECT_EQ(list_->getDataCount(), 2);

  // Entries B and C move up one place when A goes, so an index kept from before a removal names
  // another player.
  list_->addCellDatas(entry("C", 4));
  list_->removeItemByPid("A");
  ASSERT_EQ(list_->getDataCount(), 2);
  EXPECT_EQ(list_->getCellInfoByIdx(0)->playerId, "B");
  EXPECT_EQ(list_->getCellInfoByIdx(1)->playerId, "C");

  // assignmentList() shows the list even when it is empty, reset() empties and hides it, and
  // refreshList() does not bring an empty list back.
  list_->assignmentList();
  EXPECT_TRUE(list_->isVisible());
  list_->reset();
  EXPECT_EQ(list_->getDataCount(), 0);
  EXPECT_FALSE(list_->isVisible());
  list_->refreshList();
  EXPECT_FALSE(list_->isVisible()) << "no entries";
  list_->assignmentList();
  EXPECT_TRUE(list_->isVisible());
}

TEST_F(SocialFriendListTest, ARowShowsItsEntryByTypeAndOtherPlayersTextsLiterally) {
  Entry online = entry("1", 4, "#fdc=1#red#/fdc#");
  Entry negative = entry("2", 4);
  negative.offlineTime = -5;
  negative.allianceName = "Iron";
  Entry away = entry("3", 4);
  away.offlineTime = 59;
  Entry seven = entry("4", 7);
  // The order of adding gives the indices 0 to 6 that the cases below use.
  for (const Entry& e : {online, negative, away, entry("5", 1), entry("6", 2), entry("7", 3), seven}) {
    list_->addCellDatas(e);
  }
  // Seven rows of 150 points fill 1050, so every entry has a row at the same time and row() finds
  // each of them.
  list_->setNumOfCellsToShow(7);
  list_->setViewSize(engine::Size(880, 1050));
  list_->refreshList();
  ui_.frame();

  // The application has an empty text because its description is hidden and the buttons take that
  // place.
  const struct {
    const char* name;
    int index;
    bool buttons;
    bool centre;
    std::string desc;
  } cases[] = {
      {"online friend", 0, false, true, lang("BattleUnionOnline")},
      {"offline time below zero", 1, false, true, lang("BattleUnionOnline")},
      {"offline 59 s", 2, false, true,
       LanguageManager::instance(true)->getLanguage("FriendLatelyOnlineTip",
                                                    std::vector<std::string>{"\n", TimeUtils::Util_getFormatOfflineTime(59)})},
      {"application", 3, true, false, ""},
      {"request received", 4, false, true, lang("FriendRequestFriendSeek")},
      {"request sent", 5, false, true, lang("FriendRequestSeek")},
      {"type 7 as a request sent", 6, false, true, lang("FriendRequestSeek")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SocialFriendCell* cell = row(c.index);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(testsupport::find(cell, "m_pRightBtnNode")->isVisible(), c.buttons);
    EXPECT_EQ(testsupport::find(cell, "m_pCentNode")->isVisible(), c.centre);
    EXPECT_EQ(testsupport::find(cell, "m_pRightDescNode")->isVisible(), !c.buttons);
    if (!c.buttons) {
      ASSERT_NE(cell->getRightDesc(), nullptr);
      EXPECT_EQ(cell->getRightDesc()->getString(), c.desc);
    }
  }
  // The line break is passed as an argument of the text, so finding it shows that the argument was
  // filled in.
  EXPECT_NE(row(2)->getRightDesc()->getString().find('\n'), std::string::npos);
  // Nicknames go to a plain label as typed; an empty alliance shows "none".
  EXPECT_EQ(testsupport::find<engine::Label>(row(0), "m_pUserName")->getString(), "#fdc=1#red#/fdc#");
  EXPECT_EQ(testsupport::find<engine::Label>(row(0), "m_pTeamName")->getString(), lang("CommonNone"));
  EXPECT_EQ(testsupport::find<engine::Label>(row(1), "m_pTeamName")->getString(), "Iron");
  EXPECT_EQ(testsupport::find<engine::Label>(row(1), "m_pIntimacy")->getString(), "10");

  // Selection follows the entry into its row.
  list_->setSelectCellByIdx(1, true);
  // The mark has to be on the row at once, as no frame runs between the selection and this check.
  EXPECT_TRUE(testsupport::find(row(1), "m_pSelect")->isVisible());
  EXPECT_FALSE(testsupport::find(row(0), "m_pSelect")->isVisible());
  EXPECT_TRUE(list_->getCellInfoByIdx(1)->selected);
  list_->setSelectCellByIdx(1, false);
  EXPECT_FALSE(testsupport::find(row(1), "m_pSelect")->isVisible());
}

TEST_F(SocialFriendListTest, TheLastRowComingIntoViewSignalsTheCountAndAReloadKeepsTheRowsOnScreen) {
  // A reload refills its cells from the table's free list, so a short list
  // signals its count too; the page asks for more only after a full page.
  for (int i = 0; i < 3; ++i) list_->addCellDatas(entry("few" + std::to_string(i), 4));
  list_->refreshList();
  ui_.frame();
  list_->moveToEnd(false);
  ui_.frame();
  // Holds for however many signals came: none may carry another number than the three entries.
  for (int count : exists_) EXPECT_EQ(count, 3);
  // Signals of the short list must not count for the long one.
  exists_.clear();

  list_->reset();
  for (int i = 0; i < 20; ++i) list_->addCellDatas(entry("p" + std::to_string(i), 4));
  list_->refreshList();
  ui_.frame();
  list_->moveToEnd(false);
  ui_.frame();
  ASSERT_FALSE(exists_.empty());
  // More than one signal may have come while the list scrolled; the last one must carry the full
  // 20.
  EXPECT_EQ(exists_.back(), 20);

  // More rows added at the end: the rows on screen stay where they were.
  const engine::Vec2 before = list_->getMainTableView()->getContentOffset();
  // The offset is measured from the end of the content, where y is 0. Seven rows of 150 points
  // added below push the old rows up by 1050, so y must fall by 1050 to keep them in place.
  for (int i = 20; i < 27; ++i) list_->addCellDatas(entry("p" + std::to_string(i), 4));
  list_->refreshList();
  ui_.frame();
  const engine::Vec2 after = list_->getMainTableView()->getContentOffset();
  EXPECT_EQ(after.y, before.y - 7 * 150.0f);
}

// The parts are 1 for accept, 2 for refuse, 3 for the head and 0 for the rest of the row.
TEST_F(SocialFriendListTest, ATouchReportsTheAcceptRefuseOrHeadPartAndElsewhereZero) {
  list_->addCellDatas(entry("app", 1));
  list_->addCellDatas(entry("friend", 4));
  list_->refreshList();
  ui_.frame();
  SocialFriendCell* application = row(0);
  SocialFriendCell* friendRow = row(1);
  ASSERT_NE(application, nullptr);
  ASSERT_NE(friendRow, nullptr);

  touchAt(testsupport::worldCentre(application->getOkBtn()));
  touchAt(testsupport::worldCentre(application->getRefuseBtn()));
  touchAt(testsupport::worldCentre(application->getHeadSp()));
  touchAt(testsupport::worldCentre(testsupport::find(application, "m_pUserName")));
  // The buttons of a friend row are hidden, their place still counts.
  touchAt(testsupport::worldCentre(friendRow->getOkBtn()));
  touchAt(testsupport::worldCentre(friendRow->getRefuseBtn()));
  // One vector holds all six touches, so a missing, doubled or misplaced report fails as well.
  EXPECT_EQ(touches_, (std::vector<std::string>{"app:1", "app:2", "app:3", "app:0", "friend:1", "friend:2"}));
}

}  // namespace
