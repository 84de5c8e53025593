// What the screens receive from the platform: the Android back key as the
// Java layer's message (delivered on the main thread), and the widgets' click
// sounds through the sound player.
#include <gtest/gtest.h>

#include "Common/ScreenTestSupport.h"
#include "Common/component/ControlButtonBase.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "network/JNICallManager.h"
#include "network/SoundManager.h"
#include "platform/desktop/DesktopJavaLayer.h"

namespace {

// Both tests drive frames by hand with director().step, because what they send or play is only
// checked once a frame has run. The message manager, the sound manager and the audio engine are
// process-wide, so the fixture drops them after each test.
class ScreenPlatformTest : public screentest::ScreenTest {
 protected:
  void TearDown() override {
    Singleton<JNICallManager>::singletonClearFunc();
    Singleton<SoundManager>::singletonClearFunc();
    // The audio engine is a local of the click test and is already destroyed when TearDown runs,
    // so the installed pointer has to go before anything else can use it.
    engine::AudioEngine::install(nullptr);
    ScreenTest::TearDown();
  }
};

TEST_F(ScreenPlatformTest, TheJavaLayersBackKeyMessageClosesTheTopView) {
  // The number given to each view is its id: once the popup with id 1 is closed, the top view must
  // report 4.
  view("hall", fullScreen(4))->pushSelfToViewStack();
  view("box", popup(1))->pushSelfToViewStack();
  JNICallManager::instance(true);
  desktop::DesktopJavaLayer java{desktop::DesktopJavaConfig()};
  java.sendToNative(PopUpViewManager::kBackKeyMessage, "");
  EXPECT_EQ(stack().getPanels().size(), 2u) << "the message waits for the main thread";
  director().step(0.0f);
  ASSERT_EQ(stack().getPanels().size(), 1u);
  EXPECT_EQ(stack().getTopView()->getViewID(), 4);
  // The popup hears the back click before its removal begins, and the hall underneath gets neither
  // a click nor a removal.
  EXPECT_EQ(takeLog(), (std::vector<std::string>{"hall:willCreate", "hall:didCreate", "box:willCreate",
                                                 "box:didCreate", "box:backClick", "box:willRemove",
                                                 "box:didRemove"}));
}

TEST_F(ScreenPlatformTest, AButtonsClickSoundPlaysThroughTheSoundPlayer) {
  engine::RecordingAudioEngine audio;
  engine::AudioEngine::install(&audio);
  SoundManager::installAsUiSounds();
  ControlButtonBase* button = ControlButtonBase::create();
  button->setPreferredSize(engine::Size(100, 100));
  button->setPosition(300, 300);
  button->setSoundConfig("viewClose", kSoundTypeHallEffect);
  scene_->addChild(button);
  director().step(0.0f);
  touches().tap(engine::Vec2(300, 300));
  const auto effects = audio.recordsOf(engine::RecordingAudioEngine::Call::PlayEffect);
  ASSERT_EQ(effects.size(), 1u);
  // The path is put together from the configured name and the sound type: "viewClose" with the
  // hall effect type gives this file under sound/hall.
  EXPECT_EQ(effects[0].path, "sound/hall/viewClose.mp3");
}

}  // namespace
