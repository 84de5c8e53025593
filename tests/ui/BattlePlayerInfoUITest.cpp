// The in-battle player list opened from a teammate's item of the HUD: the
// local player first in the left column with the teammates below, everyone
// else on the right, no row for a player of id 0; what a row shows (economy
// only for the own team, the harvester left out of the unit icons, nine icons
// of at most ten types, the occupation 0, the row's picture and name style);
// a snapshot that the battle does not change while it is open; and the close
// button.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Common/component/ControlButtonBase.h"
#include "battle/logic/BattleLogic.h"
#include "battle/logic/BattlePlayer.h"
#include "battle/unit/BattleUnitManager.h"
#include "battle/unit/Unit.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/label/Label.h"
#include "engine/sprite/Sprite.h"
#include "engine/widgets/ScrollView.h"
#include "foundation/LanguageManager.h"
#include "info/PlayerInfo.h"
#include "support/PictureFrames.h"
#include "support/ScreenHarness.h"
#include "ui/Panels/battlePlayerInfo/BattlePlayerInfoCell.h"
#include "ui/Panels/battlePlayerInfo/BattlePlayerInfoUI.h"
#include "ui/Panels/battleUI/BattleUI.h"

namespace {

constexpr int64_t kOwn = 11;
constexpr int64_t kMate = 12;
constexpr int64_t kEnemy = 21;
constexpr int64_t kEnemy2 = 22;
constexpr int32_t kHarvester = 20001;

class BattlePlayerInfoUITest : public ::testing::Test {
 protected:
  void SetUp() override {
    harness_ = std::make_unique<testsupport::ScreenHarness>();
    harness_->openScreenScene();
    PlayerInfo::instance(true)->setPlayerId(kOwn);
    PlayerInfo::instance(true)->setTeam(1);
    LanguageManager::instance(true)->initLanguage(LanguageManager::kChineseLanguage);
    for (int32_t type = 21001; type <= 21012; ++type) {
      testsupport::addFrame("soldierIcon_small_" + std::to_string(type) + ".png", 40, 40);
    }
    // In the battle's order: an enemy, the mate, the local player, another
    // enemy, the neutral player of id 0.
    addPlayer(kEnemy, 2, "Foe", 2, {21001, 21002}, 999);
    std::vector<int32_t> brought = {kHarvester};
    for (int32_t type = 21001; type <= 21011; ++type) brought.push_back(type);
    addPlayer(kMate, 1, "Mate", 3, brought, 4321);
    addPlayer(kOwn, 1, "Own", 1, {21003}, 120);
    addPlayer(kEnemy2, 2, "Foe2", 4, {}, 5);
    addPlayer(0, 0, "", 0, {}, 0);
    logic_.getPlayer(kMate)->addKillUnitSum(7);
    logic_.getPlayer(kMate)->addlossesUnitSum(3);
    logic_.getPlayer(kMate)->setMissileType(1002);
  }
  void TearDown() override {
    if (hud_) hud_->removeFromParent();
    hud_.reset();
    harness_->scene()->removeAllChildren();
    engine::AutoreleasePool::getInstance().drain();
    Singleton<LanguageManager>::singletonClearFunc();
    Singleton<BattleUnitManager>::singletonClearFunc();
    harness_.reset();
  }
  void addPlayer(int64_t id, int16_t team, const std::string& name, int32_t colour, const std::vector<int32_t>& types,
                 int gold) {
    BattlePlayer player;
    player.setPlayerId(id);
    player.setTeam(team);
    player.setName(name);
    player.setColor(colour);
    player.setSelectUnitType(types.data(), static_cast<int16_t>(types.size()));
    player.setCountObtainedGold(gold);
    logic_.addPlayer(player);
  }
  // The HUD, and the list opened from its first teammate's item.
  BattlePlayerInfoUI* open() {
    BattlePlayer* own = logic_.getPlayer(kOwn);
    own->setLogic(&logic_);
    logic_.setSelf(own);
    hud_ = engine::RefPtr<BattleUI>(BattleUI::create(own));
    harness_->scene()->addChild(hud_.get(), 1);
    harness_->frame();
    EXPECT_TRUE(testsupport::tap(harness_->find("battle_item_teammate_1")));
    harness_->step(0.5);
    return harness_->top<BattlePlayerInfoUI>();
  }
  // The rows by name, as the screen placed them.
  static std::vector<BattlePlayerInfoCell*> rows(const BattlePlayerInfoUI* list) {
    std::vector<BattlePlayerInfoCell*> cells;
    for (engine::Node* child : list->getScrollView()->getContainer()->getChildren()) {
      if (auto* cell = dynamic_cast<BattlePlayerInfoCell*>(child)) cells.push_back(cell);
    }
    return cells;
  }
  static std::string placed(const BattlePlayerInfoCell* cell) {
    return cell->getNameLabel()->getString() + " at " + std::to_string(static_cast<int>(cell->getPositionX())) + "," +
           std::to_string(static_cast<int>(cell->getPositionY()));
  }

  std::unique_ptr<testsupport::ScreenHarness> harness_;
  BattleLogic logic_;
  engine::RefPtr<BattleUI> hud_;
};

TEST_F(BattlePlayerInfoUITest, TheOwnTeamIsOnTheLeftWithTheLocalPlayerFirstAndEveryoneElseOnTheRight) {
  BattlePlayerInfoUI* list = open();
  ASSERT_NE(list, nullptr) << "the teammate's item pushed the list";
  const std::vector<BattlePlayerInfoCell*> cells = rows(list);
  ASSERT_EQ(cells.size(), 4u) << "no row for the player of id 0";
  // A 700-point holder, rows of 110 points 30 apart; the right column
  // starts one row width and 10 points in.
  std::vector<std::string> where;
  for (const BattlePlayerInfoCell* cell : cells) where.push_back(placed(cell));
  EXPECT_EQ(where, (std::vector<std::string>{"Own at 0,560", "Foe at 755,560", "Mate at 0,420", "Foe2 at 755,420"}));
  EXPECT_EQ(list->getScrollView()->getContentSize(), engine::Size(1500.0f, 700.0f));
}

TEST_F(BattlePlayerInfoUITest, ARowShowsEconomyOnlyForItsTeamAndNineUnitIconsWithoutTheHarvester) {
  BattlePlayerInfoUI* list = open();
  ASSERT_NE(list, nullptr);
  const std::vector<BattlePlayerInfoCell*> cells = rows(list);
  ASSERT_EQ(cells.size(), 4u);
  const BattlePlayerInfoCell* own = cells[0];
  const BattlePlayerInfoCell* foe = cells[1];
  const BattlePlayerInfoCell* mate = cells[2];
  const BattlePlayerInfoCell* foe2 = cells[3];

  const struct {
    const char* name;
    const BattlePlayerInfoCell* cell;
    std::string economy;
    std::string background;
  } table[] = {
      {"own", own, "120", "playerBattleInfo_info_other_bg_blue.png"},
      {"mate", mate, "4321", "playerBattleInfo_info_other_bg_blue.png"},
      {"foe", foe, "未知", "playerBattleInfo_info_other_bg_red.png"},
      {"foe2", foe2, "未知", "playerBattleInfo_info_other_bg_red.png"},
  };
  for (const auto& row : table) {
    EXPECT_EQ(row.cell->getEconomyLabel()->getString(), row.economy) << row.name;
    EXPECT_EQ(row.cell->getOccupyLabel()->getString(), "0") << row.name;
    EXPECT_EQ(row.cell->getCellBg()->getSourceName(), row.background) << row.name;
  }
  EXPECT_EQ(own->getNameLabel()->getTextColor(), engine::Color4B(88, 225, 73, 255));
  EXPECT_EQ(mate->getNameLabel()->getTextColor(), engine::Color4B(255, 255, 255, 255));
  EXPECT_EQ(mate->getKillLabel()->getString(), "7");
  EXPECT_EQ(mate->getDieLabel()->getString(), "3");
  EXPECT_EQ(mate->getHeadColorBg()->getColor(), Unit::getColorByColorId(3));

  // The mate brought a harvester and eleven other types: ten are kept, the
  // first nine shown, each scaled to its holder's width less 12 points.
  std::vector<int32_t> kept(mate->getInfo().unitTypes.begin(), mate->getInfo().unitTypes.end());
  EXPECT_EQ(kept, (std::vector<int32_t>{21001, 21002, 21003, 21004, 21005, 21006, 21007, 21008, 21009, 21010}));
  for (int n = 1; n <= BattlePlayerInfoCell::kShownUnits; ++n) {
    const engine::Sprite* icon = mate->getIcon(n);
    EXPECT_TRUE(icon->isVisible()) << n;
    EXPECT_EQ(icon->getSourceName(), "soldierIcon_small_" + std::to_string(21000 + n) + ".png") << n;
    EXPECT_FLOAT_EQ(icon->getScale(), (46.0f - 12.0f) / 40.0f) << n;
  }
  EXPECT_EQ(mate->getIcon(10)->getSourceName(), "missile_icon_1002.png");
  // One type: the other eight slots hide their icons.
  EXPECT_TRUE(own->getIcon(1)->isVisible());
  for (int n = 2; n <= BattlePlayerInfoCell::kShownUnits; ++n) EXPECT_FALSE(own->getIcon(n)->isVisible()) << n;
  EXPECT_FALSE(foe2->getIcon(1)->isVisible());
}

TEST_F(BattlePlayerInfoUITest, TheListIsASnapshotAndTheCloseButtonPopsIt) {
  BattlePlayerInfoUI* list = open();
  ASSERT_NE(list, nullptr);
  logic_.getPlayer(kMate)->setCountObtainedGold(9999);
  harness_->step(1.0);
  EXPECT_EQ(rows(list)[2]->getEconomyLabel()->getString(), "4321");
  ASSERT_TRUE(testsupport::tap(list->getCloseButton()));
  harness_->step(1.0);
  EXPECT_EQ(harness_->top<BattlePlayerInfoUI>(), nullptr);
}

TEST_F(BattlePlayerInfoUITest, AnOnlookerOfNoTeamSeesEveryRowOnTheRight) {
  PlayerInfo::instance(true)->setTeam(9);
  PlayerInfo::instance(true)->setPlayerId(99);
  BattlePlayerInfoUI* list = BattlePlayerInfoUI::showUI();
  ASSERT_NE(list, nullptr);
  list->setBattleLogic(&logic_);
  list->initUI();
  list->pushSelfToViewStack();
  harness_->step(0.5);
  std::vector<std::string> where;
  for (const BattlePlayerInfoCell* cell : rows(list)) where.push_back(placed(cell));
  EXPECT_EQ(where, (std::vector<std::string>{"Foe at 755,560", "Mate at 755,420", "Own at 755,280", "Foe2 at 755,140"}));
}

}  // namespace
