// The item icon cell, the tiled list background and the empty-list tip: the
// count and its plate, the taller under-name cell, icons by kind as drawn,
// the second frame of configured items, the grey tip cell; tiles centred in
// their parent; the tip widened by its text; and the node classes that
// layouts may name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/component/BaseButton.h"
#include "Common/component/CollectionViewCommonItem.h"
#include "Common/component/CommonListCycleBg.h"
#include "Common/component/EffectsLayer.h"
#include "Common/component/ListNullTip.h"
#include "WidgetTestSupport.h"
#include "engine/label/Label.h"
#include "engine/render/Renderer.h"
#include "engine/sprite/NineSliceSprite.h"
#include "foundation/CFGItem.h"
#include "foundation/ItemInfo.h"
#include "support/LogCapture.h"

namespace {

using engine::Size;
using engine::Vec2;

// The sizes expected below come from this one: 120 by 150 less 8 each way is the icon's 112 by
// 142, and 150 + 42 is the under-name cell's height of 192.
const Size kCell(120, 150);

// Tests build cells with cell(), from the packaged layouts unless useFixtures() has put a folder
// in front of them first. The global item table may be replaced freely in a test, since it is
// restored afterwards.
class ItemCellTest : public widgettest::WidgetTest {
 protected:
  // The item table is static and outlives the fixture, so rows swapped in by one test would still
  // be there for the next one without this.
  void TearDown() override {
    CFGItem::array = savedItems_;
    CFGItem::loaded = savedLoaded_;
  }
  // Puts the fixture folder before the packaged resources.
  void useFixtures(const testsupport::TempDir& dir) {
    // A file written to the fixture folder hides the packaged file of the same relative path; the
    // folders behind it still supply all that the test does not write itself.
    std::vector<std::string> paths{dir.path(), "universal", "img_zh"};
    // Added only when there is such a folder, so that no empty entry gets into the search list.
    if (!testsupport::buildResources().empty()) paths.push_back(testsupport::buildResources());
    ui_.files().setSearchPaths(paths);
  }
  // Returns null after recording a failure, so callers have to check the result. EXPECT is used
  // because the fatal ASSERT macros return without a value and cannot stand in a function that
  // returns a pointer.
  CollectionViewCommonItem* cell(ItemStyle style, const Size& size = kCell) {
    CollectionViewCommonItem* made = CollectionViewCommonItem::createWithCCB(size, style);
    EXPECT_NE(made, nullptr);
    if (!made) return nullptr;
    made->setPosition(300, 300);
    return show(made);
  }
  static bool shown(const engine::Node* node) { return testsupport::isShown(node); }

  // Copied while the fixture object is built. The test framework makes a new fixture for each
  // test, before its body runs, so this is the table as it was before the test changed it.
  std::vector<CFGItem> savedItems_ = CFGItem::array;
  bool savedLoaded_ = CFGItem::loaded;
};

// One cell takes all the records in turn, and the one that shows comes first. The later rows
// therefore prove that the node is hidden again, not merely that it starts hidden.
TEST_F(ItemCellTest, TheCountShowsOnlyWhenThereIsOneAndItIsAskedFor) {
  struct Row {
    const char* name;
    int count;
    bool showCount;
    bool shown;
  };
  const Row rows[] = {
      {"a count shown", 3, true, true},
      {"no count", 0, true, false},
      {"a negative count", -2, true, false},
      {"count switched off", 3, false, false},
  };
  CollectionViewCommonItem* item = cell(ItemStyle_HaveName);
  ASSERT_NE(item, nullptr);
  for (const Row& row : rows) {
    // The values go by position: the fourth is the flag under test and the last the count. The
    // others are the same in each row, so nothing else can explain a change.
    item->setItemData(ItemData{ItemTypeItem, 30001, true, row.showCount, "", row.count});
    EXPECT_EQ(shown(item->getCountNode()), row.shown) << row.name;
    if (row.shown) {
      EXPECT_EQ(item->getCountLabel()->getString(), std::to_string(row.count)) << row.name;
    }
  }
}

// Below 40 the plate is its layout width plus 5, from 40 on it is the label's width plus 30. One
// digit is 10 wide, so 50 + 5 = 55; four digits are 40 wide, so 40 + 30 = 70.
TEST_F(ItemCellTest, TheCountPlateWidensWithALabelOfFortyPointsOrMore) {
  // Packaged layout: a plate of 50; digits are 10 wide at size 20.
  CollectionViewCommonItem* item = cell(ItemStyle_NoName);
  ASSERT_NE(item, nullptr);
  item->setItemData(ItemData{ItemTypeItem, 30001, false, true, "", 7});
  EXPECT_EQ(item->getCountPlate()->getContentSize(), Size(55, 28));
  item->setItemData(ItemData{ItemTypeItem, 30001, false, true, "", 1234});
  EXPECT_EQ(item->getCountPlate()->getContentSize(), Size(70, 28));
  // Going back from four digits to two matters here: widening the last plate of 70 would give 75,
  // while the layout's 50 gives 55 again.
  item->setItemData(ItemData{ItemTypeItem, 30001, false, true, "", 12});
  EXPECT_EQ(item->getCountPlate()->getContentSize(), Size(55, 28)) << "from the layout's plate, not the last one";

  // Labels of a fixed width of 39 and 40.
  for (const int width : {39, 40}) {
    // The width is part of the layout's text, so each one gets its own folder, which lives until
    // the checks of that round are done.
    testsupport::TempDir dir;
    dir.write("ccbi/panel/Item/ItemIconCell_noname.ccbi",
              R"({"format": "ironvale-layout", "version": 1, "root": {"class": "CollectionViewCommonItem",
                  "children": [{"class": "Node", "member": "num_node", "children": [
                    {"class": "NineSliceSprite", "member": "num_bg_img", "props": {"preferedSize": [44, 30]}},
                    {"class": "Label", "member": "num_label", "props": {"dimensions": [)" +
                  std::to_string(width) + R"(, 0], "fontSize": 20}}]}]}})");
    // Must come before the cell is made, because making the cell is what reads the layout.
    useFixtures(dir);
    CollectionViewCommonItem* fixed = cell(ItemStyle_NoName);
    ASSERT_NE(fixed, nullptr);
    fixed->setItemData(ItemData{ItemTypeItem, 30001, false, true, "", 5});
    // The label's fixed dimensions count here, not the single digit in it. The plate is 44 now, so
    // 39 gives 44 + 5 = 49, and 40 gives 40 + 30 = 70: the wide case depends on the label and not
    // on the plate.
    EXPECT_EQ(fixed->getCountPlate()->getContentSize(), width == 39 ? Size(49, 30) : Size(70, 30)) << width;
  }
}

TEST_F(ItemCellTest, TheUnderNameCellIsFortyTwoTallerWithItsCountInTheCorner) {
  CollectionViewCommonItem* item = cell(ItemStyle_UnderName);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->getContentSize(), Size(120, 192));
  EXPECT_EQ(item->getStyle(), ItemStyle_UnderName);
  item->setItemData(ItemData{ItemTypeItem, 30001, true, true, "", 2});
  EXPECT_EQ(item->getCountNode()->getPosition(), Vec2(109, 10));
  // A missing name node counts as 0 children, so the check fails with a message and does not read
  // through null.
  EXPECT_EQ(item->getNameNode() ? item->getNameNode()->getChildren().size() : 0u, 2u);
  // The same size with another style comes back unchanged, so the added 42 belongs to the
  // under-name style alone in this comparison.
  EXPECT_EQ(CollectionViewCommonItem::createWithCCB(kCell, ItemStyle_HaveName)->getContentSize(), kCell);
}

TEST_F(ItemCellTest, IconsByKindAreTheFramesTheItemHelperGives) {
  testsupport::TempDir dir;
  // This sheet takes the place of the packaged one with the same path, so the four frame names
  // expected below are sure to exist, each 100 square.
  dir.write("panel/itemIcon0.plist", R"({"format": "ironvale-sheet", "version": 1, "frames": {
      "itemicon_3.png": {"rect": [0, 0, 100, 100]}, "itemicon_30001.png": {"rect": [0, 0, 100, 100]},
      "itemicon_6.png": {"rect": [0, 0, 100, 100]}, "itemicon_7.png": {"rect": [0, 0, 100, 100]}}})");
  useFixtures(dir);
  engine::Renderer renderer;
  // The renderer records the draw commands of a frame, which lets the test check the picture as
  // drawn and not just as set on the sprite.
  ui_.director().setRenderer(&renderer);
  struct Row {
    const char* name;
    ItemType kind;
    int id;
    std::string frame;
    bool named;
  };
  // The id of a record need not be the one in the frame's name: activity points carry 4 and draw
  // itemicon_6, experience carries 99 and draws itemicon_7. An empty frame name means that the
  // layout's own picture is expected.
  const Row rows[] = {
      {"gold", ItemTypeCoin, 3, "itemicon_3.png", false},
      {"an item", ItemTypeItem, 30001, "itemicon_30001.png", true},
      {"activity points", ItemTypeActivity, 4, "itemicon_6.png", false},
      {"experience, any id", ItemTypeExp, 99, "itemicon_7.png", true},
      {"a kind without a case keeps the layout's picture", ItemTypeArmyRank, 3, "", false},
  };
  for (const Row& row : rows) {
    // A new cell for each row, because the last row expects the picture that came with the layout
    // and so needs a cell whose icon no earlier record has set.
    CollectionViewCommonItem* item = cell(ItemStyle_HaveName);
    ASSERT_NE(item, nullptr);
    item->setItemData(ItemData{row.kind, row.id, true, false, "", 0});
    // Cleared just before the frame, so that the record holds what this row draws and nothing from
    // the row before.
    renderer.clearRecord();
    ui_.frame();
    std::vector<std::string> drawn;
    for (const engine::Renderer::Command& command : renderer.draws()) {
      // The cell's other sprites draw in the same frame; comparing the source pointer keeps only
      // the icon's own commands.
      if (command.draw.source == item->getIcon()) drawn.push_back(command.draw.detail);
    }
    if (row.frame.empty()) {
      // One draw is still required, so an icon that is hidden or empty cannot pass as one that
      // kept the layout's picture.
      EXPECT_EQ(drawn.size(), 1u) << row.name;
      EXPECT_TRUE(widgettest::showsFrame(item->getIcon(), "itemCell_icon_default.png")) << row.name;
    } else {
      EXPECT_EQ(drawn, (std::vector<std::string>{row.frame})) << row.name;
    }
    // Experience is looked up with id 0 while its record carries 99, so equal names show that the
    // record's id made no difference. Rows that are not named expect an empty label.
    const std::string name = row.named ? getItemInfoByType(row.kind, row.kind == ItemTypeExp ? 0 : row.id, false,
                                                           false).name
                                       : std::string();
    EXPECT_EQ(item->getNameLabel()->getString(), name) << row.name;
    // The name node shows in each row, even where its label is empty.
    EXPECT_TRUE(shown(item->getNameNode())) << row.name;
    EXPECT_EQ(item->getIcon()->getContentSize(), Size(112, 142)) << row.name << ": its parent less 8";
    item->removeFromParent();
  }
  // The renderer is a local object. Left with the director, its address would outlive it and the
  // next frame would draw through a dead pointer.
  ui_.director().setRenderer(nullptr);
}

TEST_F(ItemCellTest, AnItemConfiguredAsKindTwoShowsTheSecondFrameAndARecycledCellForgetsIt) {
  CFGItem row;
  row.id = 40001;
  row.kind = 2;
  CFGItem::array = {row};
  // Set together with the swapped array, so that the single row counts as the loaded table.
  CFGItem::loaded = true;
  CollectionViewCommonItem* item = cell(ItemStyle_HaveName);
  ASSERT_NE(item, nullptr);
  item->setItemData(ItemData{ItemTypeItem, 40001, false, true, "", 1});
  EXPECT_FALSE(shown(item->getNormalFrame()));
  EXPECT_TRUE(shown(item->getSecondNormalFrame()));
  // Selected before the cell is filled again, so that the next record has both a second frame and
  // a selection frame to undo.
  item->setSelected(true);
  EXPECT_TRUE(shown(item->getSelectedFrame()));

  // The seventh value switches the cell's touches on. The record after this one leaves it out, and
  // the touches go off again.
  item->setItemData(ItemData{ItemTypeCoin, 3, false, true, "", 0, true});
  EXPECT_TRUE(shown(item->getNormalFrame()));
  EXPECT_FALSE(shown(item->getSecondNormalFrame()));
  EXPECT_FALSE(shown(item->getSelectedFrame())) << "reset hides the selection frame";
  EXPECT_FALSE(shown(item->getCountNode()));
  EXPECT_TRUE(item->getLayerTouchEnabled());
  item->setItemData(ItemData{ItemTypeCoin, 3});
  EXPECT_FALSE(item->getLayerTouchEnabled()) << "touches follow the record";
}

TEST_F(ItemCellTest, TheSoldierTipCellGreysItsSpritesAndName) {
  CollectionViewCommonItem* item = cell(ItemStyle_SelectSoldierTip);
  ASSERT_NE(item, nullptr);
  // The last two flags are both set here. The second record clears only the first of them and the
  // grey goes, so that flag decides it.
  item->setItemData(ItemData{ItemTypeSoldier, 101, true, false, "", 0, false, true, true});
  EXPECT_TRUE(item->getIcon()->isGrey());
  EXPECT_TRUE(item->getNormalFrame()->isGrey());
  EXPECT_EQ(item->getNameLabel()->getTextColor(), (engine::Color4B{196, 196, 196, 255}));
  // This style leaves 16 each way, twice as much as the have-name cell: 120 - 16 = 104 and 150 -
  // 16 = 134.
  EXPECT_EQ(item->getIcon()->getContentSize(), Size(104, 134));
  // (52, 67) is the middle of the 104 by 134 icon and (60, 75) that of the 120 by 150 cell. World
  // space makes them comparable whatever nodes lie between the two.
  EXPECT_EQ(item->getIcon()->convertToWorldSpace(Vec2(52, 67)), item->convertToWorldSpace(Vec2(60, 75)))
      << "centred in the cell";
  item->setItemData(ItemData{ItemTypeSoldier, 101, true, false, "", 0, false, false, true});
  EXPECT_FALSE(item->getIcon()->isGrey());
  EXPECT_EQ(item->getNameLabel()->getTextColor(), (engine::Color4B{165, 188, 228, 255}));
}

TEST_F(ItemCellTest, AMemberOfTheWrongClassIsReportedAndLeftNull) {
  testsupport::TempDir dir;
  // The icon is declared as a Label and the name label as a plain Node, both the wrong class,
  // while num_node is right. That gives two reports and one member that is still bound.
  dir.write("ccbi/panel/Item/ItemIconCell_havename.ccbi",
            R"({"format": "ironvale-layout", "version": 1, "root": {"class": "CollectionViewCommonItem",
                "children": [{"class": "Label", "member": "logo_img"}, {"class": "Node", "member": "name_label"},
                             {"class": "Node", "member": "num_node"}]}})");
  useFixtures(dir);
  // Capturing has to start before the cell is made, since the reports are written while the layout
  // loads.
  testsupport::LogCapture log;
  CollectionViewCommonItem* item = cell(ItemStyle_HaveName);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->getIcon(), nullptr);
  EXPECT_EQ(item->getNameLabel(), nullptr);
  EXPECT_NE(item->getCountNode(), nullptr);
  // The searched text stops before the line number, so moving code in that source does not change
  // the count.
  EXPECT_EQ(log.count("Classes/Common/component/CollectionViewCommonItem function:onAssignCCBMemberVariable line:"),
            2u);
  // The record brings an icon and a name although both members are null, so filling has to step
  // over them and still reach the count.
  item->setItemData(ItemData{ItemTypeCoin, 3, true, true, "", 12});
  EXPECT_TRUE(shown(item->getCountNode())) << "a cell with missing parts still fills the rest";
}

TEST_F(ItemCellTest, TheListBackgroundTilesWholePicturesCentredInItsParent) {
  struct Row {
    const char* name;
    Size parent;
    size_t tiles;
    Size content;
    Vec2 position;
  };
  // Tiles are 100 square. In 430 by 120 fit 4 across and 1 down, 400 by 100, and half of what is
  // left over, 15 and 10, is the position. A width of 90 takes no column, so there is no tile and
  // the width is 0, but the height still counts three whole rows.
  const Row rows[] = {
      {"250 square", Size(250, 250), 4, Size(200, 200), Vec2(25, 25)},
      {"wide and low", Size(430, 120), 4, Size(400, 100), Vec2(15, 10)},
      {"smaller than a tile", Size(90, 300), 0, Size(0, 300), Vec2(45, 0)},
  };
  for (const Row& row : rows) {
    engine::Node* parent = engine::Node::create();
    parent->setContentSize(row.parent);
    CommonListCycleBg* background = CommonListCycleBg::create();
    // The parent has its size before the background joins it, and both are in place before show(),
    // so the tiling is measured against the final size.
    parent->addChild(background);
    show(parent);
    EXPECT_EQ(background->getChildren().size(), row.tiles) << row.name;
    EXPECT_EQ(background->getContentSize(), row.content) << row.name;
    EXPECT_EQ(background->getPosition(), row.position) << row.name;
    parent->removeFromParent();
  }
}

TEST_F(ItemCellTest, TheEmptyListTipWidensWithItsTextAroundItsCentre) {
  ListNullTip* tip = ListNullTip::showUI();
  ASSERT_NE(tip, nullptr);
  // The tip starts hidden; making it visible is a step for the caller, apart from setting its
  // text.
  EXPECT_FALSE(tip->isVisible());
  EXPECT_EQ(tip->getBaseSize(), Size(400, 80));
  EXPECT_EQ(tip->getAnchorPoint(), Vec2(0.5f, 0.5f));
  tip->setPosition(852, 480);
  show(tip);
  tip->setVisible(true);
  tip->setString("");
  EXPECT_EQ(tip->getContentSize(), Size(410, 80)) << "at least 10 wider";
  EXPECT_EQ(tip->getPlate()->getContentSize(), Size(410, 80));
  tip->setString("No mail yet");
  EXPECT_EQ(tip->getContentSize(), Size(410, 80));
  tip->setString("Nobody has asked to join your alliance");  // 38 letters of 15
  // The text is 38 * 15 = 570 wide and 360 of it fit without growth, so the tip grows by 210 to
  // 610. "No mail yet" is 11 * 15 = 165, well under 360, and gets just the least growth of 10.
  // Growth is added to the base of 400 and not to the last size.
  EXPECT_EQ(tip->getContentSize(), Size(400 + 570 - 360, 80));
  // With the anchor in the middle the growth of 210 is split, 105 to each side, and the centre
  // stays at the position's x of 852.
  const engine::Rect box = tip->getBoundingBox();
  EXPECT_FLOAT_EQ(box.getMinX() + box.size.width * 0.5f, 852.0f) << "widened on both sides";
  EXPECT_EQ(ui_.find("m_label"), tip->getLabel());
  EXPECT_EQ(tip->getLabel()->getTextColor(), (engine::Color4B{135, 151, 180, 255}));
  EXPECT_TRUE(tip->getLabel()->isOutlineEnabled());
}

TEST_F(ItemCellTest, LayoutsMayNameTheWidgetClasses) {
  testsupport::TempDir dir;
  dir.write("ccbi/panel/Test/Widgets.ccbi", R"({"format": "ironvale-layout", "version": 1, "root": {
      "class": "Node", "props": {"contentSize": [500, 300]}, "children": [
        {"class": "CommonListCycleBg", "name": "background"},
        {"class": "EffectsLayer", "name": "layer", "props": {"contentSize": [80, 40]}},
        {"class": "BaseButton", "name": "button", "props": {"contentSize": [120, 60]}},
        {"class": "ListNullTip", "name": "tip", "props": {"contentSize": [300, 60]}}]}})");
  useFixtures(dir);
  engine::Node* root = PopUpViewManager::instance(true)->LoadNodeFromCcbi(
      "Node", "ccbi/panel/Test/Widgets.ccbi", nullptr, Size(testsupport::ScreenHarness::kWidth, testsupport::ScreenHarness::kHeight));
  ASSERT_NE(root, nullptr);
  show(root);
  // Each widget is looked up by name and by class, so a class name the loader did not turn into
  // the right type shows up as null here.
  EXPECT_NE(testsupport::find<CommonListCycleBg>(root, "background"), nullptr);
  auto* layer = testsupport::find<EffectsLayer>(root, "layer");
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->getContentSize(), Size(80, 40));
  auto* button = testsupport::find<BaseButton>(root, "button");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->getControlButton(), nullptr) << "a layout without the tagged parts";
  // These calls have to cope with the button's missing parts. The red point then reports itself
  // hidden although it has just been switched on.
  button->select(true, true);
  button->setRedPointVisible(true);
  EXPECT_FALSE(button->getRedPointIsVisible());
  auto* tip = testsupport::find<ListNullTip>(root, "tip");
  ASSERT_NE(tip, nullptr);
  EXPECT_FALSE(tip->isVisible());
  // There is no label to measure, so even the least growth of 10 is left out.
  tip->setString("nothing");
  EXPECT_EQ(tip->getContentSize(), Size(300, 60)) << "without its label the tip stays";
}

}  // namespace
