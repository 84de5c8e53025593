// Resource and table updates end to end against a loopback update server with
// real archives: what is asked for, what lands where, the versions stored,
// the failure codes, replies that come late, and stale data.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "UpdateTestSupport.h"
#include "engine/events/CustomEvent.h"
#include "engine/events/EventDispatcher.h"
#include "engine/http/HttpResponse.h"
#include "engine/platform/Device.h"
#include "foundation/SingletonClear.h"
#include "foundation/StrUtils.h"
#include "info/RedPointInfo.h"
#include "network/ArchiveUnpacker.h"
#include "support/ZipWriter.h"
#include "support/LogCapture.h"
#include "support/SingleThread.h"

namespace {

using namespace updatetest;
namespace fs = std::filesystem;

// Scripts check replies and archive bytes on a loopback server, starts update tasks with check(),
// and steps engine frames until the Outcome has recorded an end. A task sends its checks, turns
// the version lists into archives such as csv_3.zip, downloads them into zipPack, unpacks them
// below the server's folder and stores the versions through player(). The tests then compare
// callbacks, requests, files on disk and stored versions. Replies must be scripted before the
// request for them arrives, because the server answers an unscripted one with 404. Later tests
// call unZip, the search path and the clean-up methods directly.
class UpdateResManagerTest : public UpdateTest {};

TEST_F(UpdateResManagerTest, ModeZeroDoesNothing) {
  Outcome outcome;
  check(outcome, UpdateResManager::MODE_NONE);
  EXPECT_EQ(manager().getTaskCount(), 0u);
  EXPECT_FALSE(manager().isBusy());
  // Ten frames give a wrongly queued check the chance to go out; without them a request count of
  // zero would prove little.
  for (int frame = 0; frame < 10; ++frame) engine::Director::getInstance()->step(0.0f);
  EXPECT_EQ(server_.requestCount(), 0u);
  EXPECT_EQ(outcome.ended(), 0);
}

TEST_F(UpdateResManagerTest, TablesLandInTheServersTableFolderWithTheirVersions) {
  // Of the list [3,0,7,9], 3 is fetched by itself and 0 covers the rest, so two archives are
  // scripted and 7 and 9 must not be asked for.
  serveCheck("101001", "{\"data\":{\"CVer\":[3,0,7,9]}}");
  serveArchive("101002", 3, 1, tableArchive(3));
  serveArchive("101002", 0, 1, tableArchive(0));
  Outcome outcome;
  check(outcome, UpdateResManager::MODE_RES_CSV);
  ASSERT_TRUE(ended(outcome));

  EXPECT_EQ(outcome.finished, 1);
  EXPECT_TRUE(outcome.failures.empty());
  // The text is built as index/total and name, and the index starts at 0, so the last archive of
  // two reports 1/2.
  EXPECT_EQ(outcome.progress, (std::vector<std::string>{"0/2 csv_3.zip", "1/2 csv_0.zip"}));
  // Each version is stored as soon as its archive is in place: 3, then 9.
  EXPECT_EQ(outcome.csvVersionAtProgress, (std::vector<int>{-1, 3}));
  EXPECT_EQ(player().getCsvVersion(), 9);
  // The reply held no SVer, so the resource version keeps the -1 it had before the update; table
  // and resource versions move independently.
  EXPECT_EQ(player().getResVersion(), -1);
  const std::string tables = serverRoot() + "Resources/universal/csv/";
  EXPECT_EQ(writable_.read(player().getUserDefaultServerKey() + "/Resources/universal/csv/CFGUnit_3.data"), "table 3");
  EXPECT_TRUE(fs::exists(tables + "CFGUnit_0.data"));
  EXPECT_FALSE(fs::exists(writable_.path() + "zipPack")) << "the downloads go after a full update";
  // The step is reported once for the whole download, not once for each archive.
  EXPECT_EQ(link_.steps, std::vector<int>{UpdateResManager::kDownloadStep});

  const auto asked = requests();
  // One check and two archive requests; a request for 7 or 9 would raise the count.
  ASSERT_EQ(asked.size(), 3u);
  // The check sends the versions held now, and both are -1 as nothing has been installed yet.
  EXPECT_EQ(asked[0].json,
            "{\"KEY\":\"update#key\",\"FUNC\":\"101001\",\"PARAM\":{\"Sys\":2,\"CVer\":-1,\"SVer\":-1,"
            "\"PlatformId\":7}}");
  EXPECT_EQ(asked[1].json,
            "{\"KEY\":\"update#key\",\"FUNC\":\"101002\",\"PARAM\":{\"Sys\":2,\"Ver\":3,\"Type\":1,\"PlatformId\":7}}");
  // The archive is asked for as version 0 although 9 is the version stored for it, so the two
  // numbers must be kept apart in the manager.
  EXPECT_EQ(asked[2].version, 0);
  // Form bodies: the key's "#" goes out as "%23", nothing of the JSON raw.
  for (const auto& request : server_.requests()) {
    EXPECT_EQ(request.body.rfind("MSG=", 0), 0u);
    EXPECT_EQ(request.body.find('#'), std::string::npos);
    EXPECT_NE(request.body.find("%23"), std::string::npos);
    EXPECT_EQ(request.path, "/update");
  }
}

struct ListCase {
  const char* name;
  const char* tableReply;
  const char* configurationReply;
  // The archives asked for, as "FUNC:version:type".
  std::vector<std::string> archives;
  // The versions stored after the update for tables, resources and configuration; -1 means that
  // kind was not updated.
  int csv;
  int res;
  int cfg;
};

void PrintTo(const ListCase& row, std::ostream* out) { *out << row.name; }

class UpdateListTest : public UpdateTest, public ::testing::WithParamInterface<ListCase> {};

// Each row runs a full update of all three kinds and compares the archive requests in the order
// the server received them, then the stored versions. The order matters because a later archive
// may overwrite files of an earlier one.
TEST_P(UpdateListTest, VersionListsBecomeArchives) {
  const ListCase& row = GetParam();
  serveCheck("101001", row.tableReply);
  // Replies append their archives in the order they arrive: the tables' first.
  serveCheck("20601", row.configurationReply, 150ms);
  // These are the versions the rows ask for. Each is served for tables (type 1), resources (type
  // 2) and configuration (type 0), so a request of the wrong kind still gets an archive and shows
  // up as a difference in the asked list instead of as a failed download.
  for (int version : {0, 3, 4, 8}) {
    serveArchive("101002", version, 1, tableArchive(version));
    serveArchive("101002", version, 2, testsupport::zipBytes({{"res/r" + std::to_string(version) + ".png", "p"}}));
    serveArchive("20602", version, 0, testsupport::zipBytes({{"CFGServer.data", "cfg"}}));
  }
  Outcome outcome;
  check(outcome, UpdateResManager::MODE_ALL);
  ASSERT_TRUE(ended(outcome));
  EXPECT_TRUE(outcome.failures.empty());
  std::vector<std::string> asked;
  for (const UpdateRequest& request : requests()) {
    // Leaves out the two check requests, whose order of arrival is not what the rows describe.
    if (request.func == "101002" || request.func == "20602") {
      asked.push_back(request.func + ":" + std::to_string(request.version) + ":" + std::to_string(request.type));
    }
  }
  EXPECT_EQ(asked, row.archives);
  EXPECT_EQ(player().getCsvVersion(), row.csv);
  EXPECT_EQ(player().getResVersion(), row.res);
  EXPECT_EQ(player().getCfgVersion(), row.cfg);
}

// A 0 in a table or configuration list covers the entries after it: [3,0,8] asks for 3 and 0 and
// stores 8. A resource list has no such rule, so [0,4] asks for both and stores 4. An entry that
// is not a whole number is passed over and does not spoil the rest of its list. The lambda at the
// end makes each row's name part of the test name, so names must be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Lists, UpdateListTest,
    ::testing::Values(ListCase{"zero_alone", "{\"data\":{\"CVer\":[0]}}", "{\"data\":{}}", {"101002:0:1"}, 0, -1, -1},
                      ListCase{"resources_keep_every_entry",
                               "{\"data\":{\"SVer\":[0,4]}}",
                               "{\"data\":{}}",
                               {"101002:0:2", "101002:4:2"},
                               -1,
                               4,
                               -1},
                      ListCase{"configuration_zero_carries",
                               "{\"data\":{}}",
                               "{\"data\":{\"CVer\":[3,0,8]}}",
                               {"20602:3:0", "20602:0:0"},
                               -1,
                               -1,
                               8},
                      ListCase{"tables_then_resources",
                               "{\"data\":{\"CVer\":[4],\"SVer\":[3],\"CS\":1}}",
                               "{\"data\":{\"CVer\":[8]}}",
                               {"101002:4:1", "101002:3:2", "20602:8:0"},
                               4,
                               3,
                               8},
                      ListCase{"non_numbers_skipped",
                               "{\"data\":{\"CVer\":[\"3\",4.5,null,3]}}",
                               "{\"data\":{\"CVer\":{}}}",
                               {"101002:3:1"},
                               3,
                               -1,
                               -1}),
    [](const ::testing::TestParamInfo<ListCase>& info) { return std::string(info.param.name); });

TEST_F(UpdateResManagerTest, BothChecksWithASizeCallbackReportTheSumAndDownloadNothing) {
  serveCheck("101001", "{\"data\":{\"CVer\":[3],\"CS\":100,\"SS\":50}}");
  serveCheck("20601", "{\"data\":{\"CVer\":[2],\"CS\":20}}");
  Outcome outcome;
  // The last argument asks for the size callback. With it the task stops after the checks and
  // reports what a download would cost, leaving the decision to the caller.
  check(outcome, UpdateResManager::MODE_ALL, true);
  ASSERT_TRUE(ended(outcome));
  // 100 + 50 from the table and resource check plus 20 from the configuration check gives 170,
  // reported in one call once both replies are in.
  EXPECT_EQ(outcome.sizes, std::vector<long>{170});
  EXPECT_EQ(outcome.finished, 0);
  EXPECT_EQ(server_.requestCount(), 2u) << "no archive asked for";
  EXPECT_TRUE(link_.steps.empty()) << "step 8 goes out only with a download";
}

TEST_F(UpdateResManagerTest, NothingToUpdateIsSaidOnceAfterBothReplies) {
  // The delay makes the configuration reply come first, so a manager that reported on the first
  // empty reply would do so too early or twice.
  serveCheck("101001", "{\"data\":{}}", 100ms);
  // An empty CVer list counts the same as no list at all.
  serveCheck("20601", "{\"data\":{\"CVer\":[]}}");
  Outcome outcome;
  check(outcome, UpdateResManager::MODE_ALL);
  ASSERT_TRUE(ended(outcome));
  EXPECT_EQ(outcome.nothing, 1);
  EXPECT_EQ(server_.requestCount(), 2u);
  EXPECT_TRUE(link_.steps.empty());
  // The configuration check posts to the game server without a key.
  const auto asked = requests();
  // Both checks are under way together, so either may reach the server first; the configuration
  // check is picked by its FUNC rather than by its position.
  const auto configuration = asked[0].func == "20601" ? asked[0] : asked[1];
  EXPECT_EQ(configuration.path, "/game");
  EXPECT_EQ(configuration.json, "{\"FUNC\":\"20601\",\"PARAM\":{\"Sys\":2,\"CVer\":-1}}");
}

struct FailureCase {
  const char* name;
  UpdateResManager::Mode mode;
  // Runs before the check starts and gets the fixture, so a row can spoil the player's addresses
  // or key, or script the server's replies.
  std::function<void(UpdateTest&)> arrange;
  // The expected code and text of each failure callback; the number of pairs is also the number of
  // ends the test waits for.
  std::vector<std::pair<int32_t, std::string>> failures;
  // Says why.
  const char* log;
};

void PrintTo(const FailureCase& row, std::ostream* out) { *out << row.name; }

class UpdateFailureTest : public UpdateTest, public ::testing::WithParamInterface<FailureCase> {};

// Whatever stage fails, the end must look the same: the expected failures and no finish, no queued
// task, no stored table version, nothing unpacked and no working folder left behind. The log is
// captured only after arrange has run, so it holds the lines of the update itself.
TEST_P(UpdateFailureTest, EndsWithItsCodeAndText) {
  const FailureCase& row = GetParam();
  row.arrange(*this);
  testsupport::LogCapture logs;
  Outcome outcome;
  check(outcome, row.mode);
  ASSERT_TRUE(ended(outcome, static_cast<int>(row.failures.size())));
  EXPECT_EQ(outcome.failures, row.failures);
  EXPECT_EQ(outcome.finished, 0);
  // The version must stay at -1, or the next check would tell the server that tables are installed
  // which never arrived.
  EXPECT_EQ(player().getCsvVersion(), -1);
  EXPECT_EQ(manager().getTaskCount(), 0u);
  EXPECT_TRUE(logs.contains(row.log)) << row.log;
  EXPECT_FALSE(fs::exists(serverRoot() + "Resources")) << "nothing was unpacked";
  EXPECT_FALSE(fs::exists(writable_.path() + "zipPack/.unpacking"));
  EXPECT_FALSE(logs.contains(kUpdateKey)) << "the update key is never logged";
}

// The codes follow the stage that failed: 0 when an address or key is missing, 3 when a check
// fails or its reply has the wrong shape, 4 when an archive arrived but could not be unpacked, and
// 5 when a download failed. With code 4 the text is the archive's name. In the rows for a missing
// key or address nothing is scripted, as the failure comes before a reply is needed.
INSTANTIATE_TEST_SUITE_P(
    Failures, UpdateFailureTest,
    ::testing::Values(FailureCase{"no_update_key",
                                  UpdateResManager::MODE_RES_CSV,
                                  [](UpdateTest&) { PlayerInfo::instance(true)->setUpdateKey(""); },
                                  {{0, "res csv更新地址为空"}},
                                  "update failed, code 0: res csv更新地址为空"},
                      FailureCase{"no_update_server",
                                  UpdateResManager::MODE_ALL,
                                  [](UpdateTest&) { PlayerInfo::g_updateSeverUrl.clear(); },
                                  {{0, "res csv更新地址为空"}},
                                  "update failed, code 0: res csv更新地址为空"},
                      FailureCase{"no_game_server",
                                  UpdateResManager::MODE_CFG,
                                  [](UpdateTest&) { PlayerInfo::g_serverUrl.clear(); },
                                  {{0, "cfg update更新地址为空"}},
                                  "update failed, code 0: cfg update更新地址为空"},
                      FailureCase{"table_reply_data_is_an_array",
                                  UpdateResManager::MODE_RES_CSV,
                                  [](UpdateTest& test) { test.serveCheck("101001", "{\"data\":[1]}"); },
                                  {{3, "后端返回 更新csv res数据结构不正常"}},
                                  "table and resource check reply refused"},
                      FailureCase{"table_reply_without_data",
                                  UpdateResManager::MODE_RES_CSV,
                                  [](UpdateTest& test) { test.serveCheck("101001", "{\"status\":{\"flag\":0}}"); },
                                  {{3, "后端返回 更新csv res数据结构不正常"}},
                                  "update failed, code 3: 后端返回 更新csv res数据结构不正常"},
                      // Ends that never reach the reply callback fail as a malformed reply does.
                      FailureCase{"table_reply_not_json",
                                  UpdateResManager::MODE_RES_CSV,
                                  [](UpdateTest& test) { test.serveCheck("101001", "not json"); },
                                  {{3, "后端返回 更新csv res数据结构不正常"}},
                                  "the table and resource check ended with a failed request or a reply that is not JSON"},
                      FailureCase{"table_check_http_error",
                                  UpdateResManager::MODE_RES_CSV,
                                  // Unscripted: the server answers 404.
                                  [](UpdateTest&) {},
                                  {{3, "后端返回 更新csv res数据结构不正常"}},
                                  "the table and resource check ended with a failed request or a reply that is not JSON"},
                      FailureCase{"table_reply_empty",
                                  UpdateResManager::MODE_RES_CSV,
                                  [](UpdateTest& test) { test.serveCheck("101001", ""); },
                                  {{3, "后端返回 更新csv res数据结构不正常"}},
                                  "the table and resource check ended with an empty reply"},
                      FailureCase{"table_check_refused",
                                  UpdateResManager::MODE_ALL,
                                  [](UpdateTest& test) {
                                    test.serveCheck("101001", "{\"status\":{\"flag\":2,\"content\":\"no\"}}");
                                    // The configuration check succeeds with nothing to update, so
                                    // the one failure expected comes from the refused table check
                                    // and must not be hidden by the good reply.
                                    test.serveCheck("20601", "{\"data\":{}}");
                                  },
                                  {{3, "后端返回 更新csv res数据结构不正常"}},
                                  "the table and resource check ended with a refusal"},
                      FailureCase{"configuration_reply_not_json",
                                  UpdateResManager::MODE_ALL,
                                  [](UpdateTest& test) {
                                    // The table check has nothing to update here, so the failure
                                    // must carry the configuration check's text and not the table
                                    // check's.
                                    test.serveCheck("101001", "{\"data\":{}}");
                                    test.serveCheck("20601", "<html>busy</html>");
                                  },
                                  {{3, "后端返回 更新cfg数据结构不正常"}},
                                  "the configuration check ended with a failed request or a reply that is not JSON"},
                      FailureCase{"configuration_reply_data_is_an_array",
                                  UpdateResManager::MODE_CFG,
                                  [](UpdateTest& test) { test.serveCheck("20601", "{\"data\":[]}"); },
                                  {{3, "后端返回 更新cfg数据结构不正常"}},
                                  "configuration check reply refused"},
                      FailureCase{"archive_is_not_a_zip",
                                  UpdateResManager::MODE_RES_CSV,
                                  [](UpdateTest& test) {
                                    test.serveCheck("101001", "{\"data\":{\"CVer\":[1]}}");
                                    // The download itself succeeds; the bytes are first found
                                    // unusable when they are unpacked, hence code 4 and not 5.
                                    test.serveArchive("101002", 1, 1, "garbage, not an archive");
                                  },
                                  {{4, "csv_1.zip"}},
                                  "archive csv_1.zip not unpacked: not a readable archive"},
                      FailureCase{"archive_unpacks_to_a_gibibyte",
                                  UpdateResManager::MODE_RES_CSV,
                                  [](UpdateTest& test) {
                                    test.serveCheck("101001", "{\"data\":{\"CVer\":[1]}}");
                                    // 1 GiB of zeros in a download of about 1 MiB.
                                    testsupport::TempDir folder;
                                    // 1ull << 30 is 1073741824, the figure the log line must name.
                                    // A failed ASSERT leaves only this lambda, not the test; the
                                    // archive is then unscripted and the row fails on its code
                                    // instead.
                                    ASSERT_TRUE(testsupport::writeZeroFilledZip(folder.file("z.zip"), "CFGUnit.data",
                                                                                1ull << 30, 1ull << 30));
                                    // The bytes are read into memory while the temporary folder
                                    // still exists, as it goes at the end of the lambda.
                                    test.serveArchive("101002", 1, 1, folder.read("z.zip"));
                                  },
                                  {{4, "csv_1.zip"}},
                                  "it unpacks to 1073741824 bytes, more than the"},
                      FailureCase{"archive_missing",
                                  UpdateResManager::MODE_RES_CSV,
                                  [](UpdateTest& test) { test.serveCheck("101001", "{\"data\":{\"CVer\":[1]}}"); },
                                  {{5, "有文件下载失败!"}},
                                  // The download layer's reason, not only the code.
                                  "csv_1.zip not downloaded: status 404"}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

// A check with no answer in time fails when nothing would send it again; in
// a mode whose time-out is announced (0x04), the reconnection box sends it
// again and the task waits for that one.
// A time-out in a mode that announces it waits while the reconnection box
// holds the request (its resend carries the check on); a time-out that
// nothing answers, or a box that goes without sending again, fails it.
TEST_F(UpdateResManagerTest, ATimedOutCheckFailsUnlessItsModeAnnouncesTheTimeOut) {
  // boxHolds says whether a listener keeps the timed-out request, and failures is the number of
  // failure callbacks expected while it does. Announcing the time-out is not enough to keep a task
  // waiting: the second row announces it, but nobody takes the request, so the check fails as in
  // the first.
  const struct {
    const char* name;
    Model::Sync sync;
    bool boxHolds;
    size_t failures;
  } modes[] = {{"no mode", Model::SYNC_NONE, false, 1},
               {"time-out announced, nobody answers it", Model::SYNC_QUIET_TIMEOUT, false, 1},
               {"time-out announced, a box holds the request", Model::SYNC_QUIET_TIMEOUT, true, 0}};
  for (const auto& mode : modes) {
    SCOPED_TRACE(mode.name);
    // Stands in for the reconnection box, which keeps the request for its resend.
    engine::RefPtr<engine::HttpRequest> held;
    engine::EventListenerCustom* box = nullptr;
    if (mode.boxHolds) {
      box = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
          Model::kTimeOutEvent, [&held](engine::CustomEvent* event) {
            // The RefPtr adds a reference, so the request lives on after the event and its
            // response are gone. That reference is what keeps the task waiting.
            held = static_cast<engine::HttpResponse*>(event->getUserData())->getHttpRequest();
          });
    }
    // The reply is held back for 20 s, far longer than a row takes, so no row can end through an
    // answer from the server.
    serveCheck("101001", "{\"data\":{}}", 20s);
    // The server's count runs on across the rows, so each row waits for one request more than it
    // found at its start.
    const size_t asked = server_.requestCount();
    Outcome outcome;
    // The callbacks capture outcome by reference, and it lives for one row only; clearUpdate() at
    // the end of the row must drop the task before outcome goes.
    manager().checkUpdate(
        nullptr, [&outcome](int32_t code, std::string text) { outcome.failures.push_back({code, text}); },
        [&outcome] { ++outcome.nothing; }, nullptr, nullptr, UpdateResManager::MODE_RES_CSV, nullptr, mode.sync);
    // The request has to be under way before the clock is moved, so that the 61 s fall on this
    // check.
    ASSERT_TRUE(server_.waitForRequests(asked + 1));
    // Moves the test's clock by 61 s without sleeping, which brings on the time-out at once.
    clock_.advanceMilliseconds(61000);
    ASSERT_TRUE(stepUntil([&] { return engine::HttpClient::getInstance()->getPendingRequestCount() == 0; }));
    if (mode.failures > 0) {
      EXPECT_TRUE(stepUntil([&] { return outcome.ended() > 0; }));
    } else {
      // There is no event to wait for when nothing should happen, so frames run for 200 ms to let
      // a wrong failure show itself.
      testsupport::stepFramesFor(200ms);
    }
    EXPECT_EQ(outcome.failures.size(), mode.failures);
    EXPECT_EQ(manager().isBusy(), mode.failures == 0) << "the task waits for the check sent again";
    if (box) {
      EXPECT_NE(held.get(), nullptr);
      // The listener captures held by reference, and held is local to this row, so the listener
      // has to be removed before the row ends.
      engine::Director::getInstance()->getEventDispatcher()->removeEventListener(box);
      // The box goes without sending again: the check has failed.
      held = nullptr;
      EXPECT_TRUE(stepUntil([&] { return outcome.ended() > 0; }));
      EXPECT_EQ(outcome.failures.size(), 1u);
    }
    // Leaves the manager idle for the next row, whose check would otherwise queue behind a task
    // still waiting.
    manager().clearUpdate();
  }
  // Lets go of the replies that the 20 s delay still holds back at the server.
  server_.releaseHeld();
}

// The soft restart runs the singleton clear list from inside the manager's
// own call: whoever makes the manager first, even a caller asking to
// register, it stays off the list and outlives the restart.
TEST_F(UpdateResManagerTest, TheManagerStaysOffTheClearListWhoeverMakesItFirst) {
  // Removes the instance there is now, so that instance(true) below really is the call that makes
  // the manager.
  UpdateResManager::singletonClearFunc();
  ASSERT_EQ(UpdateResManager::existingInstance(), nullptr);
  // The list's length is compared instead of its entries: the same length after instance(true)
  // means that nothing was registered.
  const size_t listed = SingletonClear::singleton_clear_funs.size();
  UpdateResManager* const made = UpdateResManager::instance(true);
  ASSERT_EQ(SingletonClear::singleton_clear_funs.size(), listed);
  // The new manager has no link yet, and restartGame() reports its scene change through it.
  made->setLink(&link_);
  made->restartGame();
  // The same pointer must still be the instance. Had the list held the manager, restartGame()
  // would have gone on running in a deleted object.
  EXPECT_EQ(UpdateResManager::existingInstance(), made);
  EXPECT_EQ(link_.scenes, (std::vector<std::pair<int, int>>{{UpdateResManager::kLoadingSceneType, 0}}));
}

TEST_F(UpdateResManagerTest, ALateReplyOfAnEndedTaskReachesNoOtherTask) {
  // The table check fails at once; the configuration reply of the same task
  // comes later, while the next task waits for its own.
  serveCheck("101001", "{\"data\":7}");
  serveCheck("20601", "{\"data\":{\"CVer\":[3]}}", 300ms);
  Outcome first, second;
  check(first, UpdateResManager::MODE_ALL);
  ASSERT_TRUE(stepUntil([&] { return first.ended() == 1; }));
  EXPECT_EQ(first.failures.size(), 1u);
  // These replies take 600 ms, longer than the 300 ms of the first task's late reply, so that one
  // arrives while the second task is still waiting. The first task's requests are already out and
  // keep the replies they were given.
  serveCheck("101001", "{\"data\":{}}", 600ms);
  serveCheck("20601", "{\"data\":{}}", 600ms);
  check(second, UpdateResManager::MODE_ALL);
  ASSERT_TRUE(ended(second));
  // If the late reply were taken for the second task's own, that task would find version 3 to
  // download and could not report that there is nothing to update.
  EXPECT_EQ(second.nothing, 1) << "the first task's cfg_3.zip was not read into the second";
  EXPECT_TRUE(second.failures.empty());
  // The late reply must not call back the task it belongs to either, which has already ended with
  // its failure.
  EXPECT_EQ(first.ended(), 1);
}

TEST_F(UpdateResManagerTest, TasksRunOneAfterAnotherAndHoldTheirTargets) {
  serveCheck("101001", "{\"data\":{}}");
  bool gone = false;
  // The object starts with one reference, owned by this test, and sets gone when it is destroyed.
  auto* target = new httptest::Watched(&gone);
  Outcome first, second;
  check(first, UpdateResManager::MODE_RES_CSV, false, target);
  check(second, UpdateResManager::MODE_RES_CSV, false, target);
  // Gives up the test's own reference; from here the two tasks alone keep the target alive, and
  // their callbacks may still use it.
  target->release();
  EXPECT_FALSE(gone);
  // The task now running counts as well as the one waiting, so two checks give 2.
  EXPECT_EQ(manager().getTaskCount(), 2u);
  ASSERT_TRUE(ended(second));
  EXPECT_EQ(first.nothing, 1);
  EXPECT_EQ(second.nothing, 1);
  EXPECT_TRUE(gone) << "the target goes with the last task";
}

TEST_F(UpdateResManagerTest, ABrokenArchiveKeepsTheOldTablesAndVersion) {
  const std::string tables = player().getUserDefaultServerKey() + "/Resources/universal/csv/";
  writable_.write(tables + "CFGUnit.data", "old rows");
  player().setCsvVersion(5);
  serveCheck("101001", "{\"data\":{\"CVer\":[6,7]}}");
  const std::string bytes = testsupport::zipBytes({{"CFGUnit.data", std::string(4000, 'n')}});
  // Half of the bytes is kept. A zip file has its directory at the end, so the cut removes it and
  // the archive cannot be read.
  serveArchive("101002", 6, 1, bytes.substr(0, bytes.size() / 2));
  // Archive 7 is whole, so the absence of CFGUnit_7.data shows that the update stops at the first
  // broken archive. Applying 7 without 6 would store version 7 and the server would not offer 6
  // again.
  serveArchive("101002", 7, 1, tableArchive(7));
  Outcome outcome;
  check(outcome, UpdateResManager::MODE_RES_CSV);
  ASSERT_TRUE(ended(outcome));
  EXPECT_EQ(outcome.failures, (std::vector<std::pair<int32_t, std::string>>{{4, "csv_6.zip"}}));
  EXPECT_EQ(writable_.read(tables + "CFGUnit.data"), "old rows");
  EXPECT_FALSE(fs::exists(writable_.path() + tables + "CFGUnit_7.data")) << "later archives are not applied";
  // 5 is the version that matches the old rows still on disk, so the next check asks for 6 and 7
  // again.
  EXPECT_EQ(player().getCsvVersion(), 5);
}

TEST_F(UpdateResManagerTest, AFullDiskKeepsTheOldTablesAndVersion) {
  const std::string tables = player().getUserDefaultServerKey() + "/Resources/universal/csv/";
  writable_.write(tables + "CFGUnit.data", "old rows");
  player().setCsvVersion(5);
  serveCheck("101001", "{\"data\":{\"CVer\":[6]}}");
  // A small archive that unpacks to more than the process may write.
  serveArchive("101002", 6, 1, testsupport::zipBytes({{"CFGUnit.data", std::string(300000, 'x')}}));
  // The update runs in a fresh child process whose files may not grow past
  // 100 000 bytes (a full disk); it checks what is left and says so by its
  // exit code.
  const auto updateOnAFullDisk = [&] {
    // Going past the file size limit raises SIGXFSZ, which ends the process by default. Ignored,
    // it lets the write fail with an error, as it would on a full disk.
    std::signal(SIGXFSZ, SIG_IGN);
    // The archive is small enough to download within the limit, but its entry unpacks to 300000
    // bytes, so the write fails in the unpacking.
    const rlimit limit{100000, 100000};
    setrlimit(RLIMIT_FSIZE, &limit);
    Outcome outcome;
    check(outcome, UpdateResManager::MODE_RES_CSV);
    const bool ended = stepUntil([&] { return outcome.ended() >= 1 && !manager().isBusy(); });
    engine::SettingsStore::destroyInstance();
    // Expectations in the child are not reported to the parent, so all conditions are joined into
    // one value: a single failure with code 4, old rows and version kept, and no working folder
    // left.
    const bool kept = ended && outcome.failures.size() == 1 && outcome.failures[0].first == 4 &&
                      writable_.read(tables + "CFGUnit.data") == "old rows" &&
                      !fs::exists(writable_.path() + "zipPack/.unpacking") && player().getCsvVersion() == 5;
    std::error_code error;
    // _Exit runs no destructors, so the child has to remove its writable folder itself, after the
    // last check that reads from it.
    fs::remove_all(writable_.path(), error);
    std::_Exit(kept ? 0 : 1);
  };
  // In this style the child starts the test binary anew and runs this test again up to
  // EXPECT_EXIT, with its own set-up. A plain fork would copy only the calling thread and leave
  // the child without the server's threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(updateOnAFullDisk(), ::testing::ExitedWithCode(0), "");
}

TEST_F(UpdateResManagerTest, NoArchiveReplacesTheGamesOwnFilesWhereverItUnpacks) {
  player().setPlayerId(7);
  // The dots store is open, with a state in it, under the server's folder.
  RedPointInfo& dots = *RedPointInfo::instance(true);
  // Opening the point creates the database file and sets its state to 1, the value that must
  // survive the attempts below.
  dots.openRedPoint(3);
  ASSERT_EQ(dots.getInfo(3), 1);
  const std::string server = player().getUserDefaultServerKey() + "/";
  const std::string dotsFile = "db/redPointList/7.db";
  ASSERT_TRUE(fs::exists(serverRoot() + dotsFile));
  writable_.write("settings.json", "{}");
  // With a server key the archive unpacks into that server's folder, without one into the writable
  // folder itself, so the reserved names are tried at both levels. "./db/" checks that the path is
  // compared after it has been tidied, and that a folder entry is refused like a file.
  const struct {
    bool serverKey;
    const char* entry;
  } rows[] = {
      {true, "db/redPointList/7.db"}, {true, "db/chatList/7_1.db"}, {true, "./db/"},
      {true, "settings.json"},        {true, "zipPack/csv_9.zip"},  {false, "db/x.db"},
      {false, "settings.json"},       {false, "zipPack/csv_9.zip"},
      // Every server's folder lies below the writable folder.
      {false, "<server>db/redPointList/7.db"},
  };
  for (const auto& row : rows) {
    const std::string entry = StrUtils::replace(row.entry, "<server>", server);
    SCOPED_TRACE(entry);
    // Server id 0 means no server key, which moves the target folder up to the writable folder.
    player().setServerId(row.serverKey ? kServerId : 0);
    files().createDirectory(writable_.path() + "zipPack");
    // The harmless ok.png comes before the reserved entry. Its absence after the refusal shows
    // that all names are checked before any file is put in place.
    writable_.write("zipPack/res_1.zip", testsupport::zipBytes({{"ok.png", "fine"}, {entry, "replaced"}}));
    testsupport::LogCapture log;
    EXPECT_FALSE(manager().unZip("res_1.zip"));
    EXPECT_TRUE(log.contains("would replace")) << "the log says why";
    EXPECT_FALSE(fs::exists(manager().getOutSideDataPaths() + "ok.png"));
  }
  player().setServerId(kServerId);
  EXPECT_EQ(writable_.read("settings.json"), "{}");
  EXPECT_FALSE(fs::exists(serverRoot() + "db/chatList"));
  // The database is whole and still open: it reads and writes as before.
  EXPECT_EQ(dots.getInfo(3), 1);
  dots.closeRedPoint(3);
  EXPECT_EQ(dots.getInfo(3), 0);
  // Dropping the instance makes the next one open the database from disk, so the 0 below does not
  // come from the old object's memory.
  Singleton<RedPointInfo>::singletonClearFunc();
  EXPECT_EQ(RedPointInfo::instance(true)->getInfo(3), 0);
  Singleton<RedPointInfo>::singletonClearFunc();
  // Names that only begin like reserved ones are plain files.
  writable_.write("zipPack/res_1.zip", testsupport::zipBytes({{"dbx/a.png", "a"}, {"Resources/db/b.png", "b"}}));
  // The rule looks at whole path parts from the target folder down: "dbx" is not "db", and a "db"
  // below Resources is not the reserved one.
  EXPECT_TRUE(manager().unZip("res_1.zip"));
  EXPECT_EQ(writable_.read(server + "dbx/a.png"), "a");
  // An empty list has nothing that can fail and counts as success.
  EXPECT_TRUE(manager().unZip(std::vector<std::string>{}));
}

TEST_F(UpdateResManagerTest, AnArchiveThatCannotGoWholeIntoPlaceChangesNoFileAndRecordsNoVersion) {
  const std::string tables = player().getUserDefaultServerKey() + "/Resources/universal/csv/";
  writable_.write(tables + "a.txt", "old a");
  // The file keep makes b a folder, so an archive entry that is a plain file called b collides
  // with it.
  writable_.write(tables + "b/keep", "kept");
  player().setCsvVersion(5);
  const struct {
    const char* name;
    std::vector<testsupport::ZipEntry> entries;
    // Steps count from 0: the journal is 0, moving the old a.txt aside 1, moving the new one in 2,
    // and c.txt 3. In the first two rows the collision is found without a failing move.
    int failingStep;  // of the moves, -1 for none
    const char* log;
  } rows[] = {
      {"file_over_a_folder", {{"a.txt", "new a"}, {"b", "a file"}}, -1, "would replace the folder b"},
      {"folder_over_a_file", {{"c.txt", "new c"}, {"a.txt/d", "inside"}}, -1, "needs a folder"},
      // The journal, one move aside, one in, then the second file's move fails.
      {"a_move_that_fails", {{"a.txt", "new a"}, {"c.txt", "new c"}}, 3, "cannot move c.txt into place"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    serveCheck("101001", "{\"data\":{\"CVer\":[6]}}");
    serveArchive("101002", 6, 1, testsupport::zipBytes(row.entries));
    // A hook that returns false makes that move fail. It refers to row, which lives for this turn
    // of the loop only, so it is taken out again once the update has ended.
    ArchiveUnpacker::setMoveHook([&row](int step) { return step != row.failingStep; });
    testsupport::LogCapture log;
    Outcome outcome;
    check(outcome, UpdateResManager::MODE_RES_CSV);
    ASSERT_TRUE(ended(outcome));
    ArchiveUnpacker::setMoveHook(nullptr);
    EXPECT_EQ(outcome.failures, (std::vector<std::pair<int32_t, std::string>>{{4, "csv_6.zip"}}));
    // In the third row the new a.txt was already in place when c.txt failed, so the old contents
    // here mean that the finished moves were taken back.
    EXPECT_EQ(writable_.read(tables + "a.txt"), "old a");
    EXPECT_EQ(writable_.read(tables + "b/keep"), "kept");
    EXPECT_FALSE(fs::exists(writable_.path() + tables + "c.txt"));
    EXPECT_FALSE(fs::exists(writable_.path() + "zipPack/.unpacking"));
    EXPECT_EQ(player().getCsvVersion(), 5);
    EXPECT_TRUE(log.contains(row.log)) << row.log;
  }
}

TEST_F(UpdateResManagerTest, AnUnpackCutShortIsUndoneAtTheNextStart) {
  const std::string tables = player().getUserDefaultServerKey() + "/Resources/universal/csv/";
  writable_.write(tables + "CFGUnit.data", "old rows");
  player().setCsvVersion(5);
  // The archive is put straight into zipPack under the name unZip takes, so neither a check nor a
  // download is needed.
  writable_.write("zipPack/csv_6.zip", testsupport::zipBytes({{"CFGUnit.data", "new rows"}, {"CFGItem.data", "i"}}));
  // A child process is killed in the middle of the moves: the old file is
  // aside, the new one in, the second new one not yet. The test needs no
  // server: with its threads gone, no lock a thread holds is copied into
  // the child.
  server_.stop();
  // fork copies only the calling thread. A lock held by another thread at that moment would stay
  // locked in the child for good, so the test goes no further unless this thread is alone.
  ASSERT_TRUE(testsupport::onlyThisThreadRuns());
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ArchiveUnpacker::setMoveHook([](int step) {
      // Steps 0 to 2 write the journal, set the old CFGUnit.data aside and bring the new one in;
      // step 3 would bring in CFGItem.data. SIGKILL cannot be caught, so no clean-up code runs, as
      // when the system ends the game.
      if (step == 3) std::raise(SIGKILL);
      return true;
    });
    manager().unZip("csv_6.zip");
    // Reached only if step 3 never came; the child then ends normally and the WIFSIGNALED check in
    // the parent fails.
    std::_Exit(0);
  }
  int status = 0;
  // The parent must wait for the child to end before it looks at the files, or it might read them
  // in the middle of a move.
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(writable_.read(tables + "CFGUnit.data"), "new rows") << "killed half-way";
  testsupport::LogCapture log;
  // The parent plays the next start of the game. It took no part in the unpacking, so all it has
  // to go by is what the child left on disk.
  manager().finishInterruptedUnpack();
  EXPECT_EQ(writable_.read(tables + "CFGUnit.data"), "old rows");
  EXPECT_FALSE(fs::exists(writable_.path() + tables + "CFGItem.data"));
  EXPECT_FALSE(fs::exists(writable_.path() + "zipPack/.unpacking"));
  EXPECT_EQ(player().getCsvVersion(), 5);
  EXPECT_TRUE(log.contains("undid an unpack into")) << "said once, at the start";
  manager().finishInterruptedUnpack();
  // The second call finds nothing left to undo and must stay silent, so the count stays at the one
  // line of the first call. Calling it at each start is therefore harmless.
  EXPECT_EQ(log.count("unpack"), 1u);
}

TEST_F(UpdateResManagerTest, SearchPathOrderWithAndWithoutAServerKey) {
  // The search paths are shared by the whole process, so they are put back at the end together
  // with the language code.
  const std::vector<std::string> saved = files().getSearchPaths();
  // Earlier paths win, so downloaded files go before the packed ones. img_zh closes each list as
  // the fallback for pictures a language lacks, and for "zh" itself it is listed once, not twice.
  // Without a server key there is no download folder to search.
  const struct {
    bool serverKey;
    const char* language;
    std::vector<std::string> paths;
  } rows[] = {
      {true, "en", {"<root>Resources/universal", "etc1", "universal", "universal/ccbi", "img_en", "img_zh"}},
      {true, "zh", {"<root>Resources/universal", "etc1", "universal", "universal/ccbi", "img_zh"}},
      {false, "fr", {"etc1", "universal", "universal/ccbi", "img_fr", "img_zh"}},
  };
  for (const auto& row : rows) {
    player().setServerId(row.serverKey ? kServerId : 0);
    engine::Device::setLanguageCode(row.language);
    manager().setSearchPaths();
    std::vector<std::string> expected;
    for (std::string path : row.paths) {
      // <root> is filled in after the server id has been set, because getOutSideDataPaths()
      // depends on it; the slash is added since the stored paths end in one.
      expected.push_back(StrUtils::replace(path, "<root>", manager().getOutSideDataPaths()) + "/");
    }
    EXPECT_EQ(files().getSearchPaths(), expected) << row.language;
  }
  engine::Device::setLanguageCode(engine::Device::kDefaultLanguageCode);
  files().setSearchPaths(saved);
}

TEST_F(UpdateResManagerTest, StaleDataGoesButDownloadedTablesStay) {
  const std::string root = player().getUserDefaultServerKey() + "/Resources/";
  writable_.write(root + "universal/csv/CFGUnit.data", "tables");
  writable_.write(root + "universal/img/a.png", "picture");
  writable_.write(root + "other.txt", "x");

  player().setResVersion(1);
  manager().clearOldVersionData();
  EXPECT_TRUE(fs::exists(writable_.path() + root + "other.txt")) << "version 1 keeps everything";

  // Resource version 0 marks the data as stale, and everything below Resources goes except the csv
  // folder. The table version is stored separately, so removing the tables here would leave it
  // naming tables that are gone.
  player().setResVersion(0);
  manager().clearOldVersionData();
  EXPECT_EQ(writable_.read(root + "universal/csv/CFGUnit.data"), "tables");
  EXPECT_FALSE(fs::exists(writable_.path() + root + "universal/img"));
  EXPECT_FALSE(fs::exists(writable_.path() + root + "other.txt"));

  player().setCsvVersion(12);
  // Unlike the call above, this one removes the tables too.
  manager().clearOutSideData();
  EXPECT_FALSE(fs::exists(writable_.path() + root));
  // Version 1 is the one at which clearOldVersionData() keeps everything, so the next resources
  // are not taken for stale.
  EXPECT_EQ(player().getResVersion(), 1);
  // The table version falls from 12 to -1 along with the files, so the next check reports no
  // tables and can get them all again.
  EXPECT_EQ(player().getCsvVersion(), -1);
}

}  // namespace
