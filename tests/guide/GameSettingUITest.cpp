// The hall settings window as the player meets it: opened from the settings
// button of the real hall's information bar against the loopback servers,
// with the game's installation, and driven through the shared screen
// harness: the sliders dragged, the switches touched, the tabs and the
// return button pressed, the server's replies scripted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/PopUpViewManager.h"
#include "Common/component/BaseButton.h"
#include "Common/component/CheckBox.h"
#include "Common/component/ControlButtonBase.h"
#include "Common/component/DragonBonesSprite.h"
#include "Common/component/TabView.h"
#include "app/GameController.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/label/Label.h"
#include "engine/platform/SettingsStore.h"
#include "engine/touch/TouchDispatcher.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Slider.h"
#include "guide/GameInstallation.h"
#include "guide/GuideManage.h"
#include "info/PlayerInfo.h"
#include "login/LoginManager.h"
#include "network/GVoiceManager.h"
#include "network/TeamVoiceEngine.h"
#include "platform/desktop/DesktopTeamVoice.h"
#include "support/HallHarness.h"
#include "support/HallScenario.h"
#include "ui/Panels/hallUI/HallBattleUI/GameSettingUI/AccountSettingUI.h"
#include "ui/Panels/hallUI/HallBattleUI/GameSettingUI/DisturbSettingUI.h"
#include "ui/Panels/hallUI/HallBattleUI/GameSettingUI/GameSettingUI.h"
#include "ui/Panels/hallUI/HallBattleUI/GameSettingUI/SoundSettingUI.h"
#include "ui/Panels/hallUI/HallMainUI/HallMainUI.h"
#include "ui/Panels/hallUI/HallMainUI/HallTopBar.h"
#include "ui/Panels/hallUI/HallMiniChat/HallMiniChatListData.h"
#include "ui/Panels/hallUI/HallMainUI/HallNetWork.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/ChatPlayerListener.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/ChatWorldListener.h"

namespace {

using testsupport::find;
using testsupport::tap;

// Drives the hall settings window through real touches and checks what it shows, stores and sends.
// A test scripts server replies on harness_, enters the hall, presses the settings button, picks a
// tab and reads the page behind it; close() then takes the window down and settles the requests
// this causes. Replies must be scripted before the step that asks for them, and the hall main view
// must be on top before pressSettings(). Tests with a case table enter the hall once and open a
// new window per case. Recorded calls add up over a test, while singletons and the voice engine
// are reset in TearDown().
class GameSettingUITest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameInstallation::install();
    harness_.reply("10002", testsupport::hallDataJson(1767225600LL));
  }
  void TearDown() override {
    // The exists() check means that a test which showed no popup does not get a manager made just
    // to be emptied.
    if (PopUpViewManager::exists()) PopUpViewManager::instance(true)->removeAllViews();
    harness_.director().reset();
    Singleton<GVoiceManager>::singletonClearFunc();
    // The engine may be the address of voice_, a member of this fixture, so the pointer is
    // withdrawn here before voice_ is destroyed.
    TeamVoiceEngine::install(nullptr);
    // These singletons outlive the fixture; without the clearing, what one test left in them would
    // be there when the next one enters the hall.
    Singleton<HallNetWork>::singletonClearFunc();
    Singleton<ChatWorldListener>::singletonClearFunc();
    Singleton<ChatPlayerListener>::singletonClearFunc();
    Singleton<HallMiniChatListData>::singletonClearFunc();
    Singleton<GuideManage>::singletonClearFunc();
  }

  // Enters the hall and presses the information bar's settings button.
  GameSettingUI* openSettings() {
    harness_.openHall();
    return pressSettings();
  }
  // Presses the settings button of the hall main view on top; the window, once it has slid in.
  GameSettingUI* pressSettings() {
    HallMainUI* main = harness_.top<HallMainUI>();
    // The ASSERT macros return without a value and so cannot be used in a helper that returns a
    // pointer. The failure is recorded here and null handed back, and the callers assert on the
    // window they get.
    EXPECT_NE(main, nullptr) << "the hall main view is not on top";
    if (!main) return nullptr;
    tap(find(main, "m_pSettingBtn"));
    harness_.step(0.5);
    return harness_.top<GameSettingUI>();
  }
  // Presses the tab button of the window and lets the reply of its page come.
  void selectTab(GameSettingUI* window, int tab) {
    tap(window->getTabButton(tab));
    harness_.step(0.1);
    // Picking a tab can send a request, as the do-not-disturb page does, so the reply has to be in
    // before the caller looks at the page.
    EXPECT_TRUE(harness_.settleHttp());
  }
  // Gives null both for a tab that has not been shown yet, since its page is not built, and for a
  // page of another class. Call selectTab() first for a tab other than the one the window opens
  // on.
  template <class Page>
  Page* page(GameSettingUI* window, int tab) {
    return dynamic_cast<Page*>(window->getTabView()->getPage(tab));
  }
  // Closes the window with its return button; the window and its pages go.
  void close(GameSettingUI* window) {
    tap(find(window->getTopBar(), "m_rtnButton"));
    harness_.step(0.5);
    // Objects waiting in the autorelease pool are let go here instead of at some later frame.
    // Requests sent while the window closes are then settled below, so a count taken after close()
    // includes them.
    engine::AutoreleasePool::getInstance().drain();
    EXPECT_TRUE(harness_.settleHttp());
  }
  // A finger on the slider's ball, moved to the percent and lifted.
  static void slideTo(engine::Slider* slider, int percent) {
    const engine::Size size = slider->getContentSize();
    const float y = size.height / 2.0f;
    // The finger has to land on the ball, so the start is worked out from the slider's present
    // percent. With a width of 200, going from 100 to 35 drags from x 200 to x 70 at half height,
    // converted to world space for the dispatcher. Asking for the present percent makes both ends
    // the same point, which turns the drag into a tap.
    const engine::Vec2 from =
        slider->convertToWorldSpace(engine::Vec2(size.width * static_cast<float>(slider->getPercent()) / 100.0f, y));
    const engine::Vec2 to = slider->convertToWorldSpace(engine::Vec2(size.width * static_cast<float>(percent) / 100.0f, y));
    engine::TouchDispatcher::getInstance().drag(from, to, 5, testsupport::kHarnessTouchId);
  }
  // A key that was never written reads as empty text, so the tests compare with "" to show that
  // nothing was stored.
  static std::string stored(const std::string& key) { return engine::SettingsStore::getInstance().getStringForKey(key); }
  // Counts the renewals of the whole test so far; compare a value taken before a step with one
  // taken after it.
  size_t renewals() const { return harness_.callsOf(GameController::kRenewLoginRequest).size(); }

  // Declared ahead of harness_, and therefore destroyed after it.
  desktop::DesktopTeamVoice voice_;
  testsupport::HallHarness harness_;
};

TEST_F(GameSettingUITest, TheSettingsButtonOpensTheWindowOnTheSoundTabAndTheReturnButtonClosesIt) {
  GameSettingUI* window = openSettings();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->getViewID(), GameSettingUI::kViewId);
  EXPECT_EQ(GameSettingUI::kViewId, 34);
  for (int tab = 0; tab < GameSettingUI::kTabCount; ++tab) EXPECT_NE(window->getTabButton(tab), nullptr) << tab;
  EXPECT_EQ(window->getTabView()->getCurrTabSeleteId(), GameSettingUI::Tab_Sound);
  EXPECT_NE(page<SoundSettingUI>(window, GameSettingUI::Tab_Sound), nullptr);
  EXPECT_EQ(window->getTabView()->getPage(GameSettingUI::Tab_Disturb), nullptr) << "pages are built when first shown";

  // Routes: (1) the do-not-disturb tab, (2) the account tab, () nothing.
  window->selectMenuWithTabs({1}, nullptr);
  EXPECT_EQ(window->getTabView()->getCurrTabSeleteId(), GameSettingUI::Tab_Disturb);
  window->selectMenuWithTabs({2}, nullptr);
  EXPECT_EQ(window->getTabView()->getCurrTabSeleteId(), GameSettingUI::Tab_Account);
  // An empty route keeps the tab that is showing. The account tab from the step before is
  // expected, not the sound tab the window opened on.
  window->selectMenuWithTabs({}, nullptr);
  EXPECT_EQ(window->getTabView()->getCurrTabSeleteId(), GameSettingUI::Tab_Account);

  close(window);
  EXPECT_NE(harness_.top<HallMainUI>(), nullptr);
}

TEST_F(GameSettingUITest, SlidersShowTheStoreAndApplyAndStoreEachChangeAtOnce) {
  desktop::DesktopTeamVoice& voice = voice_;
  TeamVoiceEngine::install(&voice);
  // The engine is installed before the manager is initialised, and both come before the window
  // opens, so that the volume set by the third slider arrives in voice_ and can be read back.
  GVoiceManager::instance(true)->init();
  GameSettingUI* window = openSettings();
  ASSERT_NE(window, nullptr);
  auto* sound = page<SoundSettingUI>(window, GameSettingUI::Tab_Sound);
  ASSERT_NE(sound, nullptr);
  // An empty store: all three at 100.
  for (int i = 0; i < SoundSettingUI::kSliderCount; ++i) {
    ASSERT_NE(sound->getSlider(i), nullptr) << i;
    EXPECT_EQ(sound->getSlider(i)->getPercent(), 100) << i;
  }
  engine::Node* row = find(sound, "soundRow0");
  ASSERT_NE(row, nullptr);
  auto* title = dynamic_cast<engine::Label*>(row->getChildByTag(0));
  ASSERT_NE(title, nullptr);
  // The expected title comes from the language table itself, so rewording the text does not break
  // the test.
  EXPECT_EQ(title->getString(), LanguageManager::instance(true)->getLanguage("gameSettingUI_soundSettingLabel0", {}));

  slideTo(sound->getSlider(0), 35);
  EXPECT_EQ(stored("GameSettingVoiceValue0"), "35");
  // The store keeps the percent as text, "35", while the audio engine takes a fraction: 35 / 100 =
  // 0.35.
  EXPECT_FLOAT_EQ(harness_.audio().getBackgroundMusicVolume(), 0.35f);
  EXPECT_EQ(stored("GameSettingVoiceValue1"), "") << "the effects slider was not touched";
  // The store was flushed: a fresh store reads the value from the file.
  engine::SettingsStore::destroyInstance();
  EXPECT_EQ(stored("GameSettingVoiceValue0"), "35");

  slideTo(sound->getSlider(2), 35);
  EXPECT_EQ(stored("GameSettingVoiceValue2"), "35");
  // Unlike the music volume, the voice engine gets the percent as a whole number.
  EXPECT_EQ(voice.speakerVolume(), 35);

  // A tap on the ball where it stands puts it down and lifts it: no change, nothing stored.
  engine::SettingsStore::getInstance().setStringForKey("GameSettingVoiceValue1", "keep");
  // The page was built while the store was empty, so this slider still stands at 100 although the
  // key now holds "keep". The drag starts and ends at 100, and a write of any percent would have
  // replaced the marker.
  slideTo(sound->getSlider(1), 100);
  EXPECT_EQ(stored("GameSettingVoiceValue1"), "keep");
}

// The window is opened anew for each case because the stored text is read as the page is built.
// The hall is entered once, and closing the window puts its main view back on top for the next
// press.
TEST_F(GameSettingUITest, StoredVolumesReadAsTheirLeadingNumberClampedToAHundred) {
  struct Case {
    const char* name;
    const char* stored;
    int shown;
  };
  // Empty text counts as no setting and gives 100, whereas text without a leading number gives 0.
  // "42%" is read up to the percent sign as 42, "250" is cut to 100 and "-5" is raised to 0.
  const Case cases[] = {{"empty", "", 100}, {"zero", "0", 0},       {"letters", "abc", 0},
                        {"too big", "250", 100}, {"digits first", "42%", 42}, {"negative", "-5", 0}};
  harness_.openHall();
  for (const Case& c : cases) {
    engine::SettingsStore::getInstance().setStringForKey("GameSettingVoiceValue1", c.stored);
    GameSettingUI* window = pressSettings();
    ASSERT_NE(window, nullptr);
    auto* sound = page<SoundSettingUI>(window, GameSettingUI::Tab_Sound);
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->getSlider(1)->getPercent(), c.shown) << c.name;
    EXPECT_EQ(stored("GameSettingVoiceValue1"), c.stored) << c.name << ": building the page writes nothing";
    close(window);
  }
}

TEST_F(GameSettingUITest, DoNotDisturbShowsTheServerSwitchesAndWritesAllSixOnEachTouch) {
  // Switches 2, 4 and 5 are missing from the reply and 6 has the value 2, which covers both a
  // missing entry and a value other than 0 and 1.
  harness_.reply(DisturbSettingUI::kReadRequest, R"({"OF":{"1":1,"3":0,"6":2}})");
  GameSettingUI* window = openSettings();
  ASSERT_NE(window, nullptr);
  selectTab(window, GameSettingUI::Tab_Disturb);
  auto* disturb = page<DisturbSettingUI>(window, GameSettingUI::Tab_Disturb);
  ASSERT_NE(disturb, nullptr);
  EXPECT_EQ(harness_.callsOf(DisturbSettingUI::kReadRequest).size(), 1u);
  EXPECT_EQ(harness_.callsOf(DisturbSettingUI::kReadRequest)[0].param, "");
  EXPECT_TRUE(disturb->isVisible());
  // Missing switches read as off and the value 2 as on. Switch numbers start at 1 and the array at
  // 0, hence expected[n - 1].
  const bool expected[] = {true, false, false, false, false, true};
  for (int n = 1; n <= DisturbSettingUI::kSwitchCount; ++n) {
    ASSERT_NE(disturb->getCheckBox(n), nullptr) << n;
    EXPECT_TRUE(disturb->getCheckBox(n)->isVisible()) << n;
    EXPECT_EQ(disturb->getCheckBox(n)->getIsSelect(), expected[n - 1]) << n;
  }
  // The switches live in the page's scroll view, scrolled to the top.
  ASSERT_NE(disturb->getScrollView(), nullptr);
  // Two steps up from a box: its direct parent, then the container that the scroll view moves.
  EXPECT_EQ(disturb->getCheckBox(1)->getParent()->getParent(), disturb->getScrollView()->getContainer());

  tap(disturb->getCheckBox(2));
  EXPECT_TRUE(harness_.settleHttp());
  const auto writes = harness_.callsOf(DisturbSettingUI::kWriteRequest);
  ASSERT_EQ(writes.size(), 1u);
  // One touch sends the state of six switches, not just the touched one. Switch 2 has changed from
  // off to on, the missing 4 and 5 go out as 0, and switch 6, read as 2, is sent as 1.
  EXPECT_EQ(writes[0].param, R"({"TP":{"1":1,"2":1,"3":0,"4":0,"5":0,"6":1}})");

  // Touching the selected tab again asks nothing; leaving and coming back asks again.
  selectTab(window, GameSettingUI::Tab_Disturb);
  EXPECT_EQ(harness_.callsOf(DisturbSettingUI::kReadRequest).size(), 1u);
  // The new reply is in place before the tab is left. Coming back reads it into the same page
  // object, so the pointer taken earlier is still used below, and an empty OF must clear switches
  // 1 and 6, which were on.
  harness_.reply(DisturbSettingUI::kReadRequest, R"({"OF":{}})");
  selectTab(window, GameSettingUI::Tab_Sound);
  selectTab(window, GameSettingUI::Tab_Disturb);
  EXPECT_EQ(harness_.callsOf(DisturbSettingUI::kReadRequest).size(), 2u);
  for (int n = 1; n <= DisturbSettingUI::kSwitchCount; ++n) EXPECT_FALSE(disturb->getCheckBox(n)->getIsSelect()) << n;
}

TEST_F(GameSettingUITest, AllOffTouchingSwitchTwoSendsExactlyThatSwitchOn) {
  harness_.reply(DisturbSettingUI::kReadRequest, R"({"OF":{"1":0,"2":0,"3":0,"4":0,"5":0,"6":0}})");
  GameSettingUI* window = openSettings();
  ASSERT_NE(window, nullptr);
  selectTab(window, GameSettingUI::Tab_Disturb);
  auto* disturb = page<DisturbSettingUI>(window, GameSettingUI::Tab_Disturb);
  ASSERT_NE(disturb, nullptr);
  tap(disturb->getCheckBox(2));
  EXPECT_TRUE(harness_.settleHttp());
  const auto writes = harness_.callsOf(DisturbSettingUI::kWriteRequest);
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0].param, R"({"TP":{"1":0,"2":1,"3":0,"4":0,"5":0,"6":0}})");
}

// What counts is the difference from the server's state at closing, not the number of touches.
// Touching switch 2 twice brings it back to off and renews nothing; turning off switch 1, which
// the server has on, renews once; changing both 2 and 3 still renews once.
TEST_F(GameSettingUITest, ClosingRenewsTheHallLoginOnceExactlyWhenASwitchDiffersFromTheServer) {
  struct Case {
    const char* name;
    std::vector<int> touched;
    size_t renewals;
  };
  const Case cases[] = {
      {"on then off", {2, 2}, 0},
      {"on", {2}, 1},
      {"the server's on switch turned off", {1}, 1},
      {"two switches changed", {2, 3}, 1},
      {"nothing touched", {}, 0},
  };
  harness_.reply(DisturbSettingUI::kReadRequest, R"({"OF":{"1":1}})");
  harness_.openHall();
  for (const Case& c : cases) {
    GameSettingUI* window = pressSettings();
    ASSERT_NE(window, nullptr);
    selectTab(window, GameSettingUI::Tab_Disturb);
    auto* disturb = page<DisturbSettingUI>(window, GameSettingUI::Tab_Disturb);
    ASSERT_NE(disturb, nullptr);
    // Each case starts from the same scripted reply with switch 1 on, whatever the case before it
    // wrote. If that reply had not reached the page, the touches below would mean something else.
    ASSERT_TRUE(disturb->getCheckBox(1)->getIsSelect()) << c.name;
    for (int n : c.touched) tap(disturb->getCheckBox(n));
    EXPECT_TRUE(harness_.settleHttp());
    // Taken after the writes have settled and right before closing, so the difference holds just
    // the renewals that closing causes.
    const size_t before = renewals();
    close(window);
    EXPECT_EQ(renewals() - before, c.renewals) << c.name;
  }
}

TEST_F(GameSettingUITest, AReplyWithoutSwitchesShowsThePageWithItsHeadingsOnly) {
  struct Case {
    const char* name;
    const char* body;
  };
  const Case cases[] = {
      {"no OF", R"({"status":{"flag":0},"data":{"X":1}})"},
      {"OF not an object", R"({"status":{"flag":0},"data":{"OF":[1,1]}})"},
      {"no data", R"({"status":{"flag":0}})"},
      {"not JSON", "<html>"},
  };
  harness_.openHall();
  for (const Case& c : cases) {
    // replyBody() scripts the complete answer including status and data, where reply() is given
    // the data part alone. That is what lets these cases leave out data or send text that is not
    // JSON.
    harness_.replyBody(DisturbSettingUI::kReadRequest, c.body);
    GameSettingUI* window = pressSettings();
    ASSERT_NE(window, nullptr);
    selectTab(window, GameSettingUI::Tab_Disturb);
    auto* disturb = page<DisturbSettingUI>(window, GameSettingUI::Tab_Disturb);
    ASSERT_NE(disturb, nullptr);
    // For a body that is not JSON the test makes no claim about the page itself, but the switches
    // must still be hidden.
    if (std::string(c.name) != "not JSON") {
      EXPECT_TRUE(disturb->isVisible()) << c.name;
    }
    // The boxes exist even when no switches came with the reply; they are hidden, not absent, so
    // getCheckBox() can be used here without a null check.
    for (int n = 1; n <= DisturbSettingUI::kSwitchCount; ++n) EXPECT_FALSE(disturb->getCheckBox(n)->isVisible()) << c.name;
    close(window);
  }
}

TEST_F(GameSettingUITest, TheAccountTabShowsTheRoleByHeadParityAndLogsOutOnOneTouch) {
  struct Case {
    const char* name;
    int head;
    bool role;
    float scale;
  };
  // The packaged roles are 1 to 4; head 5 has no role files.
  const Case cases[] = {{"odd head", 1, true, 0.8f}, {"even head", 2, true, 0.9f}, {"no role files", 5, false, 0.0f}};
  harness_.openHall();
  for (const Case& c : cases) {
    // The head is set before the window opens, so the account page, built when its tab is first
    // shown, finds the case's value.
    PlayerInfo::instance(true)->setHead(c.head);
    GameSettingUI* window = pressSettings();
    ASSERT_NE(window, nullptr);
    selectTab(window, GameSettingUI::Tab_Account);
    auto* account = page<AccountSettingUI>(window, GameSettingUI::Tab_Account);
    ASSERT_NE(account, nullptr) << c.name;
    EXPECT_TRUE(account->isVisible()) << c.name;
    EXPECT_EQ(account->getRole() != nullptr, c.role) << c.name;
    // Head 5 has no role to measure, so the 0.0 in its case is a filler that is not compared.
    if (account->getRole()) {
      EXPECT_FLOAT_EQ(account->getRole()->getScale(), c.scale) << c.name;
    }
    ASSERT_NE(account->getLoginLabel(), nullptr);
    EXPECT_EQ(account->getLoginLabel()->getString(),
              LanguageManager::instance(true)->getLanguage("login_logined_platform_tip",
                                                           {LoginManager::current()->getLoginPlatformName()}));
    close(window);
  }

  // The loop closed its last window, so the logout needs a new one.
  GameSettingUI* window = pressSettings();
  ASSERT_NE(window, nullptr);
  selectTab(window, GameSettingUI::Tab_Account);
  auto* account = page<AccountSettingUI>(window, GameSettingUI::Tab_Account);
  ASSERT_NE(account, nullptr);
  int progress = 0;
  engine::EventListenerCustom* listener = harness_.director().getEventDispatcher()->addCustomEventListener(
      LoginManager::kProgressEvent, [&progress](engine::CustomEvent*) { ++progress; });
  tap(account->getConfirmButton());
  // The listener writes to a local variable by reference and must be gone before that variable
  // goes out of scope.
  harness_.director().getEventDispatcher()->removeEventListener(listener);
  EXPECT_EQ(progress, 1) << "one login state: the logout";
  EXPECT_EQ(LoginManager::current()->getLoginState(), LoginManager::LOGOUT);
  EXPECT_EQ(LoginManager::getLoginedFlag(), 0);
  // Logging out also leaves the hall: the loading scene is showing, without a confirming box in
  // between.
  EXPECT_EQ(GameController::instance(false)->getSceneType(), GameController::SceneType_Loading);
}

}  // namespace
