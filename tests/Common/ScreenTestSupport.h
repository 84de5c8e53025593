/*
 * Sets up a director, search paths and a scene before each test, and afterwards clears the
 * singletons that would carry state into the next one. Views made through the fixture append
 * "name:hook" lines to its log; a test steps frames with run() and then reads the lines with
 * takeLog(). The views hold a bare pointer to that log, so tear-down empties the view stack while
 * the fixture is still whole.
 */
#pragma once
// The fixture of the screen toolkit's tests: a 1704 × 960 window, the packaged
// layouts and sheets (no pictures), a running scene that hosts screens, and a
// view class that writes its stack hooks into a shared log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/PopUpViewManager.h"
#include "Common/UiSounds.h"
#include "Common/viewCorrelation/BaseView.h"
#include "Common/viewCorrelation/CommonPanel.h"
#include "engine/base/Director.h"
#include "engine/base/View.h"
#include "engine/layout/LayoutDocumentCache.h"
#include "engine/platform/FileUtils.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/touch/TouchDispatcher.h"
#include "support/ScreenScene.h"
#include "support/TempDir.h"

namespace screentest {

// A screen without a layout: made in code, given its option as the loader would.
class LoggingView : public BaseView {
 public:
  // The name and the log are set before the option is applied, so a hook called from that point on
  // is written under the right name, while one called from init() finds a null log and writes
  // nothing. The view is returned autoreleased: a caller that wants to keep it must retain it or
  // hand it to a parent.
  static LoggingView* create(const std::string& name, const BaseViewOption& option, std::vector<std::string>* log) {
    auto* view = new LoggingView();
    view->init();
    view->autorelease();
    view->name_ = name;
    view->log_ = log;
    view->applyOption(option);
    return view;
  }
  void onWillEnterBackground() override { write("willBackground"); }
  void onDidEnterBackground() override { write("didBackground"); }
  void onWillCreateAtForeground() override { write("willCreate"); }
  void onDidCreateAtForeground() override { write("didCreate"); }
  void onWillEnterForeground() override { write("willForeground"); }
  void onDidEnterForeground() override { write("didForeground"); }
  void onWillRemove() override { write("willRemove"); }
  void onDidRemove() override { write("didRemove"); }
  void onBackClick() override { write("backClick"); }
  void selectMenuWithTabs(const std::vector<int>& tabs, void*) override {
    // Only the first tab is logged: {3, 1} writes "tabs3", and an empty list writes "tabs-1"
    // instead of reading a missing front.
    write("tabs" + std::to_string(tabs.empty() ? -1 : tabs.front()));
  }
  bool onTouchBegan(engine::Touch*, engine::TouchEvent*) override {
    write("touch");
    return true;
  }
  // Takes touches on the whole window, like a screen full of buttons.
  void listenForTouches() {
    auto* listener = engine::TouchListener::create();
    listener->setSwallowTouches(true);
    // The listener goes through the virtual onTouchBegan, so a touch is logged as "touch" and
    // claimed by the true it returns.
    listener->onTouchBegan = [this](engine::Touch* touch, engine::TouchEvent* event) {
      return onTouchBegan(touch, event);
    };
    engine::TouchDispatcher::getInstance().addListenerWithSceneGraphPriority(listener, this);
  }

 private:
  void write(const std::string& what) {
    if (log_) log_->push_back(name_ + ":" + what);
  }
  std::string name_;
  std::vector<std::string>* log_ = nullptr;
};

class ScreenTest : public ::testing::Test {
 protected:
  static constexpr float kWidth = 1704.0f;
  static constexpr float kHeight = 960.0f;

  void SetUp() override {
    director().reset();
    director().setView(engine::View::create("test", engine::Size(kWidth, kHeight)));
    // The paths are saved before they are replaced, since tear-down puts them back. The resource
    // root and search paths are in place before the scene is created, and the zero step gives the
    // scene a frame without moving time on.
    savedSearchPaths_ = files().getSearchPaths();
    files().setDefaultResourceRootPath(testsupport::sourceDir() + "/Resources");
    files().setSearchPaths({"universal", "img_zh"});
    scene_ = testsupport::ScreenScene::create();
    director().runWithScene(scene_);
    director().step(0.0f);
  }
  void TearDown() override {
    // Views go first, because their removal hooks may still write to the log and need the director
    // and scene. The exists() check avoids asking for the stack, through instance(true), just to
    // empty it.
    if (PopUpViewManager::exists()) stack().removeAllViews();
    director().setRenderer(nullptr);
    director().reset();
    Singleton<PopUpViewManager>::singletonClearFunc();
    engine::TouchDispatcher::getInstance().removeAllListeners();
    engine::SpriteFrameCache::getInstance().removeSpriteFrames();
    engine::LayoutDocumentCache::getInstance().purge();
    UiSounds::install(nullptr);
    files().setDefaultResourceRootPath("");
    files().setSearchPaths(savedSearchPaths_);
  }

  static engine::Director& director() { return *engine::Director::getInstance(); }
  static engine::FileUtils& files() { return engine::FileUtils::getInstance(); }
  static PopUpViewManager& stack() { return *PopUpViewManager::instance(true); }
  static engine::TouchDispatcher& touches() { return engine::TouchDispatcher::getInstance(); }

  // Steps the frames of `seconds` in steps of `dt`.
  static void run(float seconds, float dt = 0.05f) {
    // The small margin absorbs float rounding: 0.1 s at 0.05 gives steps at 0 and 0.05, and a sum
    // just under 0.1 adds no third one. A length that is not a multiple of `dt` runs over, so 0.12
    // s takes three steps. `dt` must be above zero or the loop does not end.
    for (float t = 0.0f; t < seconds - 1e-4f; t += dt) director().step(dt);
  }

  LoggingView* view(const std::string& name, const BaseViewOption& option) {
    return LoggingView::create(name, option, &log_);
  }
  // A popup that neither hides nor darkens what lies below.
  static BaseViewOption popup(int id, PopUpAnimate animate = PopUpAnimate_None) {
    return BaseViewOption(id, PanelContainerType_FullScreen, engine::Size(kWidth, kHeight), false, false, animate,
                          "");
  }
  static BaseViewOption fullScreen(int id, PopUpAnimate animate = PopUpAnimate_None) {
    BaseViewOption option = BaseViewOption::FullScreen(id);
    option.animate = animate;
    return option;
  }
  // The swap leaves the log empty, so each call returns just what was written since the last one.
  std::vector<std::string> takeLog() {
    std::vector<std::string> taken;
    taken.swap(log_);
    return taken;
  }

  testsupport::ScreenScene* scene_ = nullptr;
  std::vector<std::string> log_;
  std::vector<std::string> savedSearchPaths_;
};

}  // namespace screentest
