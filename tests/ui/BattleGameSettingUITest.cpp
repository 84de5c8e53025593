// The in-battle settings window opened from the settings button of the real
// battle HUD in a live battle on the loopback battle server: the sound tab
// first, the four operation switches read from and written to the settings
// store, each touch announced to the battle, and the battle's lockstep state
// untouched by any of it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Common/PopUpViewManager.h"
#include "Common/component/BaseButton.h"
#include "Common/component/CheckBox.h"
#include "Common/component/ControlButtonBase.h"
#include "Common/component/TabView.h"
#include "battle/logic/BattleSetting.h"
#include "battle/scene/LiveSceneKit.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/SettingsStore.h"
#include "support/ScreenHarness.h"
#include "ui/Panels/battleUI/BattleScreenSet.h"
#include "ui/Panels/battleUI/BattleUI.h"
#include "ui/Panels/battleUI/SoldierSelectedNode.h"
#include "ui/Panels/hallUI/HallBattleUI/GameSettingUI/BattleGameSettingUI.h"

namespace {

using namespace scenetest;

class BattleGameSettingUITest : public LiveSceneFixture {
 protected:
  void SetUp() override {
    LiveSceneFixture::SetUp();
    BattleScreenSet::install();
    changed_ = harness->director().getEventDispatcher()->addCustomEventListener(
        BattleSetting::kChangedEvent, [this](engine::CustomEvent*) { ++changes_; });
  }
  void TearDown() override {
    harness->director().getEventDispatcher()->removeEventListener(changed_);
    if (PopUpViewManager::exists()) PopUpViewManager::instance(true)->removeAllViews();
    afterFrame = nullptr;
    otherClients.clear();
    headless.reset();
    LiveSceneFixture::TearDown();
  }
  // A battle against the enemy's headless client, played to its start and
  // past the HUD's opening (the HUD's modules show after it).
  void startWithPeer() {
    beforeStart = [this] { headless = std::make_unique<HeadlessClient>(*server); };
    otherClients.push_back({kEnemy, &headless});
    afterFrame = [this] {
      if (headless != nullptr) headless->runFrames();
    };
    connect(defaultUnits(), {kOwn, kEnemy});
    if (HasFatalFailure()) return;
    advanceBattleTo(9000);
    play(6.0);
  }
  BattleUI* battleUI() const { return dynamic_cast<BattleUI*>(scene->getBattleUI()); }
  // Presses the HUD's settings button; the window on top, or null.
  BattleGameSettingUI* openSettings() {
    // The button's module shows at the end of the HUD's opening.
    engine::Node* module = testsupport::find(battleUI(), "battleUI_leftTopNode");
    for (int wait = 0; module && !module->isVisible() && wait < 200; ++wait) play(0.1);
    EXPECT_TRUE(module && module->isVisible()) << "the HUD's settings button never showed";
    testsupport::tap(testsupport::find(battleUI(), "battle_item_setting"));
    play(0.5);
    return dynamic_cast<BattleGameSettingUI*>(PopUpViewManager::instance(true)->getTopView());
  }
  BattleOperateSettingUI* operationTab(BattleGameSettingUI* window) {
    testsupport::tap(window->getTabView()->getButton(BattleGameSettingUI::Tab_Operate));
    play(0.1);
    return dynamic_cast<BattleOperateSettingUI*>(window->getTabView()->getPage(BattleGameSettingUI::Tab_Operate));
  }
  void close(BattleGameSettingUI* window) {
    testsupport::tap(window->getCloseButton());
    play(0.5);
    engine::AutoreleasePool::getInstance().drain();
  }
  static void store(int n, const char* value) {
    engine::SettingsStore::getInstance().setStringForKey(BattleSetting::keyFor(n), value);
  }
  static std::string stored(int n) { return engine::SettingsStore::getInstance().getStringForKey(BattleSetting::keyFor(n)); }

  std::unique_ptr<HeadlessClient> headless;
  engine::EventListenerCustom* changed_ = nullptr;
  int changes_ = 0;
};

TEST_F(BattleGameSettingUITest, TheHudOpensTheWindowOnTheSoundTabAndTheSwitchesShowTheStore) {
  startWithPeer();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_NE(battleUI(), nullptr);
  struct Case {
    const char* name;
    const char* values[4];
    bool shown[4];
  };
  const Case cases[] = {
      {"never stored", {"", "", "", ""}, {true, false, false, false}},
      {"the launch defaults", {"1", "0", "0", "0"}, {true, false, false, false}},
      {"all off", {"0", "0", "0", "0"}, {false, false, false, false}},
      {"2 and words read off", {"2", "2", "on", "1x"}, {false, false, false, true}},
  };
  for (const Case& c : cases) {
    for (int n = 1; n <= 4; ++n) store(n, c.values[n - 1]);
    BattleGameSettingUI* window = openSettings();
    ASSERT_NE(window, nullptr) << c.name;
    EXPECT_EQ(window->getViewID(), 35);
    EXPECT_EQ(window->getTabView()->getCurrTabSeleteId(), BattleGameSettingUI::Tab_Sound) << c.name;
    EXPECT_NE(dynamic_cast<BattleSoundSettingUI*>(window->getTabView()->getPage(BattleGameSettingUI::Tab_Sound)),
              nullptr);
    BattleOperateSettingUI* page = operationTab(window);
    ASSERT_NE(page, nullptr) << c.name;
    for (int n = 1; n <= 4; ++n) {
      ASSERT_NE(page->getCheckBox(n), nullptr);
      EXPECT_EQ(page->getCheckBox(n)->getIsSelect(), c.shown[n - 1]) << c.name << ", switch " << n;
      EXPECT_EQ(stored(n), c.values[n - 1]) << c.name << ": building the tab writes nothing";
    }
    close(window);
    EXPECT_EQ(dynamic_cast<BattleGameSettingUI*>(PopUpViewManager::instance(true)->getTopView()), nullptr);
  }
}

TEST_F(BattleGameSettingUITest, TouchingASwitchWritesFlushesAndAnnouncesItAndTheHashesOfBothClientsAgree) {
  startWithPeer();
  ASSERT_FALSE(HasFatalFailure());
  store(3, "");
  BattleGameSettingUI* window = openSettings();
  ASSERT_NE(window, nullptr);
  BattleOperateSettingUI* page = operationTab(window);
  ASSERT_NE(page, nullptr);
  const int before = changes_;
  testsupport::tap(page->getCheckBox(3));
  EXPECT_TRUE(page->getCheckBox(3)->getIsSelect());
  EXPECT_EQ(stored(3), "1");
  EXPECT_EQ(changes_ - before, 1);
  EXPECT_TRUE(BattleSetting::instance(true)->getSwitch(3));
  // Flushed: a fresh store reads the value from the file.
  engine::SettingsStore::destroyInstance();
  EXPECT_EQ(stored(3), "1");
  // A second touch turns it off again, announced again.
  testsupport::tap(page->getCheckBox(3));
  EXPECT_EQ(stored(3), "0");
  EXPECT_EQ(changes_ - before, 2);
  testsupport::tap(page->getCheckBox(1));
  testsupport::tap(page->getCheckBox(2));
  play(2.0);
  close(window);
  play(2.0);

  // The own client, which had the window open and its switches changed, and
  // the enemy's headless client hash alike at every think tick.
  const std::vector<TickHash>& shown = scene->hashes;
  const std::vector<TickHash>& hidden = headless->hashes;
  const size_t common = std::min(shown.size(), hidden.size());
  ASSERT_GT(common, 50u);
  EXPECT_EQ(std::vector<TickHash>(shown.begin(), shown.begin() + static_cast<std::ptrdiff_t>(common)),
            std::vector<TickHash>(hidden.begin(), hidden.begin() + static_cast<std::ptrdiff_t>(common)));
  EXPECT_EQ(server->failures(), std::vector<std::string>{});
}

}  // namespace

namespace {

// Switch 2 decides whether the open selected-soldiers panel shows: turned off
// in the window the panel hides at once, turned on it shows again; a closed
// panel stays hidden whatever the switch.
TEST_F(BattleGameSettingUITest, SwitchTwoHidesAndShowsTheOpenSelectedSoldiersPanel) {
  store(2, "1");
  BattleSetting::instance(true)->reload();
  startWithPeer();
  ASSERT_FALSE(HasFatalFailure());
  testsupport::tap(testsupport::find(battleUI(), "guide_battle_selectOrCancel"));
  play(0.4);
  SoldierSelectedNode* panel = battleUI()->getSoldierSelectedNode();
  ASSERT_EQ(panel->getState(), SoldierSelectedNode::kOpen);
  ASSERT_TRUE(panel->isVisible());
  BattleGameSettingUI* window = openSettings();
  ASSERT_NE(window, nullptr);
  BattleOperateSettingUI* page = operationTab(window);
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(page->getCheckBox(2)->getIsSelect());
  testsupport::tap(page->getCheckBox(2));
  EXPECT_EQ(stored(2), "0");
  EXPECT_FALSE(panel->isVisible()) << "switch 2 off hides the open panel";
  testsupport::tap(page->getCheckBox(2));
  EXPECT_TRUE(panel->isVisible()) << "switch 2 on shows it again";
  close(window);
  // A closed panel is left as it is.
  testsupport::tap(testsupport::find(battleUI(), "guide_battle_selectOrCancel"));
  play(0.4);
  ASSERT_EQ(panel->getState(), SoldierSelectedNode::kClosed);
  window = openSettings();
  ASSERT_NE(window, nullptr);
  page = operationTab(window);
  testsupport::tap(page->getCheckBox(2));
  testsupport::tap(page->getCheckBox(2));
  EXPECT_FALSE(panel->isVisible());
  close(window);
}

}  // namespace
