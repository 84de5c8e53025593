// The backpack's drawing-design page against the loopback game server, on
// the packaged unit-pack table (tab 0: the Tesla Trooper 40001 and the Mind
// Controller 40004, 3,600 s each; tab 1: the Flak Tank 40003; tab 2: the
// Bomber 40002, 7,200 s, and the Rocketeer 40005): the deep link to a
// drawing, the research started, followed on the hall's count-down to its
// end, hastened and cancelled, and the rows the page reads of the unit and
// bullet tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/PopUpViewManager.h"
#include "Common/component/CollectionViewCommonItem.h"
#include "Common/component/ControlButtonBase.h"
#include "Common/component/TabView.h"
#include "Common/viewCorrelation/CommonMessageBoxUI.h"
#include "engine/events/CustomEvent.h"
#include "engine/events/EventDispatcher.h"
#include "engine/progress/ProgressTimer.h"
#include "engine/sprite/Sprite.h"
#include "engine/widgets/ControlButton.h"
#include "foundation/CFGBullet.h"
#include "foundation/CFGUnit.h"
#include "foundation/LanguageManager.h"
#include "foundation/UnitTypeIds.h"
#include "info/BackpackInfo.h"
#include "info/PlayerInfo.h"
#include "info/RedPointInfo.h"
#include "support/PictureFrames.h"
#include "support/ScreenHarness.h"
#include "ui/Panels/hallUI/HallBackPackUI/DrawingDesignUI.h"
#include "ui/Panels/hallUI/HallBackPackUI/HallBackPackUI.h"
#include "ui/Panels/hallUI/HallMainUI/HallNetWork.h"
#include "ui/Panels/hallUI/HallMainUI/HallTopBar.h"

namespace {

using testsupport::isShown;
using testsupport::tap;

// Drives the drawing page as a player would: a test sets canned replies by request, opens the
// backpack window, taps buttons or moves the hall's count-down, and then reads the page, the
// BackpackInfo store and the calls the server recorded. Replies must be set before open(), since
// opening the page already asks for its state, and settle() follows the steps that send a request.
// The stores are singletons and are cleared around the tests. The last two tests need no screen:
// they check the page's rules for the bar and the attribute rows, one of them on hand-made tables.
class DrawingDesignUITest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Singletons live as long as the test program, so drawings held or under research from an
    // earlier test have to go before the page is opened.
    Singleton<BackpackInfo>::singletonClearFunc();
    LanguageManager::instance(true)->initLanguage(LanguageManager::kChineseLanguage);
    HallTopBar::installLoader();
    // Registers a picture of this name and size for the page's progress bar, before any screen is
    // built.
    testsupport::addFrame("material_itemDescription_progressBar.png", 494, 24);
    harness_.openScreenScene();
    harness_.reply("20101", "{}");
    harness_.reply("20007", "{}");
    harness_.reply(DrawingDesignUI::kInfoRequest, R"({"U":[],"D":[]})");
    PlayerInfo::instance(true)->setGold(100000);
  }
  // The views are removed while the stores they read still exist; the singletons are cleared after
  // that.
  void TearDown() override {
    if (PopUpViewManager::exists()) PopUpViewManager::instance(true)->removeAllViews();
    Singleton<HallNetWork>::singletonClearFunc();
    Singleton<BackpackInfo>::singletonClearFunc();
    Singleton<RedPointInfo>::singletonClearFunc();
  }

  // The backpack window opened on the drawing tab `tab` at drawing `drawing` (0 none).
  DrawingDesignUI* open(int tab, int32_t drawing) {
    window_ = HallBackPackUI::showUI();
    if (!window_) return nullptr;
    // The window is put on the view stack and settled before a tab is chosen, so the choice acts
    // on a window whose first requests are answered.
    window_->pushSelfToViewStack();
    settle();
    // The drawing id is the first of the two values handed to the tab. For drawing 0 a null
    // pointer goes instead, which leaves the page to choose its own selection. The array is local,
    // but settle() runs before it goes out of scope.
    int32_t data[2] = {drawing, 0};
    window_->selectMenuWithTabs({HallBackPackUI::kDrawingTab, tab}, drawing ? data : nullptr);
    settle();
    // The cast gives null when the tab shows another kind of page; the tests assert on that before
    // they use it.
    return dynamic_cast<DrawingDesignUI*>(window_->getTabView()->getPage(HallBackPackUI::kDrawingTab));
  }
  // Two rounds, because the half second of running time may itself send requests: the first
  // settles what is under way, the second what the step brought about, and the last short step
  // lets the page act on the answers.
  void settle() {
    EXPECT_TRUE(harness_.settleHttp());
    harness_.step(0.5);
    EXPECT_TRUE(harness_.settleHttp());
    harness_.step(0.1);
  }
  static BackpackInfo& store() { return *BackpackInfo::instance(true); }
  // The parameters come in the order of the recorded calls, so back() is the latest call and
  // size() the number so far.
  std::vector<std::string> paramsOf(const char* func) const {
    std::vector<std::string> params;
    for (const auto& call : harness_.callsOf(func)) params.push_back(call.param);
    return params;
  }
  engine::Node* member(DrawingDesignUI* page, const char* name) const { return testsupport::find(page, name); }

  testsupport::ScreenHarness harness_;
  HallBackPackUI* window_ = nullptr;
};

TEST_F(DrawingDesignUITest, ADeepLinkReachesTheDrawingsTabWithItSelected) {
  // Tab 0 is asked for although the drawing lies in tab 2, so the check of the current tab shows
  // that the drawing decides, not the tab number.
  DrawingDesignUI* page = open(0, 40005);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(window_->getTabView()->getCurrTabSeleteId(), HallBackPackUI::kDrawingTab);
  EXPECT_FALSE(paramsOf(DrawingDesignUI::kInfoRequest).empty());
  EXPECT_EQ(paramsOf(DrawingDesignUI::kInfoRequest).back(), "{}");
  EXPECT_EQ(page->getCurrentTab(), 2) << "the tab of the Rocketeer's drawing";
  EXPECT_EQ(page->getSelectedDrawingId(), 40005);
  EXPECT_TRUE(isShown(member(page, "detail_label_node"))) << "idle: price and time";
  EXPECT_FALSE(isShown(member(page, "jiasu_node")));
}

TEST_F(DrawingDesignUITest, ARunningResearchShowsItsProgressAndItsEndAddsTheDrawingAndMovesTheTab) {
  // The Bomber (7,200 s) with 3,600 s left; the player holds the Rocketeer's drawing.
  harness_.reply(DrawingDesignUI::kInfoRequest, R"({"U":[],"D":[40005],"I":40002,"T":3600})");
  DrawingDesignUI* page = open(0, 0);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->getCurrentTab(), 2) << "the running design's tab";
  EXPECT_EQ(page->getSelectedDrawingId(), 40002);
  ASSERT_NE(page->getProgressBar(), nullptr);
  // 3,600 s left of 7,200 s make 50 percent.
  EXPECT_FLOAT_EQ(page->getProgressBar()->getPercentage(), 50.0f);
  EXPECT_TRUE(isShown(member(page, "jiasu_node")));
  EXPECT_EQ(store().getDesignDrawingId(), 40002);

  // The hall's count-down reaches its end.
  HallNetWork::instance(true)->setDrawDesinginginfo(40002, 0);
  harness_.step(0.1);
  EXPECT_EQ(store().getDesignDrawingId(), 0);
  // The store is asked by a different id than the pack's: pack 40002 counts as held under 23002,
  // as pack 40001 does under 21002 further down.
  EXPECT_TRUE(store().isHaveDrawing(23002));
  // Tab 2 holds 40002, just finished, and 40005, held from the start by the reply. With both gone
  // the page falls back to tab 0, whose first pack is 40001.
  EXPECT_EQ(page->getCurrentTab(), 0) << "tab 2 offers nothing more";
  ASSERT_FALSE(page->getPacks().empty());
  EXPECT_EQ(page->getPacks().front().drawingId, 40001);
}

TEST_F(DrawingDesignUITest, OnlyTheRunningDesignsCellPlaysTheEffectUntilTheResearchEnds) {
  // The effect's frames have to be registered before the page builds its cells.
  testsupport::addDesignEffectStandIns();
  // The Tesla Trooper (tab 0, beside the Mind Controller) under research.
  harness_.reply(DrawingDesignUI::kInfoRequest, R"({"U":[],"D":[],"I":40001,"T":1800})");
  DrawingDesignUI* page = open(0, 0);
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(page->getCurrentTab(), 0);
  ASSERT_EQ(page->getPacks().size(), 2u);
  // Finds a cell by the drawing it shows at the moment. A cell's index can be negative or past the
  // end of the packs, so it is checked before it is used to look up the pack.
  auto cellOf = [page](int32_t drawingId) -> CollectionViewCommonItem* {
    for (CollectionViewItem* item : page->getCollectionView()->getItemsInUse()) {
      const int index = item->getIndex();
      if (index >= 0 && static_cast<size_t>(index) < page->getPacks().size() &&
          page->getPacks()[static_cast<size_t>(index)].drawingId == drawingId) {
        return dynamic_cast<CollectionViewCommonItem*>(item);
      }
    }
    return nullptr;
  };
  // The index of the effect's frame that the sprite shows, -1 for none.
  auto effectFrame = [](const engine::Sprite* sprite) {
    for (int frame = 0; frame < testsupport::kDesignEffectFrames; ++frame) {
      if (testsupport::shows(sprite, "DrawingDesignUI_designingEffect/" + std::to_string(frame) + ".png")) return frame;
    }
    return -1;
  };
  CollectionViewCommonItem* running = cellOf(40001);
  CollectionViewCommonItem* other = cellOf(40004);
  ASSERT_NE(running, nullptr);
  ASSERT_NE(other, nullptr);
  ASSERT_NE(running->getEffectSprite(), nullptr);
  ASSERT_NE(other->getEffectSprite(), nullptr);
  EXPECT_TRUE(isShown(running->getEffectSprite()));
  // Grey marks the designs that have to wait: while one research runs its own icon keeps its
  // colour and the other's is grey, and once it ends the remaining icon has its colour back.
  EXPECT_FALSE(running->getIcon()->isGrey());
  EXPECT_FALSE(isShown(other->getEffectSprite())) << "no effect on a design not under research";
  EXPECT_TRUE(other->getIcon()->isGrey());
  // The frames loop at 0.08 s each.
  const int shown = effectFrame(running->getEffectSprite());
  // An unknown frame has to stop the test here, as -1 would make the sums below meaningless.
  ASSERT_NE(shown, -1);
  harness_.step(0.08);
  // One step of 0.08 s moves on one frame, and the remainder takes the last frame back to frame 0.
  // A further full loop must then end on the same frame.
  EXPECT_EQ(effectFrame(running->getEffectSprite()), (shown + 1) % testsupport::kDesignEffectFrames);
  harness_.step(0.08 * testsupport::kDesignEffectFrames);
  EXPECT_EQ(effectFrame(running->getEffectSprite()), (shown + 1) % testsupport::kDesignEffectFrames)
      << "one loop later";

  // The research ends: its drawing is held, the Mind Controller stays alone
  // in the tab, and no cell plays the effect any more.
  HallNetWork::instance(true)->setDrawDesinginginfo(40001, 0);
  harness_.step(0.1);
  ASSERT_EQ(page->getPacks().size(), 1u);
  for (CollectionViewItem* item : page->getCollectionView()->getItemsInUse()) {
    auto* cell = dynamic_cast<CollectionViewCommonItem*>(item);
    ASSERT_NE(cell, nullptr);
    EXPECT_FALSE(isShown(cell->getEffectSprite()));
    // A hidden sprite could still be running its animation, so the number of actions is checked as
    // well as the visibility.
    EXPECT_EQ(cell->getEffectSprite()->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(cell->getIcon()->isGrey());
  }
  // This cell may no longer be among those in use, which the loop above goes through, so it is
  // checked through the pointer taken before the end.
  EXPECT_EQ(running->getEffectSprite()->getNumberOfRunningActions(), 0u) << "the cell that played it stopped";
}

TEST_F(DrawingDesignUITest, StartingHasteningAndCancellingAResearch) {
  struct Case {
    const char* name;
    int32_t startSeconds;   // "T" of the start reply
    const char* then;       // "", "hasten" or "cancel"
    std::string hastenReply;
    int32_t designingAfter;
    bool drawingHeld;
    bool dotOpen;
  };
  // A start reply with T 0 ends the research at once: nothing is under research and the drawing is
  // held. Hastening ends it too, and the red dot opens just when PA has an entry. Cancelling
  // leaves neither a research nor a drawing.
  const Case cases[] = {
      {"started", 3600, "", "", 40001, false, false},
      {"started with no time left", 0, "", "", 0, true, false},
      {"hastened, a notice due", 3600, "hasten", R"({"PA":[1]})", 0, true, true},
      {"hastened, none due", 3600, "hasten", R"({"PA":[]})", 0, true, false},
      {"cancelled", 3600, "cancel", "", 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one fixture, so each starts by undoing the one before: views first, then the
    // stores. Without this the drawing won in the second case would still be held in the third.
    if (PopUpViewManager::exists()) PopUpViewManager::instance(true)->removeAllViews();
    Singleton<BackpackInfo>::singletonClearFunc();
    Singleton<HallNetWork>::singletonClearFunc();
    // RedPointInfo is not cleared between the cases, so the dot opened by the case with a notice
    // due is closed by hand before the next one expects it closed.
    RedPointInfo::instance(true)->closeRedPoint(HallNetWork::kDesignPoint);
    // For 3600 the pieces join to {"T":3600}.
    harness_.reply(DrawingDesignUI::kStartRequest, R"({"T":)" + std::to_string(c.startSeconds) + "}");
    harness_.reply(DrawingDesignUI::kHastenRequest, c.hastenReply.empty() ? "{}" : c.hastenReply);
    harness_.reply(DrawingDesignUI::kCancelRequest, "{}");
    DrawingDesignUI* page = open(0, 40001);
    ASSERT_NE(page, nullptr);
    // The recorded calls add up over the cases, so the test compares with the number before the
    // tap instead of a fixed one.
    const size_t starts = paramsOf(DrawingDesignUI::kStartRequest).size();
    ASSERT_TRUE(tap(member(page, "start_btn")));
    settle();
    ASSERT_EQ(paramsOf(DrawingDesignUI::kStartRequest).size(), starts + 1);
    EXPECT_EQ(paramsOf(DrawingDesignUI::kStartRequest).back(), R"({"I":40001})");
    if (std::string(c.then) == "hasten") {
      ASSERT_TRUE(isShown(member(page, "jiasu_btn")));
      ASSERT_TRUE(tap(member(page, "jiasu_btn")));
      settle();
      ASSERT_FALSE(paramsOf(DrawingDesignUI::kHastenRequest).empty());
      EXPECT_EQ(paramsOf(DrawingDesignUI::kHastenRequest).back(), R"({"I":40001})");
    } else if (std::string(c.then) == "cancel") {
      // Counted before the tap, so that the check after it can tell a request sent too early from
      // one of an earlier case.
      const size_t cancels = paramsOf(DrawingDesignUI::kCancelRequest).size();
      ASSERT_TRUE(tap(member(page, "cancel_btn")));
      // Time for the question to open; the request goes out after its OK button is tapped.
      harness_.step(0.5);
      auto* box = harness_.top<CommonMessageBoxUI>();
      ASSERT_NE(box, nullptr) << "the cancel asks first";
      EXPECT_EQ(paramsOf(DrawingDesignUI::kCancelRequest).size(), cancels) << "nothing sent before the confirm";
      ASSERT_TRUE(tap(box->getOkButton()));
      settle();
      ASSERT_EQ(paramsOf(DrawingDesignUI::kCancelRequest).size(), cancels + 1);
      ASSERT_FALSE(paramsOf(DrawingDesignUI::kCancelRequest).empty());
      EXPECT_EQ(paramsOf(DrawingDesignUI::kCancelRequest).back(), R"({"I":40001})");
    }
    EXPECT_EQ(store().getDesignDrawingId(), c.designingAfter);
    EXPECT_EQ(store().isHaveDrawing(21002), c.drawingHeld);
    // Comparing the two truth values checks both directions: the dot must be open when it is due
    // and closed when it is not.
    EXPECT_EQ(RedPointInfo::instance(true)->getInfo(HallNetWork::kDesignPoint) == RedPointInfo::kOpen, c.dotOpen);
  }
}

TEST(DrawingDesignRulesTest, TheBarIsFullForAResearchTimeOfZero) {
  struct Case {
    const char* name;
    int32_t left;
    int32_t time;
    int percent;
  };
  // The share is that of the time left, so a research just begun gives 100 and the bar runs down.
  // 1 of 7,200 s is about 0.014 percent and becomes 0. A research time of 0 or less gives 100
  // instead of a division.
  const Case cases[] = {
      {"half", 3600, 7200, 50}, {"just begun", 7200, 7200, 100}, {"rounded down", 1, 7200, 0},
      {"research time 0", 5, 0, 100}, {"research time below 0", 5, -1, 100},
  };
  for (const Case& c : cases) EXPECT_EQ(drawingdesign::progressPercent(c.left, c.time), c.percent) << c.name;
}

TEST(DrawingDesignRulesTest, AttributeRowsReadTheUnitAndItsTwoWeapons) {
  const std::vector<CFGUnit> savedUnits = CFGUnit::rows();
  // The comma first calls getConfig(0), whose result is dropped, and then copies the rows, so the
  // table has been asked for before it is saved.
  const std::vector<CFGBullet> savedBullets = (CFGBullet::getConfig(0), CFGBullet::array);
  // The first weapon goes to airBulletId and the second to groundBulletId; the values expected
  // below depend on that order.
  auto unit = [](int id, short kind, int unitClass, int first, int second, short minRange) {
    CFGUnit row;
    row.id = id;
    row.needType = kind;
    row.needId = unitClass;
    row.armourType = 2;
    row.airBulletId = first;
    row.groundBulletId = second;
    row.minRange = minRange;
    row.maxRange = 6;
    row.hp = 300;
    row.speed = 1.5f;
    return row;
  };
  auto bullet = [](int id, int damage, short bomb, short multiple, float interval) {
    CFGBullet row;
    row.id = id;
    row.damage = damage;
    row.bombRange = bomb;
    row.multipleRange = multiple;
    row.attackInterval = interval;
    return row;
  };
  // Unit 3's second weapon, 99, is in no bullet row, while unit 4 has 0 for both: a missing row
  // and no weapon at all have to give the same dashes.
  CFGUnit::array = {unit(1, 3, 0, 11, 12, 2), unit(2, 0, unittype::kChariotLab, 11, 0, 0), unit(3, 0, 0, 0, 99, 0),
                    unit(4, 0, 0, 0, 0, 0)};
  // Marks the table as loaded, so that lookups use these rows.
  CFGUnit::loaded = true;
  // Bullet 12 splashes through its multipleRange of 2 alone, its bombRange being 0.
  CFGBullet::array = {bullet(11, 40, 0, 0, 1.0f), bullet(12, 25, 0, 2, 0.75f)};
  CFGBullet::loaded = true;
  struct Case {
    const char* name;
    int unitType;
    const char* category;
    const char* splash;
    std::vector<std::string> values;
  };
  // The values are second weapon's damage, first weapon's damage, range, hit points, attack
  // interval and speed. Unit 1 has bullets 11 and 12: 25 and 40 damage, range 2-6, and the
  // interval 0.75 of the second weapon. Unit 2 has just bullet 11, so the first value is a dash,
  // the interval is its 1.00, and a minimum range of 0 leaves a plain 6.
  const Case cases[] = {
      {"kind 3, two weapons, the second splashes", 1, "ArmorTy8", "BombRange", {"25", "40", "2-6", "300", "0.75", "1.50"}},
      {"a lab class, one weapon without splash", 2, "ArmorTy7", "", {"-", "40", "6", "300", "1.00", "1.50"}},
      {"second weapon missing from the table", 3, "ArmorTy6", "", {"-", "-", "6", "300", "-", "1.50"}},
      {"no weapon", 4, "ArmorTy6", "", {"-", "-", "6", "300", "-", "1.50"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<drawingdesign::Attributes> shown = drawingdesign::attributesOf(c.unitType);
    // Stops the test before an empty result is read through the arrow.
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(shown->categoryKey, c.category);
    EXPECT_EQ(shown->armourKey, "ArmorTy2");
    EXPECT_EQ(shown->splashKey, c.splash);
    for (size_t i = 0; i < c.values.size(); ++i) EXPECT_EQ(shown->values[i], c.values[i]) << "value " << i;
  }
  EXPECT_FALSE(drawingdesign::attributesOf(77).has_value()) << "a unit missing from the table";
  // The tables are static and shared with other tests, so the saved rows go back.
  CFGUnit::array = savedUnits;
  CFGBullet::array = savedBullets;
}

}  // namespace
