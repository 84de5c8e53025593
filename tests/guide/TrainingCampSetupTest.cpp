// The training camp's setup: its rules over the packaged unit table (the
// offered types, the fight check both ways, the slider counts, the
// remembered values), the "10306" body and reply, and the screen driven as a
// player would with the hall's loopback game server: choosing the enemy in
// the unit list, the start, a refused and an accepted reply, and the "again"
// road from a battle scene, where the setup view is gone before the
// training scene is made.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/component/CollectionViewCommonItem.h"
#include "Common/component/TabTip.h"
#include "Common/component/TabTipSoldierMenu.h"
#include "Common/viewCorrelation/CommonMessageBoxUI.h"
#include "app/SceneBase.h"
#include "battle/scene/trainingCamp/TrainingCampScene.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/label/Label.h"
#include "engine/platform/SettingsStore.h"
#include "engine/widgets/Slider.h"
#include "foundation/CFGUnit.h"
#include "foundation/UnitTypeIds.h"
#include "info/PlayerInfo.h"
#include "support/HallHarness.h"
#include "support/LogCapture.h"
#include "support/ScreenHarness.h"
#include "ui/Panels/battleLoading/LoadingUI.h"
#include "ui/Panels/hallUI/HallBattleUI/TrainingCampUI/HallTrainingCampUI.h"
#include "ui/Panels/hallUI/HallBattleUI/TrainingCampUI/TrainingCampRequests.h"

namespace {

using testsupport::tap;

// Walks the tree with its own stack and includes the root. Null nodes are skipped, so a null root
// gives an empty list. Later children come out first: a root with children A and B yields root, B,
// A. Callers should pick nodes by a property, not by their position.
std::vector<engine::Node*> descendants(engine::Node* root) {
  std::vector<engine::Node*> found;
  std::vector<engine::Node*> stack{root};
  while (!stack.empty()) {
    engine::Node* node = stack.back();
    stack.pop_back();
    if (!node) continue;
    found.push_back(node);
    for (engine::Node* child : node->getChildren()) stack.push_back(child);
  }
  return found;
}

// The packaged tables, read from the resources as the game reads them.
class TrainingCampRulesTest : public ::testing::Test {
 protected:
  // The table is static and outlives a single test. Rows and flag are reset together so that the
  // next access reads the packaged table again; clearing the rows alone would leave an empty table
  // marked as loaded.
  void SetUp() override {
    CFGUnit::array.clear();
    CFGUnit::loaded = false;
  }
  testsupport::ScreenHarness harness_;
};

// The comparison covers the order as well as the ids, so a newly offered type or a changed sort
// order in the unit table has to be reflected here.
TEST_F(TrainingCampRulesTest, TheCampOffersFightingTypesAndChecksBothWays) {
  std::vector<int> offered;
  for (const CFGUnit& row : trainingcamp::campUnitRows()) offered.push_back(row.id);
  EXPECT_EQ(offered, (std::vector<int>{21001, 21002, 21003, 21004, 21005, 21006, 22001, 22002, 22003, 22004, 22005,
                                       22006, 22007, 22008, 22009, 22010, 22011, 23001, 23002, 23003, 23004, 23006}))
      << "no harvester, engineer, spy or transport plane";

  struct Case {
    const char* name;
    UnitType a;
    int b;
    bool fight;
  };
  // A pair may fight only if each type can hit the other. For example, 22002 can hit the flying
  // 23006, but 23006 hits only air and 22002 stands on the ground, so the answer is false. The
  // mind controller is a special case: it is refused against its own type but accepted against
  // 21001.
  const Case cases[] = {
      {"ground-only against ground", 21002, 22001, true},
      {"ground-only against air", 21002, 23001, false},
      {"air and ground weapons against air", 21001, 23001, true},
      {"air-only against ground", 22002, 21001, false},
      {"air-only against air that hits back", 22002, 23001, true},
      {"two air-only types, one of them on the ground", 22002, 23006, false},
      {"air-only against air with both weapons", 23006, 23004, true},
      {"a bomber hits ground, ground cannot answer", 23002, 21002, false},
      {"mind controller against mind controller", unittype::kMindController, unittype::kMindController, false},
      {"mind controller against another", unittype::kMindController, 21001, true},
      {"no first type fights anything", 0, 23002, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(trainingcamp::checkAttackEachOther(c.a, CFGUnit::getConfig(c.b)), c.fight);
    // Type 0 stands for no choice yet and is not a unit, so it is tried only as the first
    // argument; the other pairs are also checked with the sides swapped.
    if (c.a != 0) {
      EXPECT_EQ(trainingcamp::checkAttackEachOther(static_cast<UnitType>(c.b), CFGUnit::getConfig(static_cast<int>(c.a))),
                c.fight)
          << "both ways";
    }
  }
  EXPECT_FALSE(trainingcamp::checkAttackEachOther(21001, nullptr));
  // The capture has to exist before the call whose message it is to catch. A type without a row is
  // refused and logged, while the missing opponent row above is simply refused.
  testsupport::LogCapture log;
  EXPECT_FALSE(trainingcamp::checkAttackEachOther(29999, CFGUnit::getConfig(21001)));
  EXPECT_TRUE(log.contains("unit type 29999 has no unit row; it cannot fight 21001"));
}

// Counts are rounded down to a multiple of the unit's step: 37 with step 5 gives 35, and 4 with
// step 5 gives 0, so a slider can stand above 0 and still mean no units. An unknown type gets step
// 1, which leaves counts unchanged. In the history text the own count comes first, and a missing
// part reads as 0.
TEST_F(TrainingCampRulesTest, CountsHistoryAndTheRequestBody) {
  EXPECT_EQ(trainingcamp::countOf(37, 5), 35);
  EXPECT_EQ(trainingcamp::countOf(4, 5), 0);
  EXPECT_EQ(trainingcamp::countOf(100, 1), 100);
  EXPECT_EQ(trainingcamp::sliderStep(22004), 4);
  EXPECT_EQ(trainingcamp::sliderStep(29999), 1);
  EXPECT_EQ(trainingcamp::readHistory(""), (std::pair<int, int>{0, 0}));
  EXPECT_EQ(trainingcamp::readHistory("60"), (std::pair<int, int>{60, 0}));
  EXPECT_EQ(trainingcamp::readHistory("60,40"), (std::pair<int, int>{60, 40}));
  EXPECT_EQ(trainingcamp::historyText(60, 40), "60,40");
  EXPECT_EQ(trainingcamp::battleBody(21001, 22001, 35, 10), R"({"UT":21001,"EUT":22001,"UN":35,"EUN":10})");
}

// The name goes into the JSON text as it is, so it must not contain quotes or backslashes. Birth
// coordinates default to 0, which makes an entry with a real tile stand out.
std::string playerEntry(int64_t id, int team, const std::string& name, int x = 0, int y = 0) {
  return R"({"PlayerId":)" + std::to_string(id) + R"(,"TeamId":)" + std::to_string(team) + R"(,"Color":2,"NickName":")" +
         name + R"(","Photo":3,"SkillId":4,"PhotoFrame":5,"BirthX":)" + std::to_string(x) + R"(,"BirthY":)" +
         std::to_string(y) + "}";
}

// A "10306" data of seven players: the own one (team 1) second.
std::string sevenPlayers(int64_t self, int port) {
  // The loop gives even numbers to team 2 and odd ones to team 1, so team 1 holds me, r3 and r5,
  // and team 2 holds r1, r2, r4 and r6. The own entry is second and alone has a birth tile, so a
  // reader that took the first entry would return (0, 0) instead of (12, 34).
  std::string list = playerEntry(-1, 2, "r1") + "," + playerEntry(self, 1, "me", 12, 34);
  for (int k = 2; k < 7; ++k) list += "," + playerEntry(-k, k % 2 == 0 ? 2 : 1, "r" + std::to_string(k));
  return R"({"State":1,"Host":"127.0.0.1","Port":)" + std::to_string(port) + R"(,"MapId":1001,"Fog":0,"Player":[)" +
         list + "]}";
}

// The ten rows are two blocks of five: team 1 in rows 0 to 4 and team 2 in rows 5 to 9, each in
// reply order and padded with empty rows. The "+" marks red rows; the padding in the first block
// is not red.
TEST_F(TrainingCampRulesTest, TheReplyFillsTeamOneFirstAndTakesTheOwnBirthTile) {
  const trainingcamp::BattleReply read = trainingcamp::readBattleReply(R"({"data":)" + sevenPlayers(88, 9) + "}", 88);
  ASSERT_TRUE(read.hasData && read.hasPlayers);
  EXPECT_EQ(read.state, 1);
  EXPECT_EQ(read.birthTile, engine::Vec2(12, 34));
  ASSERT_EQ(read.rows.size(), 10u);
  std::vector<std::string> names;
  for (const auto& row : read.rows) names.push_back(row.nickName + (row.isRedTeam ? "+" : ""));
  EXPECT_EQ(names, (std::vector<std::string>{"me+", "r3+", "r5+", "", "", "r1", "r2", "r4", "r6", ""}));
  EXPECT_EQ(read.rows[0].photoFrame, 5);
  for (const auto& row : read.rows) EXPECT_TRUE(row.progress >= 0 && row.progress < 40);
  EXPECT_EQ(read.host, "127.0.0.1");
  EXPECT_EQ(read.port, 9);
  EXPECT_EQ(read.mapId, 1001);

  // Data that is not an object and text that is not JSON both end as "no data" instead of an
  // error. A refusal still counts as data, because its state number is needed for the message to
  // the player.
  EXPECT_FALSE(trainingcamp::readBattleReply(R"({"data":[1]})", 88).hasData);
  EXPECT_FALSE(trainingcamp::readBattleReply("not json", 88).hasData);
  const trainingcamp::BattleReply refused = trainingcamp::readBattleReply(R"({"data":{"State":3}})", 88);
  EXPECT_TRUE(refused.hasData);
  EXPECT_EQ(refused.state, 3);
  // State 1 does not guarantee a player list, so hasPlayers has to be checked separately; without
  // a list the birth tile stays at (0, 0).
  const trainingcamp::BattleReply alone = trainingcamp::readBattleReply(R"({"data":{"State":1,"Port":5}})", 88);
  EXPECT_FALSE(alone.hasPlayers);
  EXPECT_EQ(alone.birthTile, engine::Vec2(0, 0));
}

class TrainingCampSetupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    harness_.controller();
    harness_.openScreenScene();
    // Stored before a setup opens, since the sliders start from it: 7 own units and 4 enemy units.
    engine::SettingsStore::getInstance().setStringForKey(trainingcamp::kHistoryKey, "7,4");
  }
  // An empty scene replaces whatever the test left running, a frame lets the switch happen, and
  // the drain then releases what is still waiting, all while the harness is alive.
  void TearDown() override {
    SceneBase::create()->enter();
    harness_.frame();
    engine::AutoreleasePool::getInstance().drain();
  }

  // The setup for a rifleman against a Tesla trooper chosen in its unit list.
  HallTrainingCampUI* openWithEnemy() {
    HallTrainingCampUI* setup = HallTrainingCampUI::showUI(unittype::kAmericanSoldier);
    EXPECT_NE(setup, nullptr);
    if (!setup) return nullptr;
    setup->pushSelfToViewStack();
    harness_.step(1.5);
    // Without an enemy there is nothing to start, so the start button stays hidden until the list
    // has been used.
    EXPECT_FALSE(testsupport::isShown(testsupport::find(setup, "m_startBtn")));
    EXPECT_TRUE(tap(testsupport::find(setup, "m_targetSelecteBtn")));
    harness_.frame();
    harness_.frame();
    TabTip* tip = harness_.top<TabTip>();
    auto* menu = tip ? dynamic_cast<TabTipSoldierMenu*>(tip->getContent()) : nullptr;
    EXPECT_NE(menu, nullptr);
    // The failure is already recorded; the setup is returned without a chosen enemy, and the
    // caller's later checks fail in turn.
    if (!menu) return setup;
    for (engine::Node* node : descendants(menu->getGrid())) {
      auto* item = dynamic_cast<CollectionViewCommonItem*>(node);
      // Index 1 is the second entry, 21002, the enemy type the start test expects.
      if (item && item->getIndex() == 1) {
        EXPECT_TRUE(tap(item));
      }
    }
    harness_.step(0.5);
    return setup;
  }

  testsupport::HallHarness harness_;
};

TEST_F(TrainingCampSetupTest, StartSendsTheCountsARefusalShowsTheBoxAndSuccessRemembersAndEnters) {
  HallTrainingCampUI* setup = openWithEnemy();
  ASSERT_NE(setup, nullptr);
  EXPECT_EQ(setup->getEnemyUnitType(), 21002);
  EXPECT_EQ(setup->getOwnSlider()->getPercent(), 7);
  // One touch on the add button raises the remembered 4 to 5. The counts now differ from the
  // stored "7,4", so a write made too early would show up in the store.
  ASSERT_TRUE(tap(testsupport::find(setup, "m_enemyAddBtn")));
  EXPECT_EQ(setup->getEnemyCount(), 5);

  harness_.reply(trainingcamp::kBattleRequest, R"({"State":3})");
  ASSERT_TRUE(tap(testsupport::find(setup, "m_startBtn")));
  // The wait has stages: the server first has to receive the call, then the answer has to be
  // handled, and then the box needs time to appear.
  ASSERT_TRUE(harness_.pump([&] { return harness_.callsOf(trainingcamp::kBattleRequest).size() == 1; }));
  ASSERT_TRUE(harness_.settleHttp());
  harness_.step(0.5);
  EXPECT_EQ(harness_.callsOf(trainingcamp::kBattleRequest)[0].param, R"({"UT":21001,"EUT":21002,"UN":7,"EUN":5})");
  auto* box = harness_.top<CommonMessageBoxUI>();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->getContentLabel()->getString(), "创建战斗失败, 错误提示: 3");
  EXPECT_EQ(engine::SettingsStore::getInstance().getStringForKey(trainingcamp::kHistoryKey), "7,4")
      << "only a successful reply is remembered";
  // The box covers the setup, so it has to leave before the start button can be touched again.
  box->popSelfFromViewStack();
  harness_.step(0.5);

  // The reply must carry the real own id, because the reader finds the player's team and birth
  // tile by it.
  const int64_t self = PlayerInfo::instance(true)->getPlayerId();
  harness_.reply(trainingcamp::kBattleRequest, sevenPlayers(self, 1));
  // The hall's screens go with the hall scene; the test keeps this one to read it.
  const engine::RefPtr<HallTrainingCampUI> kept(setup);
  ASSERT_TRUE(tap(testsupport::find(setup, "m_startBtn")));
  // A second touch meets the request's cover and sends nothing.
  ASSERT_TRUE(tap(testsupport::find(setup, "m_startBtn")));
  // The total includes the refused request from before, so 2 means one new request.
  ASSERT_TRUE(harness_.pump([&] { return harness_.callsOf(trainingcamp::kBattleRequest).size() == 2; }));
  ASSERT_TRUE(harness_.settleHttp());
  harness_.frame();
  EXPECT_EQ(engine::SettingsStore::getInstance().getStringForKey(trainingcamp::kHistoryKey), "7,5");
  ASSERT_NE(setup->getTrainingScene(), nullptr);
  // From the hall side the training scene is already the running one after this frame; the road
  // from a battle scene, tested below, goes through an empty scene first.
  EXPECT_EQ(setup->getTrainingScene(), harness_.scene());
  EXPECT_EQ(setup->getTrainingScene()->getPlayerInitTile(), engine::Vec2(12, 34));
  // The loading screen's list is static and takes over the ten rows of the reply: index 0 is the
  // own player, and index 5 is the first of team 2.
  EXPECT_EQ(LoadingUI::m_pItemNodeInfoVec.size(), 10u);
  EXPECT_EQ(LoadingUI::m_pItemNodeInfoVec[0].nickName, "me");
  EXPECT_EQ(LoadingUI::m_pItemNodeInfoVec[5].nickName, "r1");
  // No refusal's box: the only box that may show by now is the training
  // scene's own, once its link finds no battle server at the reply's address.
  if (const auto* shown = harness_.top<CommonMessageBoxUI>()) {
    EXPECT_EQ(shown->getContentLabel()->getString(), "您与战斗服务器已失去连接，请检查您的网络。");
  }
}

TEST_F(TrainingCampSetupTest, AgainFromABattleSceneMakesTheTrainingSceneAfterTheSetupIsGone) {
  TrainingCampScene* battle = TrainingCampScene::create("127.0.0.1", 1, 1001, false, false);
  ASSERT_NE(battle, nullptr);
  battle->enter();
  harness_.frame();
  // No battle server listens there: the lost link's box shows first, under the setup.
  ASSERT_TRUE(harness_.pump([&] { return harness_.top<CommonMessageBoxUI>() != nullptr; }));
  EXPECT_EQ(harness_.top<CommonMessageBoxUI>()->getContentLabel()->getString(),
            "您与战斗服务器已失去连接，请检查您的网络。");
  // The setup is opened only after the box has shown; a box arriving later would lie on top and
  // take the touches meant for the setup.
  HallTrainingCampUI* setup = openWithEnemy();
  ASSERT_NE(setup, nullptr);
  const int64_t self = PlayerInfo::instance(true)->getPlayerId();
  harness_.reply(trainingcamp::kBattleRequest, sevenPlayers(self, 1));
  ASSERT_TRUE(tap(testsupport::find(setup, "m_startBtn")));
  ASSERT_TRUE(harness_.pump([&] { return harness_.callsOf(trainingcamp::kBattleRequest).size() == 1; }));
  ASSERT_TRUE(harness_.settleHttp()) << "the reply is handled";
  // No reference is kept here, unlike in the test above, because the view has to be destroyed for
  // this road to be tested. The pointer is cleared so that nothing below uses it.
  setup = nullptr;
  harness_.frame();
  engine::AutoreleasePool::getInstance().drain();
  EXPECT_EQ(dynamic_cast<TrainingCampScene*>(harness_.scene()), nullptr) << "an empty scene first";
  // A step of 0.2 s passes the delay of 0.1 s after which the new scene is made.
  harness_.step(0.2);
  auto* made = dynamic_cast<TrainingCampScene*>(harness_.scene());
  ASSERT_NE(made, nullptr) << "the training scene 0.1 s later";
  EXPECT_NE(made, battle);
  // The birth tile from the reply arrives in the new scene although the setup that received it is
  // gone, so the delayed step must not depend on the view.
  EXPECT_EQ(made->getPlayerInitTile(), engine::Vec2(12, 34));
}

}  // namespace
