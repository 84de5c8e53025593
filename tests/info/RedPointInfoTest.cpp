/*
 * Exercises the dot states that RedPointInfo keeps per type: their rows in the player's local
 * database, the callbacks bound to buttons, and the two server inputs, a single push and a login
 * reply. Tests act through dots(), while the fixture records what each button was told in calls_
 * and counts friend-list events in friendListEvents_. Some checks query the database file
 * directly, which tells what is stored apart from what getInfo answers.
 */
#include "info/RedPointInfo.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "LocalStoreFixture.h"
#include "engine/base/Object.h"
#include "engine/events/EventDispatcher.h"
#include "support/LogCapture.h"

namespace {

using localstore::LocalStoreTest;

// Stand-ins for buttons: only their identity is used.
engine::Object* const kButtonA = reinterpret_cast<engine::Object*>(0x1000);
engine::Object* const kButtonB = reinterpret_cast<engine::Object*>(0x2000);

rapidjson::Document json(const char* text) {
  rapidjson::Document document;
  document.Parse(text);
  return document;
}

class RedPointInfoTest : public LocalStoreTest {
 protected:
  void SetUp() override {
    LocalStoreTest::SetUp();
    friendListEvents_ = 0;
    engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        RedPointInfo::kRefreshFriendListEvent, [this](engine::CustomEvent*) { ++friendListEvents_; });
  }

  // Binds the button and records every callback it gets.
  void bind(const engine::Object* button, std::vector<RedPointInfo::PointType> types) {
    // Drops calls recorded under an earlier binding, so the next takeCalls holds only those made
    // under the new one.
    calls_[button].clear();
    // Calls are appended, not overwritten, so repeats and order stay visible: two calls with true
    // read as {true, true}.
    dots().addToControl(button, {std::move(types), [this, button](bool shown) { calls_[button].push_back(shown); }});
  }
  // Reading empties the record, so each check sees just the calls made since the one before. A
  // button that was never bound gives an empty list.
  std::vector<bool> takeCalls(const engine::Object* button) {
    std::vector<bool> taken = calls_[button];
    calls_[button].clear();
    return taken;
  }
  // Counts rows instead of reading the state, because a missing row and a closed one both read as
  // 0 through getInfo. The query goes to the file and so creates no row itself.
  int64_t storedRows(RedPointInfo::PointType type) {
    return localstore::queryInteger(dotsFile(kPlayer),
                                    "select count(*) from redPointList where type = " + std::to_string(type));
  }

  std::map<const engine::Object*, std::vector<bool>> calls_;
  int friendListEvents_ = 0;
};

TEST_F(RedPointInfoTest, FirstReadStoresAClosedRow) {
  dots();
  EXPECT_EQ(storedRows(4), 0) << "the file exists once the store does, without rows";
  EXPECT_EQ(dots().getInfo(4), 0);
  EXPECT_EQ(storedRows(4), 1);
  EXPECT_EQ(dots().getInfo(4), 0);
  EXPECT_EQ(storedRows(4), 1) << "one row per type";
  dots().openRedPoint(4);
  EXPECT_EQ(dots().getInfo(4), 1);
  // Asks the file as well, so the open state is known to be written and not just held in memory.
  EXPECT_EQ(localstore::queryInteger(dotsFile(kPlayer), "select state from redPointList where type = 4"), 1);
}

// A button bound to several types follows the open ones; a change that is no
// change calls nobody.
TEST_F(RedPointInfoTest, BoundButtonShowsItsDotWhileAnyTypeIsOpen) {
  struct Step {
    const char* name;
    bool open;
    RedPointInfo::PointType type;
    std::vector<bool> toldA;
    std::vector<bool> toldB;
  };
  bind(kButtonA, {3, 7});
  bind(kButtonB, {7});
  // A callback follows each real change of one of its button's types and carries the combined
  // state, so true can come twice. Opening 7 tells A true again although 3 had already lit it, and
  // closing 3 tells A true because 7 is still open. Only closing 7 gives false.
  const std::vector<Step> steps = {
      {"open 3", true, 3, {true}, {}},
      {"open 3 again: no change, no callback", true, 3, {}, {}},
      {"open 7", true, 7, {true}, {true}},
      {"close 3: 7 still open", false, 3, {true}, {}},
      {"close 7: both closed", false, 7, {false}, {false}},
      {"close 7 again", false, 7, {}, {}},
      {"a type nobody stands for", true, 9, {}, {}},
  };
  for (const Step& step : steps) {
    if (step.open) {
      dots().openRedPoint(step.type);
    } else {
      dots().closeRedPoint(step.type);
    }
    EXPECT_EQ(takeCalls(kButtonA), step.toldA) << step.name;
    EXPECT_EQ(takeCalls(kButtonB), step.toldB) << step.name;
  }
}

TEST_F(RedPointInfoTest, BindingsReplaceRefreshAndUnbind) {
  // Opened before any button is bound, so the first refresh has an open state to report.
  dots().openRedPoint(3);
  bind(kButtonA, {3});
  EXPECT_EQ(takeCalls(kButtonA), std::vector<bool>{}) << "binding calls nothing at once";
  dots().refreshLine();
  EXPECT_EQ(takeCalls(kButtonA), std::vector<bool>{true});

  // Bindings are kept per button: this one swaps A's type 3 for 8, so a refresh of 3 no longer
  // reaches A although 3 is still open.
  bind(kButtonA, {8});
  dots().refreshLine(3);
  EXPECT_EQ(takeCalls(kButtonA), std::vector<bool>{}) << "the new binding replaced the old one";
  // Nobody is bound to 1, and 8 was never opened, so A is told false once.
  dots().refreshLine(std::vector<RedPointInfo::PointType>{1, 8});
  EXPECT_EQ(takeCalls(kButtonA), std::vector<bool>{false});

  // Each of these lacks one part a binding needs: the button, the types or the callback.
  dots().addToControl(nullptr, {{3}, [](bool) {}});
  dots().addToControl(kButtonB, {{}, [](bool) {}});
  dots().addToControl(kButtonB, {{3}, nullptr});
  dots().refreshLine();
  EXPECT_EQ(takeCalls(kButtonA), std::vector<bool>{false}) << "the ignored bindings left only A";

  // Unbinding sends no closing false, neither at once nor at the refresh, so a caller that wants
  // the dot hidden has to hide it itself.
  dots().removeControl(kButtonA);
  dots().refreshLine();
  EXPECT_TRUE(takeCalls(kButtonA).empty());
}

TEST_F(RedPointInfoTest, CallbackMayUnbindButtonsDuringARefresh) {
  // The callback removes its own binding and B's while the refresh is still going through them.
  // The refresh must therefore survive bindings vanishing under it and must not call one that is
  // already gone. A is both bound first and lower in address than B, and the test relies on A
  // being called first.
  dots().addToControl(kButtonA, {{3}, [this](bool shown) {
                                   calls_[kButtonA].push_back(shown);
                                   dots().removeControl(kButtonA);
                                   dots().removeControl(kButtonB);
                                 }});
  bind(kButtonB, {3});
  dots().openRedPoint(3);
  EXPECT_EQ(takeCalls(kButtonA), std::vector<bool>{true});
  EXPECT_TRUE(takeCalls(kButtonB).empty()) << "B was unbound before its turn";
}

struct PushCase {
  const char* name;
  const char* push;
  int32_t militaryRank;
  std::set<RedPointInfo::PointType> opened;
  int mailChecks;
  int friendListEvents;
  const char* log;
};

class RedPointPushTest : public RedPointInfoTest, public ::testing::WithParamInterface<PushCase> {};

TEST_P(RedPointPushTest, PushOpensItsTypeForTheRanksItNames) {
  const PushCase& row = GetParam();
  localstore::CountingMailCheck mail;
  MailRedPointCheck::install(&mail);
  PlayerInfo::instance(true)->setMilitaryRank(row.militaryRank);
  testsupport::LogCapture log;
  dots().socketInfo(json(row.push));
  std::set<RedPointInfo::PointType> opened;
  // Scans every type up to 101, so a type opened by mistake fails the case too, and 101 itself is
  // covered.
  for (RedPointInfo::PointType type = 0; type <= 101; ++type) {
    if (dots().getInfo(type) == RedPointInfo::kOpen) opened.insert(type);
  }
  EXPECT_EQ(opened, row.opened);
  EXPECT_EQ(mail.checks, row.mailChecks);
  EXPECT_EQ(friendListEvents_, row.friendListEvents);
  // An empty text means the log is not checked, not that it has to stay silent.
  if (row.log[0] != '\0') {
    EXPECT_TRUE(log.contains(row.log)) << row.log;
  }
}

// Both range ends are inclusive: 3 to 3 admits rank 3, while 2 to 4 refuses rank 5. A range counts
// only when both members are present, so MinPhase 7 alone still opens type 8 for rank 1. For type
// 5 their presence decides the route: without them the mail check runs and 5 stays closed, with
// them, even as zeros, 5 opens and no check runs.
INSTANTIATE_TEST_SUITE_P(
    Pushes, RedPointPushTest,
    ::testing::Values(
        PushCase{"rank_inside_the_range", R"({"Type":8,"MinPhase":2,"MaxPhase":4})", 3, {8}, 0, 0, ""},
        PushCase{"rank_at_the_range_ends", R"({"Type":8,"MinPhase":3,"MaxPhase":3})", 3, {8}, 0, 0, ""},
        PushCase{"rank_above_the_range", R"({"Type":8,"MinPhase":2,"MaxPhase":4})", 5, {}, 0, 0, ""},
        PushCase{"both_phases_zero_is_everyone", R"({"Type":8,"MinPhase":0,"MaxPhase":0})", 5, {8}, 0, 0, ""},
        PushCase{"one_phase_alone_is_no_range", R"({"Type":8,"MinPhase":7})", 1, {8}, 0, 0, ""},
        PushCase{"mail_goes_to_the_mail_list", R"({"Type":5})", 1, {}, 1, 0, ""},
        PushCase{"mail_with_a_range_opens_itself", R"({"Type":5,"MinPhase":0,"MaxPhase":0})", 1, {5}, 0, 0, ""},
        PushCase{"friend_list_announces_itself", R"({"Type":6})", 1, {6}, 0, 1, ""},
        PushCase{"types_above_100_open_too", R"({"Type":101})", 1, {101}, 0, 0, ""},
        PushCase{"no_type", R"({"MinPhase":0,"MaxPhase":0})", 1, {}, 0, 0, "without an integer \"Type\""},
        PushCase{"not_an_object", R"([5])", 1, {}, 0, 0, "without an integer \"Type\""}),
    [](const ::testing::TestParamInfo<PushCase>& info) { return std::string(info.param.name); });

TEST_F(RedPointInfoTest, LoginReplyChangesOnlyTheTypesItNames) {
  for (const RedPointInfo::PointType type : {2, 9, 6}) dots().openRedPoint(type);
  // Starts the count over after the set-up opened 6, so only events caused by the reply are
  // counted.
  friendListEvents_ = 0;
  dots().httpInfo(json(R"({"2":0,"4":3,"6":1,"7":"1","101":1,"x":1})"));
  EXPECT_EQ(dots().getInfo(2), 0) << "0 closes";
  EXPECT_EQ(dots().getInfo(4), 1) << "any other integer opens";
  EXPECT_EQ(dots().getInfo(9), 1) << "not named: kept";
  EXPECT_EQ(dots().getInfo(6), 1);
  EXPECT_EQ(friendListEvents_, 1) << "opening 6 announces it even when it was open";
  EXPECT_EQ(dots().getInfo(7), 0) << "a text is no integer";
  // Checked by row count because getInfo would itself store a closed row for 101.
  EXPECT_EQ(storedRows(101), 0) << "the login reply reaches only the types 0 to 100";

  dots().httpInfo(json(R"([1,2])"));
  EXPECT_EQ(dots().getInfo(4), 1) << "a reply that is not an object changes nothing";
}

}  // namespace
