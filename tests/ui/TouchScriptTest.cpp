// Touch scripts: the reader's table of lines understood and refused, and the
// runner playing a script on a live battle scene through the HUD's widgets
// and the map, as `ironvale battle --player --touches FILE` plays it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "battle/logic/BattlePlayer.h"
#include "battle/scene/BattleOrderRequests.h"
#include "battle/scene/LiveSceneKit.h"
#include "foundation/UnitTypeIds.h"
#include "support/TouchScript.h"
#include "ui/Panels/battleUI/BattleScreenSet.h"

namespace {

using namespace scenetest;
using testsupport::TouchPlace;
using testsupport::TouchStep;

struct ReadCase {
  const char* name;
  const char* script;
  const char* expected;  // the steps read, or the refusal
};

std::string placeText(const TouchPlace& place) {
  char text[64];
  switch (place.kind) {
    case TouchPlace::Kind::kNode: return place.node;
    case TouchPlace::Kind::kMap: std::snprintf(text, sizeof text, "map(%g,%g)", place.point.x, place.point.y); break;
    case TouchPlace::Kind::kBy: std::snprintf(text, sizeof text, "by(%g,%g)", place.point.x, place.point.y); break;
  }
  return text;
}

std::string read(const std::string& script) {
  std::vector<TouchStep> steps;
  std::string error;
  if (!testsupport::parseTouchScript(script, steps, error)) return "refused: " + error;
  std::string text;
  for (const TouchStep& step : steps) {
    char head[48];
    std::snprintf(head, sizeof head, "%s%g@%d ", text.empty() ? "" : "; ", step.at, step.line);
    text += head;
    switch (step.kind) {
      case TouchStep::Kind::kTap: text += "tap " + placeText(step.from); break;
      case TouchStep::Kind::kPress: {
        char hold[24];
        std::snprintf(hold, sizeof hold, " %gs", step.hold);
        text += "press " + placeText(step.from) + hold;
        break;
      }
      case TouchStep::Kind::kDrag: text += "drag " + placeText(step.from) + " " + placeText(step.to); break;
    }
  }
  return text;
}

class TouchScriptReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(TouchScriptReadTest, ReadsTheStepsOrRefusesTheScriptWithTheLine) {
  EXPECT_EQ(read(GetParam().script), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, TouchScriptReadTest,
    ::testing::Values(
        ReadCase{"every_kind_of_touch",
                 "# tour\n\n10 tap guide_battle_home  # home\n12.5 tap map 1750 1050\r\n13 press battle_item_missile\n"
                 "14 press map 1 2 0.5\n15 drag battle_item_radar map 700 400\n16 drag map 1 2 map 3 4\n"
                 "17 drag guide_battle_selectOrCancel by 0 111\n",
                 "10@3 tap guide_battle_home; 12.5@4 tap map(1750,1050); 13@5 press battle_item_missile 1s; "
                 "14@6 press map(1,2) 0.5s; 15@7 drag battle_item_radar map(700,400); 16@8 drag map(1,2) map(3,4); "
                 "17@9 drag guide_battle_selectOrCancel by(0,111)"},
        ReadCase{"empty_script", "# nothing\n\n", ""},
        ReadCase{"unknown_touch", "10 tap a\n11 swipe map 1 2\n", "refused: line 2: unknown touch \"swipe\" (tap, press or drag)"},
        ReadCase{"time_out_of_order", "10 tap a\n9 tap b\n", "refused: line 2: the time is before the line above"},
        ReadCase{"no_time", "tap a\n", "refused: line 1: a battle time in seconds comes first"},
        ReadCase{"time_not_finite", "nan tap a\n", "refused: line 1: a battle time in seconds comes first"},
        ReadCase{"time_past_a_day", "86401 tap a\n", "refused: line 1: a battle time in seconds comes first"},
        ReadCase{"map_point_cut_short", "1 tap map 5\n", "refused: line 1: tap needs a node name or map X Y"},
        ReadCase{"map_point_not_a_number", "1 tap map 5 y\n", "refused: line 1: tap needs a node name or map X Y"},
        ReadCase{"press_held_too_long", "1 press a 61\n", "refused: line 1: a press is held for 0 to 60 seconds"},
        ReadCase{"drag_without_an_end", "1 drag a\n", "refused: line 1: drag needs where it starts and map X Y or by DX DY"},
        ReadCase{"drag_by_as_a_start", "1 drag by 1 2 map 3 4\n",
                 "refused: line 1: drag needs where it starts and map X Y or by DX DY"},
        ReadCase{"words_left_over", "1 tap a b\n", "refused: line 1: \"b\" is more than the touch takes"}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

class TouchScriptPlayTest : public LiveSceneFixture {
 protected:
  void SetUp() override {
    LiveSceneFixture::SetUp();
    BattleScreenSet::install();
  }
};

TEST_F(TouchScriptPlayTest, TapsTheHudByNameAndOrdersOnTheMapAtTheirBattleTimes) {
  connect();
  ASSERT_FALSE(HasFatalFailure());
  advanceBattleTo(1000);
  play(10.0);
  centreCamera(kMapMiddle);
  const double now = scene->getBattleLogic()->getBattleTime() / 1000.0;
  const engine::Vec2 target = kGround;
  char script[256];
  std::snprintf(script, sizeof script, "%.1f tap guide_battle_selectOrCancel\n%.1f tap map %.0f %.0f\n%.1f tap no_such_node\n",
                now + 1.0, now + 2.0, target.x, target.y, now + 3.0);
  std::vector<TouchStep> steps;
  std::string error;
  ASSERT_TRUE(testsupport::parseTouchScript(script, steps, error)) << error;
  testsupport::TouchScriptRunner runner(*scene, steps, [this](double seconds) { play(seconds); });
  std::vector<std::string> played;
  const auto report = [&](const TouchStep& step, bool shown) { played.push_back(step.text + (shown ? "" : " (not shown)")); };
  runner.playDue(now, report);
  EXPECT_TRUE(played.empty()) << "nothing is due before its time";
  for (int i = 0; i < 200 && !runner.done(); ++i) {
    liveFrame();
    runner.playDue(scene->getBattleLogic()->getBattleTime() / 1000.0, report);
    if (played.size() == 1 && units().getSelectedUnits().empty()) ADD_FAILURE() << "select all selected nothing";
  }
  play(testsupport::BattleOrderDriver::kSettleSeconds * 2);
  ASSERT_EQ(played.size(), 3u);
  EXPECT_EQ(played[2], steps[2].text + " (not shown)");
  // Select all took the operable soldiers; the map tap sent them there.
  EXPECT_FALSE(units().getSelectedUnits().empty());
  bool moved = false;
  for (int32_t id : requestIds()) moved = moved || id == kReqMove || id == kReqMoveWithAttack;
  EXPECT_TRUE(moved) << "the map tap sent no move";
}

}  // namespace

namespace {

// A scripted battle on the loopback battle server with a second client: the
// script selects all, saves formation 1, cancels, recalls the formation by a
// tap, frees the idle harvesters, sends the soldiers off, calls a rally,
// fires a missile from the missile centre by a drag onto the map and, once
// the battle's first radar is allowed (minutes in: the battle time between is
// played fast), drops a radar by a drag; both clients agree on the state hash
// at every think tick, and the server's recording replays to the same hashes.
class TouchScriptTwoClientsTest : public LiveSceneFixture {
 protected:
  void SetUp() override {
    LiveSceneFixture::SetUp();
    BattleScreenSet::install();
  }
  void TearDown() override {
    afterFrame = nullptr;
    otherClients.clear();
    headless.reset();
    LiveSceneFixture::TearDown();
  }
  std::unique_ptr<HeadlessClient> headless;
};

TEST_F(TouchScriptTwoClientsTest, BothClientsHashAlikeThroughTheScriptedOrdersAndTheRecordingReplaysThem) {
  beforeStart = [this] {
    headless = std::make_unique<HeadlessClient>(*server);
    server->setTeam(kOwn, 1);
    server->setTeam(kEnemy, 2);
  };
  otherClients.push_back({kEnemy, &headless});
  afterFrame = [this] {
    if (headless != nullptr) headless->runFrames();
  };
  // A missile centre among the start units: its first missile is ready 3 s in.
  std::vector<StartUnit> units = defaultUnits();
  units.push_back({kOwn, static_cast<int16_t>(unittype::kMissileCenter), 30.0f, 60.0f});
  connect(units, {kOwn, kEnemy});
  ASSERT_FALSE(HasFatalFailure());
  advanceBattleTo(1000);
  play(10.0);
  centreCamera(kMapMiddle);
  const double at = scene->getBattleLogic()->getBattleTime() / 1000.0;
  const BattlePlayer* own = scene->getBattleLogic()->getPlayer(kOwn);
  ASSERT_NE(own, nullptr);
  const int32_t radarAllowed = own->getNextRadarTime();
  ASSERT_GT(radarAllowed / 1000.0, at + 60.0) << "the first radar comes minutes in";
  const double radarAt = radarAllowed / 1000.0 + 1.0;
  char script[768];
  std::snprintf(script, sizeof script,
                "%.1f tap guide_battle_selectOrCancel\n%.1f tap battle_item_formation_1\n"
                "%.1f tap guide_battle_selectOrCancel\n%.1f tap battle_item_formation_1\n"
                "%.1f tap map %.0f %.0f\n%.1f tap guide_battle_free\n%.1f tap battle_item_together\n"
                "%.1f drag battle_item_missile map %.0f %.0f\n%.1f drag guide_battle_radar_btn map %.0f %.0f\n",
                at + 0.5, at + 1.0, at + 1.5, at + 2.0, at + 2.5, kGround.x, kGround.y, at + 3.5, at + 4.0, at + 4.5,
                kGround.x, kGround.y, radarAt, kMapMiddle.x, kMapMiddle.y);
  std::vector<TouchStep> steps;
  std::string error;
  ASSERT_TRUE(testsupport::parseTouchScript(script, steps, error)) << error;
  testsupport::TouchScriptRunner runner(*scene, steps, [this](double seconds) { play(seconds); });
  std::vector<std::string> missed;
  for (int i = 0; i < 800 && !runner.done(); ++i) {
    const double now = scene->getBattleLogic()->getBattleTime() / 1000.0;
    // Up to a few seconds before a step far ahead the battle runs without
    // frames of the scene between (both clients still run every frame).
    if (steps[runner.played()].at - now > 10.0) {
      advanceBattleTo(static_cast<int32_t>((steps[runner.played()].at - 5.0) * 1000.0));
      ASSERT_FALSE(HasFatalFailure());
      centreCamera(kMapMiddle);
    }
    liveFrame();
    runner.playDue(scene->getBattleLogic()->getBattleTime() / 1000.0, [&](const TouchStep& step, bool shown) {
      if (!shown) missed.push_back(step.text);
    });
  }
  play(3.0);
  EXPECT_TRUE(runner.done());
  EXPECT_EQ(missed, std::vector<std::string>{});
  const std::vector<int32_t> ids = requestIds();
  const auto sent = [&ids](int32_t id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); };
  EXPECT_TRUE(sent(kReqMove) || sent(kReqMoveWithAttack)) << "the soldiers were not sent off";
  EXPECT_TRUE(sent(70127)) << "no rally call";
  EXPECT_TRUE(sent(kReqMissile)) << "no missile";
  EXPECT_EQ(requestsOf(kReqRadar).size(), 1u) << "no radar";
  // The echo placed the radar: the next one waits again.
  EXPECT_GT(own->getNextRadarTime(), radarAllowed);
  EXPECT_TRUE(sameHashesOver(scene->hashes, headless->hashes, 1000)) << "the battle did not run to the radar";
  EXPECT_EQ(server->failures(), std::vector<std::string>{});
  std::string refused;
  EXPECT_TRUE(sameHashesOver(replayedHashes(server->recording(), refused), scene->hashes, 1000)) << refused;
}

}  // namespace
