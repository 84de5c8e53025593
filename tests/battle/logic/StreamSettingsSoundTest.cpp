// Battle settings from the settings store, and the battle's sounds on the
// recording audio engine: repeat suppression, stereo placement, whose voices.
#include <gtest/gtest.h>

#include "StreamTestKit.h"
#include "battle/logic/BattleSetting.h"
#include "battle/unit/BattleUnitManager.h"
#include "battle/unit/Unit.h"
#include "engine/scene/Node.h"
#include "battle/logic/BattleSound.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/base/Clock.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SettingsStore.h"
#include "foundation/CFGSound.h"
#include "support/TempDir.h"
#include "support/WritableFolder.h"

using namespace streamtest;
using Call = engine::RecordingAudioEngine::Call;

namespace {

// The members are built in declaration order and destroyed in reverse, so the writable folder is
// in place before the pool drain starts and is still there when the drain is destroyed.
class StreamSettings : public ::testing::Test {
 protected:
  testsupport::WritableFolder writable;
  PoolDrain drain;
};

// Covers both sources of a switch: the built-in default while the store has no key, and the stored
// string after a reload. Switches 2 and 3 default to on, 1 and 4 to off, and the numbers just
// outside that range, 0 and 5, read as off.
TEST_F(StreamSettings, SwitchesComeFromTheStoreWithTheirFirstRunDefaults) {
  BattleSetting setting;
  EXPECT_FALSE(setting.getSwitch(1));
  EXPECT_TRUE(setting.getSwitch(2));
  EXPECT_TRUE(setting.getSwitch(3));
  EXPECT_FALSE(setting.getSwitch(4));
  EXPECT_FALSE(setting.getSwitch(0));
  EXPECT_FALSE(setting.getSwitch(5));
  EXPECT_EQ(BattleSetting::keyFor(3), "BattleGameSettingUI_battleSetting3");

  int announced = 0;
  engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();
  // The callback holds a reference to the local counter, so the listener has to be removed before
  // this test returns; a later event would otherwise write to a dead variable.
  engine::EventListenerCustom* listener =
      events->addCustomEventListener(BattleSetting::kChangedEvent, [&](engine::CustomEvent*) { ++announced; });
  setting.reload();  // nothing stored yet: the defaults stay
  EXPECT_TRUE(setting.getSwitch(2));
  EXPECT_TRUE(setting.getSwitch(3));
  EXPECT_EQ(announced, 1);

  engine::SettingsStore& store = engine::SettingsStore::getInstance();
  // Each stored value is the opposite of that switch's default, so a switch that ignored the store
  // would fail. The "7" shows that on is not limited to the string "1".
  store.setStringForKey(BattleSetting::keyFor(1), "1");
  store.setStringForKey(BattleSetting::keyFor(2), "0");
  store.setStringForKey(BattleSetting::keyFor(3), "0");
  store.setStringForKey(BattleSetting::keyFor(4), "7");
  setting.reload();
  EXPECT_TRUE(setting.getSwitch(1));
  EXPECT_FALSE(setting.getSwitch(2));
  EXPECT_FALSE(setting.getSwitch(3));
  EXPECT_TRUE(setting.getSwitch(4));
  // Four switches flipped, yet the count rose by one: the event is sent once per reload, not once
  // per switch. The first reload announced too, although it changed nothing.
  EXPECT_EQ(announced, 2);
  events->removeEventListener(listener);
}

TEST(StreamSoundPlacement, PanAndGainFollowTheDistanceFromTheViewCentre) {
  struct Case {
    float dx, dy;
    bool heard;
    float pan, gain;
  };
  // Offsets are in tiles from the view centre, negative dx being left. Pan stays 0 up to 4 tiles
  // sideways, then grows to full at 10: 5 tiles left gives -(5 - 4) / (10 - 4) = -1/6. Gain is not
  // one straight line, since 4 and 5 tiles both expect 0.75, while 23.9 tiles expects 0.1 / 23,
  // about 0.004.
  const Case cases[] = {
      {0.5f, 0.5f, true, 0.0f, 1.0f},                        // near: full gain
      {-5.0f, 0.0f, true, -1.0f / 6.0f, 0.75f},              // 5 tiles left
      {12.0f, 0.0f, true, 1.0f, 0.4f},                       // beyond 10 tiles: fully right
      {4.0f, 0.0f, true, 0.0f, 0.75f},                       // the edge of the centre band
      {0.0f, 23.9f, true, 0.0f, (24.0f - 23.9f) / 23.0f},    // a death 23.9 tiles away
      {0.0f, 24.1f, false, 0.0f, 0.0f},                      // and 24.1 tiles: nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
    // Both start at a value no case expects, so an output left unwritten fails the comparisons.
    // For a sound that is not heard, neither output is checked.
    float pan = 9.0f;
    float gain = 9.0f;
    ASSERT_EQ(BattleSound::placeSound(c.dx, c.dy, pan, gain), c.heard);
    if (!c.heard) continue;
    EXPECT_FLOAT_EQ(pan, c.pan);
    EXPECT_FLOAT_EQ(gain, c.gain);
    EXPECT_LE(gain, 1.0f);
  }
  EXPECT_EQ(BattleSound::typeToString(7), "hit");
  EXPECT_EQ(BattleSound::typeToString(8), "");
  EXPECT_EQ(BattleSound::classToString(kUnitClassBuilding), "building");
  EXPECT_EQ(BattleSound::classToString(kUnitClassTree), "");
}

class StreamSound : public ::testing::Test {
 protected:
  testsupport::WritableFolder writable;
  StreamSound() {
    engine::setWallClock(&clock);
    // Repeat suppression compares times on this clock, and a play time of 0 stands for "not
    // remembered", so the clock starts far from zero.
    clock.setMicroseconds(5000000000000LL);
    engine::AudioEngine::install(&audio);
    searchPaths = engine::FileUtils::getInstance().getSearchPaths();
    engine::FileUtils::getInstance().addSearchPath(dir.path(), true);
    // An effect is recorded only if its file can be found, so every path the tests expect to hear
    // needs a placeholder here. The content does not matter to the recording engine.
    for (const char* file : {"sound/battle/soldier/tank/die0.mp3", "sound/battle/soldier/tank/shot0.mp3",
                             "sound/battle/soldier/tank/selected0.mp3", "sound/battle/soldier/tank/selected1.mp3",
                             "sound/battle/soldier/tank/selected2.mp3", "sound/battle/soldier/tank/move0.mp3",
                             "sound/battle/soldier/tank/move1.mp3", "sound/battle/soldier/tank/move2.mp3",
                             "sound/battle/announcer/trainStart.mp3", "sound/battle/backgroundMusic/main0.mp3"}) {
      dir.write(file, "x");
    }
    BattlePlayer own;
    own.setPlayerId(kFirst);
    self = logic.addPlayer(own);
    BattlePlayer other;
    other.setPlayerId(kSecond);
    enemy = logic.addPlayer(other);
    logic.setSelf(self);
    sound.setPlayer(self);
    // The sound table is static and shared with other tests. It is saved, then emptied and marked
    // as loaded, so that paths have no row and fall back to the default interval unless a test
    // adds one.
    sounds = CFGSound::array;
    soundsLoaded = CFGSound::loaded;
    CFGSound::array.clear();
    CFGSound::loaded = true;
  }
  // The body runs before the members are destroyed, so the audio engine and the clock are
  // uninstalled while they still exist. It also runs after a failed ASSERT, which keeps the shared
  // tables and search paths intact for the next test.
  ~StreamSound() override {
    CFGSound::array = sounds;
    CFGSound::loaded = soundsLoaded;
    engine::FileUtils::getInstance().setSearchPaths(searchPaths);
    engine::AudioEngine::install(nullptr);
    engine::setWallClock(nullptr);
  }
  // Builds a source without a real unit. A tile is 70 units wide, so -5 tiles puts it at x = 500 -
  // 350 = 150, with the view centre at 500.
  BattleSoundSource tank(const BattlePlayer* owner, float dxTiles = 0.0f) const {
    BattleSoundSource source;
    source.unitClass = kUnitClassSoldier;
    source.artFolder = "tank";
    source.position = engine::Vec2(500.0f + dxTiles * 70.0f, 300.0f);
    source.viewCentre = engine::Vec2(500.0f, 300.0f);
    source.owner = owner;
    return source;
  }
  // A running total since the fixture was built, so the tests compare it with cumulative counts.
  size_t effects() const { return audio.recordsOf(Call::PlayEffect).size(); }

  PoolDrain drain;
  engine::ManualClock clock;
  engine::RecordingAudioEngine audio;
  testsupport::TempDir dir;
  std::vector<std::string> searchPaths;
  BattleLogic logic;
  BattlePlayer* self = nullptr;
  BattlePlayer* enemy = nullptr;
  BattleSound sound;
  std::map<std::string, CFGSound> sounds;
  bool soundsLoaded = false;
};

TEST_F(StreamSound, RepeatsWithinTheIntervalAreSuppressed) {
  const std::string path = "sound/battle/announcer/trainStart.mp3";
  sound.playBattle(path, self, 0);  // no table row: 2000 ms
  clock.advanceMilliseconds(1999);
  sound.playBattle(path, self, 0);
  EXPECT_EQ(effects(), 1u);
  // The suppressed attempt at 1999 ms must not restart the interval. Measured from the first play,
  // 2000 ms have now passed and the sound plays; measured from the attempt, it would be only 1 ms.
  clock.advanceMilliseconds(1);
  sound.playBattle(path, self, 0);
  EXPECT_EQ(effects(), 2u);

  CFGSound row;
  row.name = path;
  row.interval = 500;
  CFGSound::array[path] = row;
  // 500 ms is enough only because the row's interval replaces the 2000 ms default.
  clock.advanceMilliseconds(500);
  sound.playBattle(path, self, 0);
  EXPECT_EQ(effects(), 3u);
  sound.playBattle(path, enemy, 0);  // another player's announcer line
  EXPECT_EQ(effects(), 3u);

  // A missing file is still remembered; with effect volume 0 nothing is.
  sound.playEffect("sound/battle/none.mp3", 0, 0.0f, 1.0f);
  EXPECT_NE(sound.getPlayTime("sound/battle/none.mp3"), 0);
  EXPECT_EQ(effects(), 3u);
  sound.setEffectVolume(0.0f);
  sound.playEffect("sound/battle/other.mp3", 0, 0.0f, 1.0f);
  EXPECT_EQ(sound.getPlayTime("sound/battle/other.mp3"), 0);
}

TEST_F(StreamSound, PositionalSoundsArePlacedAndVoicesAreTheViewedPlayersOnly) {
  sound.playBattle(tank(enemy, -5.0f), kSoundDie);
  // An ASSERT, because the next line calls back(), which is undefined on an empty list.
  ASSERT_EQ(effects(), 1u);
  const auto die = audio.recordsOf(Call::PlayEffect).back();
  EXPECT_EQ(die.path, "sound/battle/soldier/tank/die0.mp3");
  EXPECT_FLOAT_EQ(die.pan, -1.0f / 6.0f);
  // The shot file exists and has not played yet, so only the distance, 30 tiles against a limit of
  // 24, can silence it.
  sound.playBattle(tank(enemy, 30.0f), kSoundShot);  // too far
  EXPECT_EQ(effects(), 1u);

  sound.playBattle(tank(enemy), kSoundSelected);  // another player's unit: no voice
  EXPECT_EQ(effects(), 1u);
  sound.playBattle(tank(self), kSoundSelected);
  ASSERT_EQ(effects(), 2u);
  // Three selected files exist and any of them may be chosen, so only the start of the path is
  // compared.
  EXPECT_EQ(audio.recordsOf(Call::PlayEffect).back().path.rfind("sound/battle/soldier/tank/selected", 0), 0u);

  logic.setViewedPlayerId(0);  // an observer hears positions, no voices
  sound.playBattle(tank(self), kSoundMove);
  EXPECT_EQ(effects(), 2u);
  // The die sound last played at the start of this test. 200 ms is enough for it to repeat, far
  // less than the announcer line's 2000 ms.
  clock.advanceMilliseconds(200);
  sound.playBattle(tank(self, 1.0f), kSoundDie);
  EXPECT_EQ(effects(), 3u);

  logic.setBattleSoundOn(false);
  // Moves past the repeat interval again, so the silence comes from the switch and not from
  // suppression.
  clock.advanceMilliseconds(200);
  sound.playBattle(tank(self), kSoundDie);
  EXPECT_EQ(effects(), 3u);
}

TEST_F(StreamSound, UnitsOnTheBattlefieldArePlacedFromTheirParentsSpace) {
  const std::vector<CFGUnit> units = CFGUnit::array;
  const bool loaded = CFGUnit::loaded;
  CFGUnit row;
  row.id = 21001;
  row.hp = 100;
  CFGUnit::array = {row};
  CFGUnit::loaded = true;
  Unit* rifleman = BattleUnitManager::instance(false)->createUnit(21001);
  ASSERT_NE(rifleman, nullptr);
  rifleman->setResourceFolder("tank");
  rifleman->setPlayer(enemy);
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  // Five tiles left of the window's centre, which should give the same pan of -1/6 as the
  // hand-built source in the test above.
  rifleman->setPosition(engine::Vec2(window.width * 0.5f - 5.0f * 70.0f, window.height * 0.5f));
  sound.playBattle(rifleman, kSoundDie);  // not in the scene graph: silent
  EXPECT_EQ(effects(), 0u);
  engine::Node* parent = engine::Node::create();
  parent->addChild(rifleman);
  // The clock has not moved since the silent attempt, so this play also shows that an attempt
  // outside the scene graph is not remembered as a play.
  sound.playBattle(rifleman, kSoundDie);
  ASSERT_EQ(effects(), 1u);
  EXPECT_EQ(audio.recordsOf(Call::PlayEffect).back().path, "sound/battle/soldier/tank/die0.mp3");
  EXPECT_FLOAT_EQ(audio.recordsOf(Call::PlayEffect).back().pan, -1.0f / 6.0f);
  parent->removeAllChildren();
  CFGUnit::array = units;
  CFGUnit::loaded = loaded;
}

TEST_F(StreamSound, MusicAndVolumes) {
  sound.playBackgroundMusic("sound/battle/backgroundMusic/main0.mp3");
  sound.playBackgroundMusic("sound/battle/backgroundMusic/main0.mp3");  // already playing: not restarted
  EXPECT_EQ(audio.recordsOf(Call::PlayMusic).size(), 1u);
  EXPECT_TRUE(audio.musicLoops());
  engine::SettingsStore& store = engine::SettingsStore::getInstance();
  // Volumes are stored as percentages in text: "40" becomes 0.4. Key 0 is music and key 1 is
  // effects; the deleted key falls back to full volume.
  store.setStringForKey("GameSettingVoiceValue0", "40");
  store.deleteValueForKey("GameSettingVoiceValue1");
  sound.loadVolumeFromUserSetting();
  EXPECT_FLOAT_EQ(sound.getMusicVolume(), 0.4f);
  EXPECT_FLOAT_EQ(sound.getEffectVolume(), 1.0f);
  // The loaded volume must also reach the audio engine, not just the value kept by the sound
  // object.
  EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 0.4f);
  store.deleteValueForKey("GameSettingVoiceValue0");
  sound.reset();
  EXPECT_EQ(sound.getCurrentMusic(), "");
  EXPECT_EQ(sound.getPlayer(), nullptr);
  EXPECT_FLOAT_EQ(sound.getMusicVolume(), 1.0f);
}

}  // namespace
