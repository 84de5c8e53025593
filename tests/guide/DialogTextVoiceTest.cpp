// The campaign's dialog boxes speak through the battle's sound service: a
// text's voice plays once, a voice asked again within 100 ms is dropped, and
// a text without a voice plays nothing.
#include <gtest/gtest.h>

#include "Common/BattleEffectSounds.h"
#include "Common/component/DialogText.h"
#include "Common/component/EfRichTextStyle.h"
#include "battle/logic/BattleSound.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "support/ScreenHarness.h"

namespace {

TEST(DialogTextVoiceTest, VoicesPlayThroughTheBattleSoundsWithAGapOf100Ms) {
  testsupport::ScreenHarness ui;
  engine::Scene* scene = ui.openScreenScene();
  engine::RecordingAudioEngine audio;
  engine::AudioEngine::install(&audio);
  BattleSound::installAsBattleEffectSounds();
  ui.writable().write("voice/commander_1.mp3", "voice");
  const std::string voice = ui.writable().file("voice/commander_1.mp3");

  DialogText* box = DialogText::create(engine::Size(600.0f, 200.0f));
  scene->addChild(box);
  box->addDialog("#fdc=1#Hold the bridge.#/fdc#", voice, 0);
  box->addDialog("#fdc=1#Hold it!#/fdc#", voice, 0);
  box->addDialog("#fdc=1#Quiet now.#/fdc#", "", 0);
  box->addDialog("#fdc=1#Again.#/fdc#", voice, 0);

  box->nextTxt();
  ui.step(0.05);
  box->nextTxt();  // skipped ahead: the same voice within 100 ms
  auto played = audio.recordsOf(engine::RecordingAudioEngine::Call::PlayEffect);
  ASSERT_EQ(played.size(), 1u);
  EXPECT_EQ(played[0].path, voice);
  EXPECT_EQ(played[0].pan, 0.0f);
  EXPECT_EQ(played[0].gain, 1.0f);

  ui.step(0.1);
  box->nextTxt();  // no voice
  box->nextTxt();
  played = audio.recordsOf(engine::RecordingAudioEngine::Call::PlayEffect);
  EXPECT_EQ(played.size(), 2u);

  BattleEffectSounds::install(nullptr);
  Singleton<BattleSound>::singletonClearFunc();
  Singleton<EfRichTextStyle>::singletonClearFunc();
  engine::AudioEngine::install(nullptr);
}

}  // namespace
