#pragma once
// What the unit assembly and refit screen tests share: a screen scene over
// the loopback game server with the Chinese pack and a recording audio
// engine, a stand-in for the hall's main view at the bottom of the stack that
// records the tab paths handed to it, the player's units filled as a "10401"
// reply would, and counters of the unit screens' events.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "Common/PopUpViewManager.h"
#include "Common/viewCorrelation/BaseView.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "foundation/LanguageManager.h"
#include "info/HaveSoldierInfo.h"
#include "info/PlayerInfo.h"
#include "network/SoundManager.h"
#include "support/ScreenHarness.h"
#include "support/ToastProbe.h"
#include "ui/Panels/hallUI/HallMainUI/HallTopBar.h"
#include "ui/Panels/hallUI/HallSoldier/SoldierModifiedItem.h"

namespace soldiertest {

// Where the hall's main view would be: it records what a jump hands it.
class HallMainStandIn : public BaseView {
 public:
  static HallMainStandIn* create() {
    auto* view = engine::createAutoreleased<HallMainStandIn>();
    if (view) view->applyOption(BaseViewOption::FullScreen(4));
    return view;
  }
  void selectMenuWithTabs(const std::vector<int>& tabs, void* data) override {
    jumps.push_back(tabs);
    drawingIds.push_back(data ? *static_cast<const int*>(data) : 0);
  }
  std::vector<std::vector<int>> jumps;
  std::vector<int> drawingIds;
};

class SoldierScreensTest : public ::testing::Test {
 protected:
  static constexpr const char* kUnitEvents[] = {"event_Update_Soldier", "event_SoldierSkin",
                                                "event_Update_SoldierModified", "event_Update_SoldierAssemble"};

  void SetUp() override {
    Singleton<SoundManager>::singletonClearFunc();
    Singleton<HaveSoldierInfo>::singletonClearFunc();
    engine::AudioEngine::install(&audio_);
    SoldierModifiedItem::installLoader();
    HallTopBar::installLoader();
    LanguageManager::instance(true)->initLanguage(LanguageManager::kChineseLanguage);
    PlayerInfo::instance(true)->setPlayerId(7000000001LL);
    harness_.openScreenScene();
    harness_.serveGame();
    hall_ = HallMainStandIn::create();
    hall_->pushSelfToViewStack();
    harness_.frame();
    engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();
    for (const char* name : kUnitEvents) {
      listeners_.push_back(events->addCustomEventListener(name, [this, name](engine::CustomEvent*) { ++heard_[name]; }));
    }
  }
  void TearDown() override {
    for (engine::EventListenerCustom* listener : listeners_) {
      engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
    }
    Singleton<HaveSoldierInfo>::singletonClearFunc();
    Singleton<SoundManager>::singletonClearFunc();
    engine::AudioEngine::install(nullptr);
  }

  // The player's units as the "data" of a "10401" reply.
  static void ownUnits(const std::string& dataJson) {
    rapidjson::Document data;
    data.Parse(dataJson.c_str());
    HaveSoldierInfo::instance(true)->initInfo(data, 0);
  }
  // Answers the requests in flight and draws their frame.
  void settle() {
    ASSERT_TRUE(harness_.settleHttp());
    harness_.frame();
  }
  void tapAndSettle(engine::Node* node) {
    testsupport::tap(node);
    settle();
  }
  bool played(const std::string& name) const {
    for (const auto& record : audio_.recordsOf(engine::RecordingAudioEngine::Call::PlayEffect)) {
      if (record.path.find(name) != std::string::npos) return true;
    }
    return false;
  }
  int heard(const std::string& name) { return heard_[name]; }
  static std::string lang(const std::string& key, const std::vector<std::string>& args = {}) {
    return LanguageManager::instance(true)->getLanguage(key, args);
  }
  static size_t stackDepth() { return PopUpViewManager::instance(true)->getPanels().size(); }

  testsupport::ScreenHarness harness_;
  engine::RecordingAudioEngine audio_;
  HallMainStandIn* hall_ = nullptr;
  std::vector<engine::EventListenerCustom*> listeners_;
  std::map<std::string, int> heard_;
};

}  // namespace soldiertest
