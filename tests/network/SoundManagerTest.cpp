// Hall and system sound on the recording audio engine and a manual clock:
// start limits, file paths, the music, volumes from the settings store, and
// the broadcast waiting state.
#include "network/SoundManager.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/audio/RecordingAudioEngine.h"
#include "engine/base/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SettingsStore.h"
#include "support/TempDir.h"

namespace {

using engine::RecordingAudioEngine;
using Call = RecordingAudioEngine::Call;

// Gives each test a new SoundManager on a recording audio engine, a manual clock and a temporary
// writable directory. Creating the manager already sets volumes on the audio engine, so the fakes
// have to be installed before the first call of sound().
class SoundManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::setWallClock(&clock_);
    engine::AudioEngine::install(&audio_);
    engine::SettingsStore::destroyInstance();
    // The previous path is kept for TearDown. The settings store was dropped just before, so
    // stored values of an earlier test do not carry over in its instance.
    savedWritablePath_ = engine::FileUtils::getInstance().getWritablePath();
    engine::FileUtils::getInstance().setWritablePath(writable_.path());
    Singleton<SoundManager>::singletonClearFunc();
  }
  // The manager goes first, while the audio engine and clock it uses are still installed. Both are
  // members of the fixture, so the engine's pointers to them are cleared before they are
  // destroyed.
  void TearDown() override {
    Singleton<SoundManager>::singletonClearFunc();
    engine::SettingsStore::destroyInstance();
    engine::FileUtils::getInstance().setWritablePath(savedWritablePath_);
    engine::AudioEngine::install(nullptr);
    engine::setWallClock(nullptr);
  }

  // Creates the manager on first use, so a test can prepare the settings store beforehand.
  SoundManager& sound() { return *SoundManager::instance(true); }
  // Plays a hall effect at full gain without looping. The result is the effect's id, or 0 when the
  // request was turned down.
  unsigned int play(const std::string& path) { return sound().playEffectSounds(path.c_str(), kSoundTypeHallEffect, 1.0f, false); }
  std::vector<std::string> effectPaths() const {
    std::vector<std::string> paths;
    for (const auto& record : audio_.recordsOf(Call::PlayEffect)) paths.push_back(record.path);
    return paths;
  }
  void advance(int64_t milliseconds) { clock_.advanceMilliseconds(milliseconds); }

  // In microseconds. The start far from zero leaves room to set the clock back by an hour.
  engine::ManualClock clock_{1700000000000000LL};
  RecordingAudioEngine audio_;
  testsupport::TempDir writable_;

 private:
  std::string savedWritablePath_;
};

// The limit is inclusive at 300 ms. The requests fall at 0, 299, 300, 599 and 600 ms; those at 299
// and 599 are refused, which leaves three starts.
TEST_F(SoundManagerTest, OneFileStartsAtMostOnceIn300MillisecondsCountedFromItsLastStart) {
  EXPECT_NE(play("sound/hall/a.mp3"), 0u);
  advance(299);
  EXPECT_EQ(play("sound/hall/a.mp3"), 0u);
  advance(1);
  EXPECT_NE(play("sound/hall/a.mp3"), 0u);  // 300 ms after the first start
  // The refused request left the time alone; the start at 300 ms refreshed it.
  advance(299);
  EXPECT_EQ(play("sound/hall/a.mp3"), 0u);
  advance(1);
  EXPECT_NE(play("sound/hall/a.mp3"), 0u);
  EXPECT_EQ(effectPaths(), std::vector<std::string>(3, "sound/hall/a.mp3"));
}

// A new file is refused while six others have started within the last 1000 ms, the end included:
// "new" is refused at 900 and at 1000 ms and plays at 1001 ms. Seven starts result, the six others
// and this one.
TEST_F(SoundManagerTest, SixOtherFilesWithinASecondBlockANewFileUntilTheyAge) {
  const std::vector<std::string> others = {"o1", "o2", "o3", "o4", "o5", "o6"};
  for (const std::string& other : others) ASSERT_NE(play(other), 0u) << other;  // five before the sixth: allowed
  advance(900);
  EXPECT_EQ(play("new"), 0u);
  advance(100);
  EXPECT_EQ(play("new"), 0u) << "others started exactly 1000 ms ago still count";
  advance(1);
  // Had the refused file been listed at 900 ms, this start would fall within its 300 ms.
  EXPECT_NE(play("new"), 0u);
  EXPECT_EQ(effectPaths().back(), "new");
  EXPECT_EQ(effectPaths().size(), 7u);
}

// A file keeps its place in the list when it starts again, and only files before that place count
// against it. "g" is therefore held back by "a" to "f", but never holds them back.
TEST_F(SoundManagerTest, OnlyFilesListedBeforeAKnownFileCountAgainstIt) {
  const std::vector<std::string> early = {"a", "b", "c", "d", "e", "f"};
  for (const std::string& path : early) ASSERT_NE(play(path), 0u) << path;
  // 1001 ms is past both limits: the six no longer count against "g", and they may start again
  // themselves.
  advance(1001);
  ASSERT_NE(play("g"), 0u);  // listed seventh, while the six have aged
  // Restarting "f" finds five recent files before it, one short of the limit. "g" stands behind it
  // and does not count.
  for (const std::string& path : early) ASSERT_NE(play(path), 0u) << path;
  advance(300);
  // Six files listed before "g" started within the second: "g" waits, while
  // "a", listed first, has none before it.
  EXPECT_EQ(play("g"), 0u);
  EXPECT_NE(play("a"), 0u);
  // "b" to "f" last started 1001 ms ago and "a" 701 ms ago, so one recent file stands before "g".
  advance(701);
  EXPECT_NE(play("g"), 0u) << "b to f have aged; a alone is recent";
}

TEST_F(SoundManagerTest, StartsAfterTheClockWasSetBackCountAsLongAgo) {
  // The device's clock set back an hour: the starts of the hour before are
  // "in the future" and hold nothing back, neither the file itself nor others.
  ASSERT_NE(play("a"), 0u);
  const std::vector<std::string> others = {"o1", "o2", "o3", "o4", "o5"};
  for (const std::string& other : others) ASSERT_NE(play(other), 0u) << other;
  // Moves back 3,600,000 ms, so the age of the six starts becomes negative. Comparing only for
  // "less than 300" would take a negative age for a recent start and block the file for an hour.
  advance(-3600 * 1000);
  EXPECT_NE(play("a"), 0u) << "its start an hour ahead is no start within 300 ms";
  // "a" has started again on the new time by now, so of the six files before "new" one is recent
  // and five lie ahead.
  EXPECT_NE(play("new"), 0u) << "the six starts an hour ahead are none within the last second";
  // From the new time on the limits hold as before.
  advance(299);
  EXPECT_EQ(play("a"), 0u);
  advance(1);
  EXPECT_NE(play("a"), 0u);
  // Six starts before the clock change, then "a", "new" and "a" again.
  EXPECT_EQ(effectPaths().size(), 9u);
}

// A gain of exactly 0.01 is already silent, while 0.0101 plays.
TEST_F(SoundManagerTest, GainAtOrBelowTheInaudibleLimitPlaysNothing) {
  EXPECT_EQ(sound().playEffectSounds("quiet.mp3", kSoundTypeHallEffect, 0.01f, false), 0u);
  EXPECT_EQ(sound().playEffectSounds("silent.mp3", kSoundTypeHallEffect, 0.0f, false), 0u);
  EXPECT_TRUE(audio_.recordsOf(Call::PlayEffect).empty());
  // The same file was refused a moment ago and the clock has not moved, so a request refused for
  // its gain does not count as a start. Pitch 1 and pan 0 are what the manager passes on by
  // itself.
  EXPECT_NE(sound().playEffectSounds("quiet.mp3", kSoundTypeHallEffect, 0.0101f, true), 0u);
  const auto played = audio_.recordsOf(Call::PlayEffect);
  ASSERT_EQ(played.size(), 1u);
  EXPECT_FLOAT_EQ(played[0].gain, 0.0101f);
  EXPECT_FLOAT_EQ(played[0].pitch, 1.0f);
  EXPECT_FLOAT_EQ(played[0].pan, 0.0f);
  EXPECT_TRUE(played[0].loop);
}

TEST_F(SoundManagerTest, WhilePausedEveryRequestGivesZeroAndNothingSounds) {
  sound().setPausePlaySound(true);
  // Drops what was recorded up to and including the pause, so the check below sees the requests
  // alone.
  audio_.clearRecords();
  // Both ways to start a sound are tried with each type, among them 9, which has no folder of its
  // own.
  for (const int type : {4, 5, 6, 7, 9}) {
    EXPECT_EQ(sound().playSystemSound("choice", static_cast<SoundType>(type), 1, false), 0u) << type;
    EXPECT_EQ(sound().playEffectSounds("sound/hall/a.mp3", static_cast<SoundType>(type), 1.0f, false), 0u) << type;
  }
  EXPECT_TRUE(audio_.records().empty());
  sound().setPausePlaySound(false);
  EXPECT_NE(sound().playSystemSound("getAward", kSoundTypeHallEffect, 0, false), 0u);
}

// The type is a plain number, so a row can also give values that no branch knows, such as 0 and 9.
struct PathCase {
  const char* name;
  const char* soundName;
  int type;
  short variant;
  const char* path;
};

class SoundPathTest : public SoundManagerTest, public ::testing::WithParamInterface<PathCase> {};

TEST_P(SoundPathTest, NameTypeAndVariantGiveTheFile) {
  const PathCase& row = GetParam();
  EXPECT_NE(sound().playSystemSound(row.soundName, static_cast<SoundType>(row.type), row.variant, false), 0u);
  EXPECT_EQ(effectPaths(), std::vector<std::string>{row.path});
  const auto played = audio_.recordsOf(Call::PlayEffect);
  ASSERT_EQ(played.size(), 1u);
  EXPECT_FLOAT_EQ(played[0].gain, 1.0f) << "system sounds always ask for full gain";
}

// The type picks the folder: 4 the broadcasts, 6 the hall, 5 and unknown types sound/system/other.
// A variant above zero is appended to the name, so "viewClose" with 2 gives viewClose2.mp3; zero
// and negative ones add nothing. "choice" is picked at random for type 5, so with type 6 it keeps
// its 4. The row names become test names, for which gtest accepts letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Paths, SoundPathTest,
    ::testing::Values(
        PathCase{"hall_plain", "viewClose", 6, 0, "sound/hall/viewClose.mp3"},
        PathCase{"hall_numbered", "viewClose", 6, 2, "sound/hall/viewClose2.mp3"},
        PathCase{"hall_negative_variant_is_plain", "viewClose", 6, -3, "sound/hall/viewClose.mp3"},
        PathCase{"broadcast_plain", "firstBlood", 4, 0, "sound/system/broadcast/firstBlood.mp3"},
        PathCase{"broadcast_numbered", "firstBlood", 4, 12, "sound/system/broadcast/firstBlood12.mp3"},
        PathCase{"system_pick_plain", "errorTip", 5, 0, "sound/system/other/errorTip.mp3"},
        PathCase{"system_pick_numbered", "errorTip", 5, 3, "sound/system/other/errorTip3.mp3"},
        PathCase{"unknown_type_plain", "viewClose", 9, 0, "sound/system/other/viewClose.mp3"},
        PathCase{"unknown_type_numbered", "viewClose", 0, 2, "sound/system/other/viewClose2.mp3"},
        PathCase{"choice_of_another_type_keeps_its_variant", "choice", 6, 4, "sound/hall/choice4.mp3"}),
    [](const ::testing::TestParamInfo<PathCase>& info) { return std::string(info.param.name); });

// Two different names, so both start at the same instant without meeting the 300 ms limit.
TEST_F(SoundManagerTest, EffectsKeepTheLoopFlagOfTheRequest) {
  sound().playSystemSound("getAward", kSoundTypeHallEffect, 0, true);
  sound().playSystemSound("sendMsg", kSoundTypeHallEffect, 0, false);
  const auto played = audio_.recordsOf(Call::PlayEffect);
  ASSERT_EQ(played.size(), 2u);
  EXPECT_TRUE(played[0].loop);
  EXPECT_FALSE(played[1].loop);
}

TEST_F(SoundManagerTest, ChoicePicksOneOfSixVariantsFromTheSeededSource) {
  // Each draw begins with a new manager, whose list of starts is empty, and seeds it before the
  // first pick. Without the advance, repeated picks of one variant would be refused and missing
  // from the result.
  const auto draw = [this](uint32_t seed, int count) {
    Singleton<SoundManager>::singletonClearFunc();
    sound().seedRandom(seed);
    audio_.clearRecords();
    for (int i = 0; i < count; ++i) {
      sound().playSystemSound("choice", kSoundTypeSystemPick, 0, false);
      advance(1001);  // past every start limit
    }
    return effectPaths();
  };
  const std::vector<std::string> first = draw(7, 60);
  ASSERT_EQ(first.size(), 60u);
  // As a set, the 60 picks must equal the six names exactly: no variant is missing and none lies
  // outside 1 to 6. The fixed seed makes this the same on each run.
  std::set<std::string> seen(first.begin(), first.end());
  std::set<std::string> all;
  for (int variant = 1; variant <= 6; ++variant) {
    all.insert("sound/system/other/choice" + std::to_string(variant) + ".mp3");
  }
  EXPECT_EQ(seen, all);
  EXPECT_EQ(draw(7, 60), first) << "the same seed gives the same picks";
  EXPECT_NE(draw(8, 60), first);
  // A variant given with "choice" is replaced by the pick.
  Singleton<SoundManager>::singletonClearFunc();
  // This manager is not seeded by the test, so the pick is checked only for being one of the six,
  // which choice9 is not.
  audio_.clearRecords();
  sound().playSystemSound("choice", kSoundTypeSystemPick, 9, false);
  ASSERT_EQ(effectPaths().size(), 1u);
  EXPECT_EQ(all.count(effectPaths()[0]), 1u) << effectPaths()[0];
}

TEST_F(SoundManagerTest, HallMusicAlwaysStopsAndRestartsLooping) {
  // Creates the manager first, so that the volumes it sets on creation are cleared with the
  // records below.
  sound();
  audio_.clearRecords();
  // Music ignores the variant 3 and the loop flag false, and gives 0 although it plays, because
  // there is no effect id to return. Asking for the same file again at the same moment restarts
  // it: the 300 ms limit does not apply to music.
  EXPECT_EQ(sound().playSystemSound("hallBackgroundMusic", kSoundTypeHallMusic, 3, false), 0u);
  EXPECT_EQ(sound().playSystemSound("hallBackgroundMusic", kSoundTypeHallMusic, 0, false), 0u);
  advance(10);
  EXPECT_EQ(sound().playSystemSound("hallSelectArms", kSoundTypeHallMusic, 0, true), 0u);
  const auto& records = audio_.records();
  ASSERT_EQ(records.size(), 6u);
  const char* const paths[] = {"sound/hall/hallBackgroundMusic.mp3", "sound/hall/hallBackgroundMusic.mp3",
                               "sound/hall/hallSelectArms.mp3"};
  // Each request leaves two records, a stop at 2i and a play at 2i + 1, so three requests give
  // six.
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(records[2 * i].call, Call::StopMusic);
    EXPECT_FALSE(records[2 * i].releaseData);
    EXPECT_EQ(records[2 * i + 1].call, Call::PlayMusic);
    EXPECT_EQ(records[2 * i + 1].path, paths[i]);
    EXPECT_TRUE(records[2 * i + 1].loop);
  }
  EXPECT_TRUE(audio_.recordsOf(Call::PlayEffect).empty());
  sound().stopBackgroundMusic();
  EXPECT_FALSE(audio_.isBackgroundMusicPlaying());
  EXPECT_FALSE(audio_.records().back().releaseData);
}

struct VolumeCase {
  const char* name;
  const char* stored;  // null: the key is absent
  float volume;
};

// The store holds a percentage as text: "55" gives 0.55 and "70%" gives 0.70, as reading ends at
// the first character that is no digit. Text without leading digits counts as 0, while an absent
// key means full volume.
TEST_F(SoundManagerTest, StoredVolumesAreSetOnTheAudioEngineAtCreation) {
  const std::vector<VolumeCase> cases = {
      {"percentage", "55", 0.55f},     {"empty text", "", 1.0f},        {"absent key", nullptr, 1.0f},
      {"not a number", "abc", 0.0f},   {"leading digits", "70%", 0.70f}, {"zero", "0", 0.0f},
      {"full", "100", 1.0f},           {"negative, clamped by the engine", "-20", 0.0f},
  };
  for (const VolumeCase& row : cases) {
    // Each row is tried under both keys. The two are deleted beforehand, so the volume that is not
    // under test must come out as 1.0; a mix-up of the keys would show there.
    for (const char* key : {SoundManager::kMusicVolumeKey, SoundManager::kEffectVolumeKey}) {
      SCOPED_TRACE(std::string(row.name) + " in " + key);
      Singleton<SoundManager>::singletonClearFunc();
      engine::SettingsStore& settings = engine::SettingsStore::getInstance();
      settings.deleteValueForKey(SoundManager::kMusicVolumeKey);
      settings.deleteValueForKey(SoundManager::kEffectVolumeKey);
      if (row.stored != nullptr) settings.setStringForKey(key, row.stored);
      audio_.clearRecords();
      // The volumes are set by creation alone, once each, so the records are cleared just before
      // it.
      sound();
      const bool music = std::string(key) == SoundManager::kMusicVolumeKey;
      const auto musicSet = audio_.recordsOf(Call::SetMusicVolume);
      const auto effectsSet = audio_.recordsOf(Call::SetEffectsVolume);
      ASSERT_EQ(musicSet.size(), 1u);
      ASSERT_EQ(effectsSet.size(), 1u);
      const float expectedMusic = music ? row.volume : 1.0f;
      const float expectedEffects = music ? 1.0f : row.volume;
      EXPECT_FLOAT_EQ(musicSet[0].volume, expectedMusic);
      EXPECT_FLOAT_EQ(effectsSet[0].volume, expectedEffects);
    }
  }
}

TEST_F(SoundManagerTest, VolumesAreReadOnceAndTheSettersGoStraightToTheAudioEngine) {
  // Has to be stored before the first call of sound(), which creates the manager and reads the
  // value.
  engine::SettingsStore::getInstance().setStringForKey(SoundManager::kMusicVolumeKey, "40");
  EXPECT_FLOAT_EQ(sound().getVoiceVolume(), 0.40f);
  engine::SettingsStore::getInstance().setStringForKey(SoundManager::kMusicVolumeKey, "90");
  EXPECT_FLOAT_EQ(sound().getVoiceVolume(), 0.40f) << "the settings screen sets later changes itself";
  // The setters change the audio engine and leave the value read at creation alone: getVoiceVolume
  // still gives 0.40 after the music is set to 0.9.
  sound().setBackgroundMusicVolume(0.9f);
  sound().setEffectsVolume(0.25f);
  EXPECT_FLOAT_EQ(audio_.getBackgroundMusicVolume(), 0.9f);
  EXPECT_FLOAT_EQ(sound().getBackgroundMusicVolume(), 0.9f);
  EXPECT_FLOAT_EQ(sound().getEffectsVolume(), 0.25f);
  EXPECT_FLOAT_EQ(sound().getVoiceVolume(), 0.40f);
}

// The current broadcast changes only when the audio engine accepts the file, so "kill" stays
// current after "broken" is refused. A hall effect does not change it either.
TEST_F(SoundManagerTest, ARefusedFileGivesZeroAndIsNotTheCurrentBroadcast) {
  audio_.refuseEffect("sound/system/broadcast/broken.mp3");
  EXPECT_NE(sound().playSystemSound("kill", kSoundTypeBroadcast, 0, false), 0u);
  EXPECT_EQ(sound().playSystemSound("broken", kSoundTypeBroadcast, 0, false), 0u);
  EXPECT_EQ(sound().currentBroadcast(), "sound/system/broadcast/kill.mp3");
  const unsigned int id = sound().playSystemSound("getAward", kSoundTypeHallEffect, 0, false);
  sound().stopSoundEffect(id);
  EXPECT_EQ(audio_.effectState(id), RecordingAudioEngine::EffectState::Stopped);
  EXPECT_EQ(sound().currentBroadcast(), "sound/system/broadcast/kill.mp3") << "only broadcasts become current";
}

// `waiting` lists the broadcasts in the order in which they are asked for while another is busy.
struct BroadcastCase {
  const char* name;
  std::vector<std::string> waiting;
  const char* played;  // null: nothing plays
};

class BroadcastWaitTest : public SoundManagerTest, public ::testing::WithParamInterface<BroadcastCase> {};

// With "now" started at T, the busy time is T + 500 and the waiting requests come at T + 400.
// battleUpdate counts its argument as hundreds of milliseconds: 0.99 looks at T + 499 and does
// nothing, 1.0 looks at T + 500 and plays.
TEST_P(BroadcastWaitTest, TheStepPlaysOneWaitingBroadcastOnceTheBusyTimeIsReached) {
  const BroadcastCase& row = GetParam();
  ASSERT_NE(sound().playEffectSounds("now", kSoundTypeBroadcast, 1.0f, false), 0u);
  ASSERT_EQ(sound().currentBroadcast(), "now");
  const int64_t busyUntil = engine::nowMilliseconds() + 500;
  sound().setBroadcastBusyUntil(busyUntil);
  advance(400);  // past the start limits of "now"
  for (const std::string& path : row.waiting) {
    // A queued request gives 0 just as a refused one does; the list of waiting broadcasts shows
    // the difference. Equal paths are queued twice, and each entry keeps the gain 0.5 and the loop
    // flag for when it is played.
    EXPECT_EQ(sound().playEffectSounds(path.c_str(), kSoundTypeBroadcast, 0.5f, true), 0u) << path;
  }
  // Other effects are not held.
  EXPECT_NE(sound().playEffectSounds("click", kSoundTypeHallEffect, 1.0f, false), 0u);
  ASSERT_EQ(sound().waitingBroadcasts().size(), row.waiting.size());
  audio_.clearRecords();

  sound().battleUpdate(0.99f);  // now + 99 is before the busy-until time
  EXPECT_EQ(sound().getBroadcastBusyUntil(), busyUntil);
  EXPECT_TRUE(audio_.records().empty());
  // One broadcast plays and the rest of the queue is dropped, not kept for a later step. The busy
  // time goes back to 0 even when nothing was waiting.
  sound().battleUpdate(1.0f);  // now + 100 reaches it
  EXPECT_EQ(sound().getBroadcastBusyUntil(), 0);
  EXPECT_TRUE(sound().waitingBroadcasts().empty());
  const auto played = audio_.recordsOf(Call::PlayEffect);
  if (row.played == nullptr) {
    EXPECT_TRUE(played.empty());
    return;
  }
  ASSERT_EQ(played.size(), 1u);
  EXPECT_EQ(played[0].path, row.played);
  EXPECT_FLOAT_EQ(played[0].gain, 0.5f);
  EXPECT_TRUE(played[0].loop);
  EXPECT_EQ(sound().currentBroadcast(), row.played);
  // With the busy time back at 0 broadcasts play at once, and the step does nothing.
  advance(400);
  EXPECT_NE(sound().playEffectSounds("later", kSoundTypeBroadcast, 1.0f, false), 0u);
  audio_.clearRecords();
  sound().battleUpdate(1.0f);
  EXPECT_TRUE(audio_.records().empty());
}

// The pick is the first entry that differs from the current broadcast, or the last entry if none
// does. With "now" current, {"now", "b", "c"} skips "now" and plays "b", and "c" is never heard.
INSTANTIATE_TEST_SUITE_P(
    Picks, BroadcastWaitTest,
    ::testing::Values(BroadcastCase{"first_that_differs", {"now", "b", "c"}, "b"},
                      BroadcastCase{"first_of_all_when_it_differs", {"a", "b"}, "a"},
                      BroadcastCase{"last_when_all_equal_the_current", {"now", "now"}, "now"},
                      BroadcastCase{"empty_queue_plays_nothing", {}, nullptr}),
    [](const ::testing::TestParamInfo<BroadcastCase>& info) { return std::string(info.param.name); });

}  // namespace
