// The feature button of the battle tab and the battle-mode menu, and the
// hall's top bar, read from their layouts in the screen harness: touches and
// their delegate, the masked picture read back pixel by pixel, the light and
// signal loops, the network icon, the amounts and the mall shortcuts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/PopUpViewManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/label/Label.h"
#include "engine/render/Color4B.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/Texture2D.h"
#include "engine/widgets/ControlButton.h"
#include "foundation/CFGPlayerLevel.h"
#include "info/ClientInfo.h"
#include "info/PlayerInfo.h"
#include "network/Model.h"
#include "support/PictureFrames.h"
#include "support/ScreenHarness.h"
#include "ui/Panels/hallUI/HallBattleUI/HallSelectBattleUI/HallSelectBattleUI.h"
#include "ui/Panels/hallUI/HallBattleUI/MarkButton.h"
#include "ui/Panels/hallUI/HallMainUI/HallPlayInfoBar.h"
#include "ui/Panels/hallUI/HallMainUI/HallTopBar.h"
#include "ui/Panels/hallUI/HallMallUI/HallMallUI.h"

namespace {

using testsupport::find;

// Counts the events a button reports.
struct CountingDelegate : MarkButtonDelegate {
  // Keeps the event codes in the order they arrive and ignores the sending node, so a test can
  // compare the whole sequence at once.
  void onButtonTouchEvent(engine::Node*, int controlEvent) override { events.push_back(controlEvent); }
  std::vector<int> events;
};

class HallFeatureButtonTest : public ::testing::Test {
 protected:
  // The recorder is installed before the scene opens, so sounds played from then on land in audio_
  // and can be counted.
  void SetUp() override {
    engine::AudioEngine::install(&audio_);
    scene_ = harness_.openScreenScene();
  }
  // The engine holds a pointer to a member of this fixture, so it is taken out here, before the
  // fixture is destroyed.
  void TearDown() override { engine::AudioEngine::install(nullptr); }
  // Makes a button, puts it under the parent if there is one, and only then fills it from the
  // data. A null parent leaves it outside the scene. When no button is made the failure is
  // recorded and null comes back, so callers assert on the result before they use it.
  MarkButton* laidOut(const MarkButton::MarkButtonData& data, engine::Node* parent) {
    MarkButton* button = MarkButton::showUI();
    EXPECT_NE(button, nullptr);
    if (!button) return nullptr;
    if (parent) parent->addChild(button);
    button->initButton(data);
    return button;
  }
  // The smallest record the tests start from: a size and three frame names, with mask, light and
  // signal left at their defaults. Tests that lay out a button add frames under these three names
  // first.
  static MarkButton::MarkButtonData plainData() {
    MarkButton::MarkButtonData data;
    data.width = 200;
    data.height = 300;
    data.pictureFrame = "test/picture.png";
    data.labelFrame = "test/label.png";
    data.backgroundFrame = "test/background.png";
    return data;
  }
  // The bytes run row by row with four per pixel, so rgba needs width * height * 4 entries, 64 for
  // a 4 x 4 picture. Texture and frame share one name, by which the picture is later asked for.
  static void addPixels(const std::string& name, int width, int height, const std::vector<uint8_t>& rgba) {
    engine::Texture2D* texture = engine::Texture2D::createWithPixels(name, width, height, rgba);
    engine::SpriteFrameCache::getInstance().addSpriteFrame(engine::SpriteFrame::createWithTexture(texture), name);
  }

  // Declared before the harness and so destroyed after it: the recorder outlives the scene whose
  // sounds it takes.
  engine::RecordingAudioEngine audio_;
  testsupport::ScreenHarness harness_;
  engine::Scene* scene_ = nullptr;
};

TEST_F(HallFeatureButtonTest, TouchesScaleTheTargetSoundOnReleaseAndReachTheDelegateUnlessDisabled) {
  for (const char* frame : {"test/picture.png", "test/label.png", "test/background.png"}) testsupport::addFrame(frame);
  engine::Node* holder = engine::Node::create();
  scene_->addChild(holder);
  MarkButton* button = laidOut(plainData(), holder);
  ASSERT_NE(button, nullptr);
  CountingDelegate delegate;
  button->setMarkButtonDelegate(&delegate);

  // Disabled: nothing at all.
  button->setEnabled(false);
  // The handler is called directly with a null sender, so this part of the test depends on the
  // button's own enabled flag and not on touch delivery.
  button->toControlButtonEvent(nullptr, MarkButton::kReleaseInside);
  EXPECT_TRUE(delegate.events.empty());
  EXPECT_EQ(button->getNumberOfRunningActions(), 0u);
  EXPECT_TRUE(audio_.recordsOf(engine::RecordingAudioEngine::Call::PlayEffect).empty());

  // The tutorial's press: a bounce on the button itself, the "choice" sound, the delegate.
  button->setEnabled(true);
  button->toControlButtonEvent(nullptr, MarkButton::kReleaseInside);
  EXPECT_EQ(delegate.events, std::vector<int>{MarkButton::kReleaseInside});
  EXPECT_EQ(audio_.recordsOf(engine::RecordingAudioEngine::Call::PlayEffect).size(), 1u);
  // 0.06 s lands inside the bounce, where the scale is above 1. After another 0.2 s the bounce is
  // over and the scale must be exactly 1 again, so repeated presses do not add up.
  harness_.step(0.06);
  EXPECT_GT(button->getScale(), 1.0f);
  harness_.step(0.2);
  EXPECT_FLOAT_EQ(button->getScale(), 1.0f);

  // Parent scaling moves the holder; a touch down shrinks it, without a sound.
  button->setParentScale(true);
  button->toControlButtonEvent(nullptr, MarkButton::kTouchDown);
  harness_.step(0.1);
  // The scale goes to the holder alone, and the button keeps its own 1. The sound count is still
  // the single one from the earlier release.
  EXPECT_FLOAT_EQ(holder->getScale(), 0.98f);
  EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
  EXPECT_EQ(audio_.recordsOf(engine::RecordingAudioEngine::Call::PlayEffect).size(), 1u);

  // Parent scaling without a parent scales the button itself.
  MarkButton* loose = laidOut(plainData(), nullptr);
  ASSERT_NE(loose, nullptr);
  loose->setParentScale(true);
  loose->toControlButtonEvent(nullptr, MarkButton::kTouchDown);
  // This button hangs under no scene, so stepping the harness would not reach it. Its action is
  // advanced by stepping the button itself.
  testsupport::step(loose, 0.1f);
  EXPECT_FLOAT_EQ(loose->getScale(), 0.98f);
}

TEST_F(HallFeatureButtonTest, TheMaskKeepsThePictureOnlyWhereItIsOpaque) {
  // A green picture and a 4 x 4 mask whose left half is opaque.
  addPixels("test/green.png", 4, 4, std::vector<uint8_t>(4 * 4 * 4, 0));
  std::vector<uint8_t> green(4 * 4 * 4, 0);
  // Pixel i starts at byte i * 4, and only its green and alpha bytes are set. For i = 5 these are
  // bytes 21 and 23.
  for (size_t i = 0; i < 16; ++i) {
    green[i * 4 + 1] = 255;
    green[i * 4 + 3] = 255;
  }
  addPixels("test/greenPicture.png", 4, 4, green);
  std::vector<uint8_t> mask(4 * 4 * 4, 0);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 2; ++x) {
      // The index is (row * 4 + column) * 4 plus the channel. Column 1 of row 2 fills bytes 36 to
      // 39. Columns 2 and 3 are left at zero, which makes the right half transparent.
      for (int k = 0; k < 4; ++k) mask[static_cast<size_t>((y * 4 + x) * 4 + k)] = 255;
    }
  }
  addPixels("test/halfMask.png", 4, 4, mask);
  // Picture, mask and result are all 4 x 4 and the rectangle covers the whole mask, so a result
  // pixel matches one pixel of each source and can be checked exactly.
  engine::RefPtr<engine::Sprite> cut = MarkButton::maskedSpriteWithSprite(
      "test/greenPicture.png", "test/halfMask.png", engine::Rect(0, 0, 1, 1), engine::Size(4, 4));
  ASSERT_NE(cut, nullptr);
  ASSERT_NE(cut->getTexture(), nullptr);
  // The result is marked as flipped vertically. The mask and the picture are the same in all four
  // rows, so the pixel checks below hold whichever way the rows run.
  EXPECT_TRUE(cut->isFlippedY());
  for (int y = 0; y < 4; ++y) {
    SCOPED_TRACE(y);
    EXPECT_EQ(cut->getTexture()->pixelAt(0, y), engine::Color4B(0, 255, 0, 255));
    EXPECT_EQ(cut->getTexture()->pixelAt(1, y), engine::Color4B(0, 255, 0, 255));
    // Outside the mask the colour must go as well as the alpha: green with alpha 0 would fail
    // here.
    EXPECT_EQ(cut->getTexture()->pixelAt(2, y), engine::Color4B(0, 0, 0, 0));
    EXPECT_EQ(cut->getTexture()->pixelAt(3, y), engine::Color4B(0, 0, 0, 0));
  }

  // An empty mask name gives the plain picture, whatever the mask rectangle.
  for (const char* frame : {"test/picture.png", "test/label.png", "test/background.png"}) testsupport::addFrame(frame);
  MarkButton::MarkButtonData data = plainData();
  data.maskRect = engine::Rect(0.6f, 0.5f, 0.1f, 0.1f);
  MarkButton* button = laidOut(data, scene_);
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(testsupport::shows(dynamic_cast<engine::Sprite*>(button->getPicture()), "test/picture.png"));
}

TEST_F(HallFeatureButtonTest, ALightWithoutFramesHidesTheSweepAndKeepsTheSignalLoop) {
  for (const char* frame : {"test/picture.png", "test/label.png", "test/background.png"}) testsupport::addFrame(frame);
  // Frames exist for the signal pattern but none for the light pattern, so the two loops are told
  // apart by what each finds.
  testsupport::addFrames("test/signal/%d.png", 3);
  MarkButton::MarkButtonData data = plainData();
  data.lightPattern = "test/noLight/%d.png";
  data.signalPattern = "test/signal/%d.png";
  data.firstLightDelay = 0.5f;
  {
    // The caller's record goes before the delayed light call runs.
    MarkButton::MarkButtonData passing = data;
    MarkButton* button = laidOut(passing, scene_);
    ASSERT_NE(button, nullptr);
  }
  // The inner block dropped its pointer with the record, so the button is found again as the last
  // child added to the scene.
  auto* button = dynamic_cast<MarkButton*>(scene_->getChildren().back());
  ASSERT_NE(button, nullptr);
  // The light is still visible straight after layout, because the delay of 0.5 s has not run out.
  // At 0.6 s the delayed call has found no frames and hidden the sprite.
  EXPECT_TRUE(button->getLightSprite()->isVisible());
  harness_.step(0.6);
  EXPECT_FALSE(button->getLightSprite()->isVisible());
  EXPECT_EQ(button->getSignalSprite()->getNumberOfRunningActions(), 1u);
  // Comparing frame pointers shows movement: 0.1 s later the sprite must hold a different frame,
  // which a running but stuck action would not give.
  const engine::SpriteFrame* before = button->getSignalSprite()->getSpriteFrame();
  harness_.step(0.1);
  EXPECT_NE(button->getSignalSprite()->getSpriteFrame(), before) << "the signal loop plays on";
}

class HallBarsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both bar loaders are registered before a layout is opened, since the layouts create their
    // bars by class name.
    HallTopBar::installLoader();
    HallPlayInfoBar::installLoader();
    LanguageManager::instance(true)->initLanguage(LanguageManager::kChineseLanguage);
    harness_.openScreenScene();
  }
  // The level table and the client information are static state that outlives a fixture. They are
  // emptied here so that the next test does not start with this one's rows or network type.
  void TearDown() override {
    CFGPlayerLevel::array.clear();
    CFGPlayerLevel::loaded = false;
    Singleton<ClientInfo>::singletonClearFunc();
  }
  // Opens the battle-mode menu and runs half a second before handing out the menu's own top bar.
  // The bar belongs to that menu, so the pointer must be fetched again once the views have been
  // removed.
  HallTopBar* openMenuBar() {
    HallSelectBattleUI* menu = HallSelectBattleUI::showUI(1);
    EXPECT_NE(menu, nullptr);
    if (!menu) return nullptr;
    menu->pushSelfToViewStack();
    harness_.step(0.5);
    return menu->getTopBar();
  }
  // The delay travels as a pointer in the event, and null stands for an event without a delay.
  // Callers check the icon right after this returns, without running a frame, so the bar has to
  // react during the dispatch itself.
  static void report(const char* event, int* delay) {
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(event, delay);
  }

  testsupport::ScreenHarness harness_;
};

TEST_F(HallBarsTest, TheNetworkIconFollowsTheDelayAndTheNetworkType) {
  HallTopBar* bar = openMenuBar();
  ASSERT_NE(bar, nullptr);
  // The rows sit on both sides of each limit: 70 still gives level 0 and 71 gives level 1, 200
  // gives level 1 and 201 gives level 2. Type 2 takes the wifi frames and type 3 the net frames. A
  // delay of -1, or types 1 and 6 whatever their delay, gives the picture for no network.
  const struct {
    int delay;
    int status;
    const char* frame;
  } cases[] = {
      {-1, 2, "hallUI_PlayInfoBar_notnet.png"}, {0, 2, "hallUI_PlayInfoBar_wifi0.png"},
      {70, 2, "hallUI_PlayInfoBar_wifi0.png"},  {71, 2, "hallUI_PlayInfoBar_wifi1.png"},
      {200, 3, "hallUI_PlayInfoBar_net1.png"},  {201, 3, "hallUI_PlayInfoBar_net2.png"},
      {-1, 3, "hallUI_PlayInfoBar_notnet.png"}, {70, 1, "hallUI_PlayInfoBar_notnet.png"},
      {200, 6, "hallUI_PlayInfoBar_notnet.png"}, {0, 6, "hallUI_PlayInfoBar_notnet.png"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.delay) + " ms on " + std::to_string(c.status));
    ClientInfo::instance(true)->setNetworkStatus(c.status, true);
    int delay = c.delay;
    report(ClientInfo::kNetworkDelayEvent, &delay);
    EXPECT_TRUE(testsupport::shows(bar->getNetSprite(), c.frame));
    // The same pair is also given to the plain function, so a failure tells a wrong choice of
    // frame from a bar that did not take the event.
    EXPECT_EQ(hallNetworkFrame(c.delay, c.status), c.frame);
  }
  // A change of network type carries no delay: level 2 of the new type.
  ClientInfo::instance(true)->setNetworkStatus(2, true);
  report(ClientInfo::kNetworkChangeEvent, nullptr);
  EXPECT_TRUE(testsupport::shows(bar->getNetSprite(), "hallUI_PlayInfoBar_wifi2.png"));
}

TEST_F(HallBarsTest, TheReturnButtonRunsOnlyTheActionItWasGiven) {
  HallTopBar* bar = openMenuBar();
  ASSERT_NE(bar, nullptr);
  BaseView* menu = harness_.top<BaseView>();
  bar->setRtnButtonCallBack(nullptr);
  ASSERT_TRUE(testsupport::tap(find(bar, "m_rtnButton")));
  harness_.step(0.5);
  EXPECT_EQ(harness_.top<BaseView>(), menu) << "no action, nothing happens";
  int returns = 0;
  bar->setRtnButtonCallBack([&returns] { ++returns; });
  ASSERT_TRUE(testsupport::tap(find(bar, "m_rtnButton")));
  // No step follows this tap, so the action has to run within the tap itself and exactly once.
  EXPECT_EQ(returns, 1);
}

TEST_F(HallBarsTest, TheExperienceLimitOfEachLevel) {
  // The limit for a level is read from the row of the next one: level 1 takes 250 from row 2. When
  // that row is missing the last row answers, so level 1 without a row 2 gives 700 and not the 400
  // of row 3. An empty table gives 1, which keeps a division by the limit defined.
  const struct {
    const char* name;
    std::vector<CFGPlayerLevel> rows;
    int level;
    int16_t limit;
  } cases[] = {
      {"level 0 uses the row of level 1", {{1, 100}, {2, 250}, {3, 400}}, 0, 100},
      {"the next level's row", {{1, 100}, {2, 250}, {3, 400}}, 1, 250},
      {"the highest level stays full", {{1, 100}, {2, 250}, {3, 400}}, 3, 400},
      {"past the table", {{1, 100}, {2, 250}, {3, 400}}, 9, 400},
      {"a missing row gives the last row", {{1, 100}, {3, 400}, {4, 700}}, 1, 700},
      {"an empty table never divides by zero", {}, 4, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CFGPlayerLevel::array = c.rows;
    // The flag goes with the rows, so that the table set here stands as the loaded one, even when
    // it is empty.
    CFGPlayerLevel::loaded = true;
    EXPECT_EQ(HallPlayInfoBar::expLimitFor(c.level), c.limit);
  }
}

TEST_F(HallBarsTest, AmountsFollowThePlayerAndTheShortcutsFollowRechargeAndTheOpenMall) {
  PlayerInfo* player = PlayerInfo::instance(true);
  // The flag is set before a bar opens, and a new bar is opened after it changes. The test
  // therefore covers the value at opening, not a change under an open bar.
  player->setOpenRecharge(false);
  HallTopBar* bar = openMenuBar();
  ASSERT_NE(bar, nullptr);
  // (The menu hides the bar's information group; the shortcuts keep their own flags.)
  EXPECT_FALSE(find(bar, "m_pDiamondAddBtn")->isVisible());
  EXPECT_TRUE(find(bar, "m_pGoldAddBtn")->isVisible());
  PopUpViewManager::instance(true)->removeAllViews();
  player->setOpenRecharge(true);
  bar = openMenuBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(find(bar, "m_pDiamondAddBtn")->isVisible());

  player->setGold(1200);
  player->setCrystal(34);
  player->setDiamond(56);
  // The setters come first and the event after them, and the labels are compared once the event
  // has gone out.
  engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(Model::kPlayerInfoEvent);
  std::vector<std::string> texts;
  for (const char* name : {"m_pGoldLabel", "m_pCrystalLabel", "m_pDiamondLabel"}) {
    texts.push_back(find<engine::Label>(bar, name)->getString());
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"1200", "34", "56"}));

  // The diamond shortcut of a bar on the open mall only switches its tab.
  HallMallUI* mall = HallMallUI::showUI();
  mall->pushSelfToViewStack();
  harness_.step(0.5);
  // This bar is still the one of the battle menu, which now lies under the mall. The event is
  // therefore sent to the button directly instead of by a tap. The same mall object must stay on
  // top, so no second mall may be pushed.
  dynamic_cast<engine::ControlButton*>(find(bar, "m_pDiamondAddBtn"))->sendActionsForControlEvents(32);
  EXPECT_EQ(harness_.top<HallMallUI>(), mall);
  EXPECT_EQ(mall->getSelectedTabs(), std::vector<int>{2});
}

}  // namespace
