/*
 * Drives a recording audio engine through playback, pause, stop and volume calls, then checks both
 * the stored call list and the state it reports. The fixture puts a manual clock behind the
 * engine's wall clock, so record times are exact numbers the tests can compute. The tests start
 * from a fresh recorder and read back either the full list or a list filtered by call kind. The
 * last one routes calls through the global audio engine access point instead.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/base/Clock.h"

namespace {

using engine::RecordingAudioEngine;
using Call = RecordingAudioEngine::Call;
using State = RecordingAudioEngine::EffectState;

class AudioRecorderTest : public ::testing::Test {
 protected:
  // The wall clock is set by pointer to a fixture member, so TearDown must clear it before the
  // fixture and its clock are destroyed.
  void SetUp() override { engine::setWallClock(&clock); }
  void TearDown() override { engine::setWallClock(nullptr); }

  // The start value is in microseconds: 5,000,000 reads as 5000 in a record's millisecond time,
  // and the later advances of 250 and 100 give 5250 and 5350.
  engine::ManualClock clock{5000000};
  RecordingAudioEngine audio;
};

TEST_F(AudioRecorderTest, KeepsEveryCallInOrderWithItsArgumentsAndTime) {
  audio.playBackgroundMusic("sound/main0.mp3", true);
  clock.advanceMilliseconds(250);
  const unsigned int id = audio.playEffect("sound/dot.mp3", false, 1.0f, -0.5f, 0.8f);
  clock.advanceMilliseconds(100);
  audio.pauseEffect(id);
  audio.stopBackgroundMusic(false);

  const auto& records = audio.records();
  ASSERT_EQ(records.size(), 4u);
  EXPECT_EQ(records[0].call, Call::PlayMusic);
  EXPECT_EQ(records[0].path, "sound/main0.mp3");
  EXPECT_TRUE(records[0].loop);
  EXPECT_EQ(records[0].timeMilliseconds, 5000);
  EXPECT_EQ(records[1].call, Call::PlayEffect);
  EXPECT_EQ(records[1].id, id);
  EXPECT_FLOAT_EQ(records[1].pan, -0.5f);
  EXPECT_FLOAT_EQ(records[1].gain, 0.8f);
  EXPECT_FLOAT_EQ(records[1].pitch, 1.0f);
  EXPECT_EQ(records[1].timeMilliseconds, 5250);
  EXPECT_EQ(records[2].call, Call::PauseEffect);
  EXPECT_EQ(records[2].id, id);
  EXPECT_EQ(records[2].timeMilliseconds, 5350);
  EXPECT_EQ(records[3].call, Call::StopMusic);
  EXPECT_FALSE(records[3].releaseData);
  EXPECT_EQ(audio.recordsOf(Call::PlayEffect).size(), 1u);
}

TEST_F(AudioRecorderTest, EffectIdsAreDistinctNonZeroAndTrackTheirState) {
  const unsigned int first = audio.playEffect("a.mp3", false, 1.0f, 0.0f, 1.0f);
  const unsigned int second = audio.playEffect("b.mp3", true, 1.0f, 0.0f, 1.0f);
  EXPECT_NE(first, 0u);
  EXPECT_NE(second, 0u);
  EXPECT_NE(first, second);

  // Pausing everything and then resuming only the second effect shows that state is kept for each
  // id and not once for the whole engine.
  audio.pauseAllEffects();
  EXPECT_EQ(audio.effectState(first), State::Paused);
  audio.resumeEffect(second);
  EXPECT_EQ(audio.effectState(second), State::Playing);
  EXPECT_EQ(audio.effectState(first), State::Paused);
  audio.stopEffect(first);
  EXPECT_EQ(audio.effectState(first), State::Stopped);
  audio.resumeEffect(first);  // a stopped effect does not come back
  EXPECT_EQ(audio.effectState(first), State::Stopped);
  audio.stopAllEffects();
  EXPECT_EQ(audio.effectState(second), State::Stopped);
  EXPECT_EQ(audio.effectState(12345), State::Unknown);
}

TEST_F(AudioRecorderTest, RefusedAndEmptyEffectsAnswerZeroButAreRecorded) {
  audio.refuseEffect("broken.mp3");
  EXPECT_EQ(audio.playEffect("broken.mp3", false, 1.0f, 0.0f, 1.0f), 0u);
  EXPECT_EQ(audio.playEffect("", false, 1.0f, 0.0f, 1.0f), 0u);
  EXPECT_NE(audio.playEffect("fine.mp3", false, 1.0f, 0.0f, 1.0f), 0u);
  // All three requests are counted, and the refused one comes first with id 0. ASSERT guards the
  // index on the next line.
  ASSERT_EQ(audio.recordsOf(Call::PlayEffect).size(), 3u);
  EXPECT_EQ(audio.recordsOf(Call::PlayEffect)[0].id, 0u);
}

TEST_F(AudioRecorderTest, MusicPauseResumeStopAndClampedVolumes) {
  audio.playBackgroundMusic("m.mp3", false);
  EXPECT_TRUE(audio.isBackgroundMusicPlaying());
  audio.pauseBackgroundMusic();
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());
  EXPECT_TRUE(audio.musicPaused());
  audio.resumeBackgroundMusic();
  EXPECT_TRUE(audio.isBackgroundMusicPlaying());
  audio.stopBackgroundMusic(true);
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());
  EXPECT_EQ(audio.musicPath(), "");
  audio.resumeBackgroundMusic();  // nothing was paused
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());

  // Values outside 0 to 1 are stored at the nearer bound, so 1.7 reads back as 1.0 and -0.2 as
  // 0.0.
  audio.setBackgroundMusicVolume(1.7f);
  audio.setEffectsVolume(-0.2f);
  EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 1.0f);
  EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 0.0f);
}

TEST_F(AudioRecorderTest, InstalledEngineReplacesTheBuiltInRecorder) {
  // The address is taken before installing, so the test can tell that passing null brings back the
  // same engine. The uninstall must also happen before the fixture's recorder is destroyed.
  engine::AudioEngine& builtIn = engine::AudioEngine::instance();
  engine::AudioEngine::install(&audio);
  engine::AudioEngine::instance().playEffect("x.mp3", false, 1.0f, 0.0f, 1.0f);
  engine::AudioEngine::install(nullptr);
  EXPECT_EQ(&engine::AudioEngine::instance(), &builtIn);
  EXPECT_EQ(audio.records().size(), 1u);
}

}  // namespace
