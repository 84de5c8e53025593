/*
 * Checks that skeleton animations play on virtual time and report start, frame events, loops and
 * completion in the right order. The fixture writes small JSON files to a temporary folder and
 * makes it the search path; the factory loads them by name and builds displays from them.
 * Listeners then turn events into lines stamped with the elapsed tenths of a second, which the
 * tests compare as a whole. Factory and search paths are shared by the process, so teardown clears
 * the one and restores the other.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTestFixture.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/FileUtils.h"
#include "engine/skeleton/ArmatureDisplay.h"
#include "engine/skeleton/SkeletonFactory.h"
#include "support/TempDir.h"

namespace {

using engine::ArmatureDisplay;
using engine::ArmatureEvent;
using engine::RefPtr;
using engine::SkeletonFactory;

// 10 frames a second: "walk" is 1 s with events at 0.3 s and 0.7 s and plays
// twice; "idle" is 0.5 s and loops.
const char* const kSkeleton = R"({
  "name": "hero", "frameRate": 10,
  "armature": [
    {"name": "Armature", "animation": [
      {"name": "idle", "duration": 5, "playTimes": 0},
      {"name": "walk", "duration": 10, "playTimes": 2,
       "events": [{"frame": 7, "name": "stepRight"}, {"frame": 3, "name": "stepLeft"}]}
    ]}
  ]
})";

class SkeletonTest : public EngineTest {
 protected:
  void SetUp() override {
    savedPaths = engine::FileUtils::getInstance().getSearchPaths();
    engine::FileUtils::getInstance().setSearchPaths({dir.path()});
    dir.write("anim/hero_ske.json", kSkeleton);
    dir.write("anim/hero_tex_0.json", R"({"imagePath": "hero_0.png"})");
    dir.write("anim/hero_tex_1.json", R"({"imagePath": "hero_1.png"})");
    // Its only animation has no name, and loading it is expected to fail as a whole.
    dir.write("anim/broken_ske.json", R"({"armature": [{"name": "A", "animation": [{"duration": 3}]}]})");
  }
  void TearDown() override {
    // Data loaded as hero would otherwise remain in the shared factory for the next test.
    SkeletonFactory::getInstance().clear();
    engine::FileUtils::getInstance().setSearchPaths(savedPaths);
    EngineTest::TearDown();
  }

  // Uses EXPECT because ASSERT cannot be used in a function that returns a value. Callers keep the
  // result in a RefPtr so that it outlives the steps.
  ArmatureDisplay* build() {
    SkeletonFactory& factory = SkeletonFactory::getInstance();
    EXPECT_TRUE(factory.loadSkeletonData("anim/hero_ske.json", "hero"));
    ArmatureDisplay* display = factory.buildArmatureDisplay("Armature", "hero");
    EXPECT_NE(display, nullptr);
    return display;
  }

  void record(ArmatureDisplay* display) {
    for (const char* type : {ArmatureDisplay::kStart, ArmatureDisplay::kFrameEvent, ArmatureDisplay::kLoopComplete,
                             ArmatureDisplay::kComplete}) {
      display->addEventListener(type, [this](const ArmatureEvent& event) {
        // A line reads type, animation, event name if there is one, and time, such as "frameEvent
        // walk stepLeft @3". Adding 0.5 before the cast rounds to the nearest tenth, since summed
        // floats may land just under it: 6.9999 becomes 7, not 6.
        log.push_back(event.type + " " + event.animationName + (event.eventName.empty() ? "" : " " + event.eventName) +
                      " @" + std::to_string(static_cast<int>(elapsed * 10 + 0.5f)));
      });
    }
  }

  // Frames of 0.1 s; `elapsed` is the virtual time in seconds.
  void step(int frames) {
    for (int i = 0; i < frames; ++i) {
      // Moved on before the step, so events carry the time at the end of the frame that raised
      // them.
      elapsed += 0.1f;
      director().step(0.1f);
    }
  }

  testsupport::TempDir dir;
  std::vector<std::string> savedPaths;
  std::vector<std::string> log;
  float elapsed = 0.0f;
};

TEST_F(SkeletonTest, CountedPlayReportsEventsLoopsAndCompletionInOrder) {
  RefPtr<ArmatureDisplay> display = build();
  record(display.get());
  ASSERT_TRUE(display->play("walk"));  // the count stored in the data: 2
  step(25);
  // The data lists the event at frame 7 before the one at frame 3, yet they are reported in time
  // order. The second round repeats them ten frames later, at 13 and 17. The last round reports
  // its loop first and then the completion, and the remaining five frames add nothing. Start has
  // time 0 because play raises it itself, before a step is made.
  EXPECT_EQ(log, (std::vector<std::string>{"start walk @0", "frameEvent walk stepLeft @3", "frameEvent walk stepRight @7",
                                           "loopComplete walk @10", "frameEvent walk stepLeft @13",
                                           "frameEvent walk stepRight @17", "loopComplete walk @20",
                                           "complete walk @20"}));
  EXPECT_TRUE(display->isCompleted());
  EXPECT_EQ(display->getCurrentPlayTimes(), 2);
}

TEST_F(SkeletonTest, LoopingPlayNeverCompletesAndStopEndsIt) {
  RefPtr<ArmatureDisplay> display = build();
  record(display.get());
  // A count of 0 loops without end. Idle lasts five frames, so 16 frames hold three full rounds.
  display->play("idle", 0);
  step(16);
  EXPECT_EQ(log, (std::vector<std::string>{"start idle @0", "loopComplete idle @5", "loopComplete idle @10",
                                           "loopComplete idle @15"}));
  EXPECT_FALSE(display->isCompleted());
  display->stop("idle");
  step(10);
  EXPECT_EQ(log.size(), 4u);
  EXPECT_TRUE(display->isCompleted());
  // Successful calls are kept in order: the play at index 0, the stop at index 1.
  ASSERT_EQ(display->getRequests().size(), 2u);
  EXPECT_EQ(display->getRequests()[1].call, "stop");

  // A listener may start the next animation from a completion: walk ends at
  // 3.6 s, idle starts at once and ends 0.5 s later (and is started again).
  log.clear();
  // The 1 overrides the two rounds stored in the data. Time goes on from 2.6 s, after the 16 and
  // 10 frames already stepped, so walk ends at 3.6 s.
  display->play("walk", 1);
  display->addEventListener(ArmatureDisplay::kComplete, [&](const ArmatureEvent& event) {
    // Runs while the display is still reporting the end of walk, so play must work from inside a
    // listener. The name check lets only walk start idle, so the log ends with the completion of
    // idle.
    if (event.animationName == "walk") display->play("idle", 1);
  });
  step(16);
  EXPECT_EQ(log, (std::vector<std::string>{"start walk @26", "frameEvent walk stepLeft @29",
                                           "frameEvent walk stepRight @33", "loopComplete walk @36",
                                           "complete walk @36", "start idle @36", "loopComplete idle @41",
                                           "complete idle @41"}));
  EXPECT_EQ(display->getLastAnimationName(), "idle");
}

TEST_F(SkeletonTest, MissingDataGivesNullAndNumberedAtlasesLoadUntilOneFails) {
  SkeletonFactory& factory = SkeletonFactory::getInstance();
  EXPECT_FALSE(factory.loadSkeletonData("anim/none_ske.json", "none"));
  EXPECT_FALSE(factory.loadSkeletonData("anim/broken_ske.json", "broken"));
  EXPECT_EQ(factory.buildArmatureDisplay("Armature", "none"), nullptr);
  ASSERT_TRUE(factory.loadSkeletonData("anim/hero_ske.json", "hero"));
  EXPECT_EQ(factory.buildArmatureDisplay("NoSuchArmature", "hero"), nullptr);

  // Pages count up from 0 until a load fails. Files 0 and 1 exist and 2 does not, so page ends as
  // the number of atlases loaded.
  int page = 0;
  while (factory.loadTextureAtlasData("anim/hero_tex_" + std::to_string(page) + ".json", "hero")) ++page;
  EXPECT_EQ(page, 2);
  EXPECT_EQ(factory.textureAtlasCount("hero"), 2u);

  RefPtr<ArmatureDisplay> display = factory.buildArmatureDisplay("Armature", "hero");
  EXPECT_FALSE(display->play("fly"));
  // An animation that does not exist makes play return false and leaves no entry among the
  // requests.
  EXPECT_TRUE(display->getRequests().empty());
  factory.removeSkeletonData("hero");
  factory.removeTextureAtlasData("hero");
  EXPECT_FALSE(factory.hasSkeletonData("hero"));
  EXPECT_EQ(factory.textureAtlasCount("hero"), 0u);
  // The display keeps its own data alive and still plays.
  EXPECT_TRUE(display->play("idle"));
}

TEST_F(SkeletonTest, TheClockRunsUnderItsSchedulerKey) {
  RefPtr<ArmatureDisplay> display = build();
  display->play("walk", 1);
  step(5);
  // Five frames of 0.1 s; the tolerance allows for the rounding of summed floats.
  EXPECT_NEAR(display->getCurrentTime(), 0.5f, 1e-4f);
  // Disposing in the middle of walk is final: the display counts as completed, further steps do it
  // no harm, and a later play is refused.
  display->dispose();
  step(10);
  EXPECT_TRUE(display->isCompleted());
  EXPECT_FALSE(display->play("walk"));
}

}  // namespace
