// The battle loading screen: its rows of players on their diagonals, the
// percentages the battle server's loading states (80022) give them, the
// 30-second limit, the rotating tips and the reload part, as the battle
// socket delivers the messages and the stepped clock moves the screen.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "battle/logic/BattleLogic.h"
#include "engine/label/Label.h"
#include "foundation/LanguageManager.h"
#include "network/NetManager.h"
#include "engine/base/AutoreleasePool.h"
#include "support/PictureFrames.h"
#include "support/ScreenHarness.h"
#include "ui/Panels/battleLoading/LoadingCell.h"
#include "ui/Panels/battleLoading/LoadingUI.h"

namespace {

using Info = LoadingUI::LoadingUIItemNodeInfo;

// Ten records: `up` players of team 1 (ids 101, 102, ...) and `down` of the other (201, ...).
std::vector<Info> records(int up, int down) {
  // The records not filled below keep their default player id and get no row on the screen. Team 1
  // starts at index 0 and the other team at 5, so each count must stay at 5 or less: a sixth `up`
  // player would land in the other team's first record.
  std::vector<Info> rows(LoadingUI::kSlots);
  for (int k = 0; k < up; ++k) {
    rows[static_cast<size_t>(k)].playerId = 101 + k;
    rows[static_cast<size_t>(k)].nickName = "up" + std::to_string(k);
    rows[static_cast<size_t>(k)].isRedTeam = true;
  }
  for (int k = 0; k < down; ++k) {
    // records(3, 2) fills indexes 0, 1, 2 and 5, 6, and leaves 3, 4 and 7 to 9 empty.
    rows[static_cast<size_t>(5 + k)].playerId = 201 + k;
    rows[static_cast<size_t>(5 + k)].nickName = "down" + std::to_string(k);
  }
  return rows;
}

// An 80022 as the server echoes it: the 21-byte head, then (player id, state) entries.
std::vector<uint8_t> readyMessage(const std::vector<std::pair<int64_t, int16_t>>& entries) {
  // An entry takes 10 bytes: the 8-byte id at 21 + 10k and the 2-byte state right behind it at 29
  // + 10k. One entry makes 31 bytes, two make 41. These offsets are not aligned for their types,
  // hence the memcpy calls.
  std::vector<uint8_t> message(21 + 10 * entries.size(), 0);
  const int32_t id = 80022;
  std::memcpy(message.data(), &id, sizeof id);
  for (size_t k = 0; k < entries.size(); ++k) {
    std::memcpy(message.data() + 21 + 10 * k, &entries[k].first, sizeof entries[k].first);
    std::memcpy(message.data() + 29 + 10 * k, &entries[k].second, sizeof entries[k].second);
  }
  return message;
}

// Works on its own copy. With one entry (31 bytes), a length of 20 ends inside the head, and 30
// leaves out just the last byte of the state.
std::vector<uint8_t> cut(std::vector<uint8_t> message, size_t length) {
  message.resize(length);
  return message;
}

class LoadingUITest : public ::testing::Test {
 protected:
  void SetUp() override {
    harness_ = std::make_unique<testsupport::ScreenHarness>();
    harness_->openScreenScene();
    // Key 2 is left out on purpose: reading the tips stops at the first gap, so the text under key
    // 3 must not turn up.
    LanguageManager::instance(true)->loadPackText(
        "loading_tips,Reconnecting,\nloading_tips_0,First tip,\nloading_tips_1,Second tip,\n"
        "loading_tips_3,Never shown,\n");
  }
  // The records and the language manager are static and would carry over into the next test. The
  // screen's reference is dropped first and the harness, which holds the scene, goes last.
  void TearDown() override {
    screen_.reset();
    LoadingUI::m_pItemNodeInfoVec.clear();
    Singleton<LanguageManager>::singletonClearFunc();
    harness_.reset();
  }

  // The records must be set before showUI, which builds the rows from them. Without the battle
  // logic the rows stay hidden. The returned pointer is kept alive by screen_, so it must not be
  // used after screen_.reset().
  LoadingUI* open(std::vector<Info> rows, bool withLogic = true) {
    LoadingUI::setBaseData(rows);
    screen_ = engine::RefPtr<LoadingUI>(LoadingUI::showUI());
    EXPECT_NE(screen_, nullptr);
    if (!screen_) return nullptr;
    if (withLogic) screen_->setBattleLogic(&logic_);
    harness_->scene()->addChild(screen_.get());
    harness_->frame();
    return screen_.get();
  }
  // Delivers the message on the battle socket as its receive pump would.
  void deliver(const std::vector<uint8_t>& message) {
    // The playback file holds a 4-byte length in the machine's byte order, then the message
    // itself. The ASSERT lines only leave this helper, so a failed delivery is recorded but the
    // calling test goes on.
    const std::string path = harness_->writable().path() + "/ready.data";
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    const auto length = static_cast<uint32_t>(message.size());
    std::fwrite(&length, sizeof length, 1, file);
    std::fwrite(message.data(), 1, message.size(), file);
    std::fclose(file);
    ASSERT_EQ(g_SocketBattle.playbackFile(path), 1);
  }
  // A missing row gives a readable text, so a comparison fails with a message instead of
  // dereferencing null.
  std::string percentOf(int slot) const {
    LoadingCell* cell = screen_->getCell(slot);
    return cell ? cell->getProgressLabel()->getString() : "no row";
  }

  std::unique_ptr<testsupport::ScreenHarness> harness_;
  // Declared before screen_ and so destroyed after it, because the screen is handed a plain
  // pointer to this object.
  BattleLogic logic_;
  engine::RefPtr<LoadingUI> screen_;
};

TEST_F(LoadingUITest, TenEmptyRecordsShowOnlyTipsRotatingEveryFiveSecondsUpToTheFirstMissingKey) {
  LoadingUI* screen = open(records(0, 0));
  ASSERT_NE(screen, nullptr);
  for (int slot = 0; slot < LoadingUI::kSlots; ++slot) EXPECT_EQ(screen->getCell(slot), nullptr);
  EXPECT_TRUE(screen->getUpNode()->getChildren().empty());
  EXPECT_EQ(screen->getTips(), (std::vector<std::string>{"First tip", "Second tip"}));
  // The first text is read before the clock moves. Three steps of 5 s then run past the end of the
  // two tips, which shows the rotation wrapping round.
  std::vector<std::string> shown{screen->getTipLabel()->getString()};
  for (int i = 0; i < 3; ++i) {
    harness_->step(5.0);
    shown.push_back(screen->getTipLabel()->getString());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"First tip", "Second tip", "First tip", "Second tip"}));
  EXPECT_FALSE(screen->getReloadNode()->isVisible());
  EXPECT_EQ(screen->getReloadNode()->getChildren().size(), 2u);
  // The reload part of a rejoined battle shows the catch-up percent.
  screen->showReloadNode(true);
  screen->updateReloadProcess(37);
  EXPECT_TRUE(testsupport::isShown(screen->getReloadProgressLabel()));
  EXPECT_EQ(screen->getReloadProgressLabel()->getString(), "37%");
  EXPECT_EQ(testsupport::labelTexts(screen->getReloadNode()), (std::vector<std::string>{"Reconnecting", "37%"}));
}

TEST_F(LoadingUITest, ThreeAndTwoPlayersTakeTheMiddleSlotsFirstAndTheRowsShowOnceTheBattleIsAttached) {
  LoadingUI* screen = open(records(3, 2), false);
  ASSERT_NE(screen, nullptr);
  // Turns a row's x back into its slot number. Adding 0.5 before the cast rounds to the nearest
  // slot, so a small float error cannot drop it to the slot below; -1 stands for no row.
  const auto slotOf = [](LoadingCell* cell) {
    return cell ? static_cast<int>(cell->getPositionX() / LoadingUI::kRowStepX + 0.5f) : -1;
  };
  EXPECT_EQ(slotOf(screen->getCell(0)), 2);
  EXPECT_EQ(slotOf(screen->getCell(1)), 3);
  EXPECT_EQ(slotOf(screen->getCell(2)), 4);
  EXPECT_EQ(screen->getCell(3), nullptr);
  // The second team fills its slots in the other direction: its first player takes slot 2 and its
  // second slot 1, where team 1 went from 2 up to 4.
  EXPECT_EQ(slotOf(screen->getCell(5)), 2);
  EXPECT_EQ(slotOf(screen->getCell(6)), 1);
  EXPECT_EQ(screen->getCell(6)->getPositionY(), LoadingUI::kRowStepY);
  EXPECT_EQ(screen->getCell(0)->getParent(), screen->getUpNode());
  EXPECT_EQ(screen->getCell(5)->getParent(), screen->getDownNode());
  EXPECT_EQ(screen->getCell(6)->getNameLabel()->getString(), "down1");
  EXPECT_TRUE(testsupport::shows(screen->getCell(0)->getBarFill(), "loading_progress_bg_red.png"));
  EXPECT_TRUE(testsupport::shows(screen->getCell(5)->getBarFill(), "loading_progress_bg_blue.png"));
  // Hidden until the scene hands the battle over.
  harness_->step(1.0);
  EXPECT_FALSE(screen->getUpNode()->isVisible());
  screen->setBattleLogic(&logic_);
  harness_->step(0.2);
  EXPECT_TRUE(screen->getUpNode()->isVisible());
  EXPECT_TRUE(screen->getDownNode()->isVisible());
}

TEST_F(LoadingUITest, AWindow1920WideShiftsTheTeamsAndTheTipApartBy54Points) {
  LoadingUI* narrow = open(records(1, 1));
  ASSERT_NE(narrow, nullptr);
  const float up = narrow->getUpNode()->getPositionX();
  const float down = narrow->getDownNode()->getPositionX();
  const float tip = narrow->getTipLabel()->getPositionX();
  // The first screen is taken out of the scene and released before the view changes, so the second
  // is laid out from the wide view alone. Its three positions were copied out beforehand for the
  // comparison.
  narrow->removeFromParent();
  screen_.reset();
  harness_->director().setView(engine::View::create("wide", engine::Size(1920, 960)));
  LoadingUI* wide = open(records(1, 1));
  ASSERT_NE(wide, nullptr);
  EXPECT_FLOAT_EQ(wide->getUpNode()->getPositionX(), up - 54.0f);
  EXPECT_FLOAT_EQ(wide->getDownNode()->getPositionX(), down + 54.0f);
  EXPECT_FLOAT_EQ(wide->getTipLabel()->getPositionX(), tip - 54.0f);
}

TEST_F(LoadingUITest, TheServersLoadingStatesSetTheRowsAndAfter30SecondsEveryRowIsDone) {
  LoadingUI* screen = open(records(2, 1));
  ASSERT_NE(screen, nullptr);
  // The texts expected for records 0 and 1 after the message. "keep" means the value read before
  // the first message, as the test fixes no start percentage.
  struct Case {
    const char* name;
    std::vector<uint8_t> message;
    std::string up0;
    std::string up1;
  };
  // The cases run in order on one screen, so each expectation builds on those before it. States
  // 10, 30, 60 and 100 show as 10%, 40%, 70% and 100%; 50 has no percentage of its own and leaves
  // the row alone.
  const Case cases[] = {
      {"state 10", readyMessage({{101, 10}}), "10%", "keep"},
      {"state 30 and 60", readyMessage({{101, 30}, {102, 60}}), "40%", "70%"},
      {"state 50 changes nothing", readyMessage({{101, 50}}), "40%", "70%"},
      {"an unknown player changes nothing", readyMessage({{999, 100}}), "40%", "70%"},
      {"20 bytes hold no entry", cut(readyMessage({{101, 100}}), 20), "40%", "70%"},
      {"a cut entry is not read", cut(readyMessage({{101, 100}}), 30), "40%", "70%"},
      {"state 100", readyMessage({{102, 100}}), "40%", "100%"},
  };
  const std::string downBefore = percentOf(5);
  std::string up1Before = percentOf(1);
  for (const Case& c : cases) {
    deliver(c.message);
    // The delivered state reaches the labels only when the screen updates, so the clock has to
    // move before they are read.
    harness_->step(0.2);
    EXPECT_EQ(percentOf(0), c.up0) << c.name;
    EXPECT_EQ(percentOf(1), c.up1 == "keep" ? up1Before : c.up1) << c.name;
  }
  EXPECT_EQ(percentOf(5), downBefore) << "a player the server never named keeps his start value";
  EXPECT_FALSE(screen->isAllDone());
  // The seven cases used 1.4 s, so this step goes well past the limit. Rows at 40% and rows never
  // reported both jump to 100%.
  harness_->step(30.0);
  EXPECT_TRUE(screen->isAllDone());
  EXPECT_EQ(percentOf(0), "100%");
  EXPECT_EQ(percentOf(5), "100%");
  // The update has stopped: a later state no longer reaches the rows.
  deliver(readyMessage({{101, 10}}));
  harness_->step(1.0);
  EXPECT_EQ(percentOf(0), "100%");
}

TEST_F(LoadingUITest, ASkillChangedBeforeTheScreenShowsAndTheRecordsResetWhenItGoes) {
  std::vector<Info> rows = records(1, 0);
  LoadingUI::setBaseData(rows);
  LoadingUI::updateSkillId(101, 3);
  // An id that is in no record is ignored; the lookup below returns -1 for it.
  LoadingUI::updateSkillId(555, 4);
  EXPECT_EQ(LoadingUI::m_pItemNodeInfoVec[0].skillId, 3);
  EXPECT_EQ(LoadingUI::getItemInfoSizetByPlayerId(555), -1);
  screen_ = engine::RefPtr<LoadingUI>(LoadingUI::showUI());
  ASSERT_NE(screen_, nullptr);
  EXPECT_TRUE(testsupport::shows(screen_->getCell(0)->getTechnologySprite(), "loading_missile_3.png"));
  // Dropping screen_ gives up the test's reference, and draining the pool gives up what the pool
  // still holds. Both are needed for the screen to go, and the records are reset only then.
  screen_.reset();
  engine::AutoreleasePool::getInstance().drain();
  // Stops the test here if the list is not back at ten, as the next lines read index 0.
  ASSERT_EQ(LoadingUI::m_pItemNodeInfoVec.size(), 10u);
  EXPECT_EQ(LoadingUI::m_pItemNodeInfoVec[0].playerId, -1);
  EXPECT_LT(LoadingUI::m_pItemNodeInfoVec[0].progress, 40);
}

}  // namespace
