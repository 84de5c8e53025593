// The replay-log viewer against the loopback servers in a temporary writable
// folder: the log count, the uploads one at a time (what arrives, what is
// deleted, when the run ends), the battle list of "10390", and a tapped
// battle downloaded and played back under the borrowed player id, which
// comes back on re-entry and on the way to the hall.
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <string>
#include <vector>

#include "app/ControllerLinks.h"
#include "app/VideoScene.h"
#include "app/VideoTable.h"
#include "engine/label/Label.h"
#include "foundation/TimeLog.h"
#include "support/HallHarness.h"
#include "support/HttpEnvelope.h"
#include "support/LogCapture.h"
#include "network/KHttpRequest.h"

namespace {

using testsupport::find;
using testsupport::tap;

// The top modules' answers the viewer uses, written down.
class ViewerLinks : public ControllerLinks {
 public:
  // The player id is written down at the moment of the call, so the recorded line also shows
  // whether the id was borrowed before the replay scene was made. `replay` is a bare pointer that
  // keeps no reference to the scene.
  SceneBase* createReplayScene(const std::string& host, int port, int mapId, bool fog, int seconds) override {
    replays.push_back("replay \"" + host + "\" " + std::to_string(port) + " map " + std::to_string(mapId) +
                      (fog ? " fog" : "") + " for " + std::to_string(seconds) + " as " +
                      std::to_string(PlayerInfo::instance(true)->getPlayerId()));
    replay = SceneBase::create();
    return replay;
  }
  // The kind goes in front of the text. In the tests below, 1 comes with a started or finished
  // upload, and 0 with a failed one or a press while one is running.
  void addBattleTips(const std::string& text, int kind) override {
    tips.push_back(std::to_string(kind) + ":" + text);
  }
  std::vector<std::string> replays;
  std::vector<std::string> tips;
  SceneBase* replay = nullptr;
};

class VideoSceneTest : public ::testing::Test {
 protected:
  // The log lists, the borrowed id and the installed links are static and outlive a test, so they
  // are set afresh here. A borrowed id left over from another test would otherwise look like a
  // replay still to be ended.
  void SetUp() override {
    TimeLog::tempLogVectorSys.clear();
    TimeLog::logFileNameSys.clear();
    VideoScene::playerId = 0;
    ControllerLinks::install(&links_);
  }
  void TearDown() override {
    ControllerLinks::install(nullptr);
    VideoScene::playerId = 0;
  }

  // A log in the viewer's folder.
  void log(const std::string& name, const std::string& text) const { ui_.writable().write("debug/" + name, text); }
  bool exists(const std::string& relative) const {
    return engine::FileUtils::getInstance().isFileExist(ui_.writable().file(relative));
  }
  // Opens the viewer as a replay's end does, steps the frame that shows it and
  // waits for its battle list (the wait cover takes every touch until then).
  VideoScene* openViewer() {
    // The switch to the viewer answers null even when it succeeds, so the viewer is taken from the
    // running scene once the frame has carried the switch out. The checks are EXPECTs because
    // ASSERT cannot be used in a function that returns a value; callers that use the pointer have
    // to check it themselves.
    EXPECT_EQ(ui_.controller().switchScene(GameController::SceneType_Video, GameController::SceneType_Battle),
              nullptr);
    ui_.frame();
    EXPECT_TRUE(ui_.settleHttp());
    auto* viewer = dynamic_cast<VideoScene*>(ui_.scene());
    EXPECT_NE(viewer, nullptr);
    return viewer;
  }
  // The upload requests the game server had, as their JSON texts.
  std::vector<std::string> uploads() {
    // The same server also gets the list request, so requests are picked by their function number.
    // The order of arrival is kept, which the tests rely on when they index the result.
    std::vector<std::string> sent;
    for (const auto& request : ui_.http().requests()) {
      const std::string json = testsupport::envelopeJson(request.body);
      if (json.find("\"FUNC\":\"99902\"") != std::string::npos) sent.push_back(json);
    }
    return sent;
  }
  // Gives "?" when the text does not parse to an object, or the member is missing or no string, so
  // a malformed upload shows up as a failed comparison. The result is a copy and outlives the
  // local document.
  static std::string member(const std::string& json, const char* name) {
    rapidjson::Document document;
    document.Parse(json.c_str());
    if (!document.IsObject() || !document.HasMember("PARAM")) return "?";
    const rapidjson::Value& param = document["PARAM"];
    return param.HasMember(name) && param[name].IsString() ? param[name].GetString() : "?";
  }
  // Waits for at least `count` uploads since the test began, failed ones included, and then for
  // open requests to end. The count alone would be reached as soon as the last upload arrives,
  // before its reply is back.
  bool uploaded(size_t count) {
    return ui_.pump([&] {
      return uploads().size() >= count && engine::HttpClient::getInstance()->getPendingRequestCount() == 0;
    });
  }

  // Members are destroyed in reverse order, so the links outlive the harness and its scenes.
  // TearDown has taken them out of ControllerLinks before that.
  ViewerLinks links_;
  testsupport::HallHarness ui_;
};

TEST_F(VideoSceneTest, TheViewerCountsItsLogsAndAMissingFolderKeepsItsFirstText) {
  VideoScene* viewer = openViewer();
  ASSERT_NE(viewer, nullptr);
  EXPECT_NE(ui_.describe().find("没有日志文件"), std::string::npos) << ui_.describe();
  EXPECT_NE(ui_.describe().find("point(0) "), std::string::npos) << "the measured device";
  // Three files of 2^20 bytes must read as 3.00 Mb, so the viewer counts 1048576 bytes to one;
  // with a million to one the text would say 3.15.
  const std::string mebibyte(1 << 20, 'x');
  for (const char* name : {"replaylog_1_2_3_0", "replaylog_4_5_6_1", "replaylog_7_8_9_2"}) log(name, mebibyte);
  log("other.txt", "not a log");
  // The viewer was opened on an empty folder and has to be told to look again. The file without
  // the log prefix must not be counted, hence three names out of four files.
  viewer->loadLogFileData();
  EXPECT_EQ(viewer->getLogNames().size(), 3u);
  EXPECT_NE(ui_.describe().find("当前有3个日志文件，约3.00 Mb."), std::string::npos) << ui_.describe();
}

TEST_F(VideoSceneTest, EachKindHasItsSuffixAndAFourPartNameIsDeletedUnsent) {
  struct SuffixCase {
    const char* name;
    const char* part;
    const char* suffix;
  };
  const SuffixCase cases[] = {{"system", "2", "_system"}, {"normal", "0", "_normal"}, {"replay", "1", "_replay"},
                              {"anything else", "7", "_replay"}};
  // "0" and "2" have suffixes of their own, and the "7" case shows that a kind without one falls
  // back to "_replay".
  for (const SuffixCase& row : cases) EXPECT_STREQ(VideoScene::kindSuffix(row.part), row.suffix) << row.name;

  // Split at the underscores, this name has four parts and lacks the kind at its end. The run has
  // to pass over it and still send the three logs behind it.
  log("replaylog_1_2_3", "four parts\n");
  log("replaylog_11_22_33_0", "normal\n");
  log("replaylog_11_22_33_1", "replay\n");
  log("replaylog_11_22_33_2", "system\n");
  openViewer();
  ASSERT_TRUE(tap(ui_.find("m_uploadBtn")));
  ASSERT_TRUE(uploaded(3));
  const std::vector<std::string> sent = uploads();
  ASSERT_EQ(sent.size(), 3u);
  const std::string model = ClientInfo::instance(true)->getDeviceModel();
  // The name sent keeps the log's three numbers and adds the device: replaylog_11_22_33_0 becomes
  // 11_22_33_, the model, the system version, and later _normal.log. What stands between prefix
  // and suffix is left open by the checks.
  const std::string prefix = "11_22_33_" + model + "_" + ClientInfo::instance(true)->getOSVersion() + "_";
  const char* suffixes[] = {"_normal.log", "_replay.log", "_system.log"};
  // The index ties each upload to a suffix, so this also checks that the logs go out in the order
  // of their names: kinds 0, 1, 2.
  for (size_t i = 0; i < sent.size(); ++i) {
    const std::string file = member(sent[i], "LogFile");
    EXPECT_EQ(file.rfind(prefix, 0), 0u) << file;
    EXPECT_NE(file.find(suffixes[i]), std::string::npos) << file;
  }
  for (const char* name : {"replaylog_1_2_3", "replaylog_11_22_33_0", "replaylog_11_22_33_1", "replaylog_11_22_33_2"}) {
    EXPECT_FALSE(exists(std::string("debug/") + name)) << name;
  }
  // Started and succeeded alternate, so an upload begins after the one before it has been
  // answered. The four-part log adds no tip.
  EXPECT_EQ(links_.tips, (std::vector<std::string>{"1:上传日志", "1:上传成功", "1:上传日志", "1:上传成功", "1:上传日志",
                                                   "1:上传成功"}));
}

TEST_F(VideoSceneTest, LinesWithQuotesBackslashesAndFormCharactersArriveIntactInTheMembersOrder) {
  // In form data & ends a value, while + and %20 both decode to a space, so these characters
  // survive only if the content is encoded before it is sent. Quotes and backslashes test the JSON
  // escaping in the same way.
  log("replaylog_5_6_7_0", "say \"hi\"\npath C:\\dir\\file\na&b+c%20d=e\n");
  openViewer();
  tap(ui_.find("m_uploadBtn"));
  ASSERT_TRUE(uploaded(1));
  const std::string json = uploads().at(0);
  // Each line break of the file arrives as two: "one\n" would come as "one\n\n".
  EXPECT_EQ(member(json, "Content"), "say \"hi\"\n\npath C:\\dir\\file\n\na&b+c%20d=e\n\n");
  // The order of members is checked on the raw text, because looking them up in a parsed document
  // would not show it.
  EXPECT_EQ(json.rfind("{\"FUNC\":\"99902\",\"PK\":\"", 0), 0u) << json;
  EXPECT_LT(json.find("\"PARAM\":{\"LogFile\":"), json.find("\"Content\":")) << json;
  // A log without quotes or backslashes goes out as written, line breaks escaped once.
  EXPECT_NE(json.find("\"Content\":\"say \\\"hi\\\"\\n\\npath C:\\\\dir"), std::string::npos) << json;
}

TEST_F(VideoSceneTest, APressDuringAnUploadOnlySaysOneIsRunning) {
  log("replaylog_5_6_7_0", "one\n");
  log("replaylog_5_6_8_0", "two\n");
  VideoScene* viewer = openViewer();
  testsupport::HttpTestServer::Reply held;
  held.body = "{\"status\":{\"flag\":0},\"data\":{}}";
  held.delay = std::chrono::milliseconds(5000);
  // Queued after the viewer has its list, so the upload is the request that takes this reply. The
  // long delay keeps the upload open while the button is pressed again.
  ui_.http().queueReply(held);
  tap(ui_.find("m_uploadBtn"));
  ASSERT_TRUE(ui_.http().waitForRequests(2));  // the list, and the upload
  EXPECT_TRUE(viewer->isUploading());
  // Taken before the second press, so the comparison below shows that the press sent nothing.
  const size_t sent = uploads().size();
  tap(ui_.find("m_uploadBtn"));
  EXPECT_EQ(links_.tips.back(), "0:日志上传中....");
  EXPECT_EQ(uploads().size(), sent);
  ui_.http().releaseHeld();
  // With the held reply let go, the run goes on to the second log, so the extra press has not
  // disturbed it.
  ASSERT_TRUE(uploaded(2));
}

TEST_F(VideoSceneTest, AFailedUploadKeepsTheLogAndEndsTheRunUntilTheNextPressWhichStartsAgain) {
  log("replaylog_5_6_7_0", "first\n");
  log("replaylog_5_6_8_0", "second\n");
  VideoScene* viewer = openViewer();
  testsupport::HttpTestServer::Reply broken;
  broken.status = 500;
  ui_.http().queueReply(broken);
  tap(ui_.find("m_uploadBtn"));
  ASSERT_TRUE(uploaded(1));
  // A run that wrongly went on would send the second log in this time; without the wait the count
  // of one would prove little.
  ui_.pumpFor(std::chrono::milliseconds(80));
  EXPECT_EQ(uploads().size(), 1u) << "nothing more is sent";
  EXPECT_TRUE(exists("debug/replaylog_5_6_7_0"));
  EXPECT_EQ(links_.tips.back(), "0:上传失败");
  EXPECT_FALSE(viewer->isUploading());

  // A 200 carrying the error envelope is a failure too.
  ui_.replyBody(VideoScene::kUploadRequest, "{\"status\":{\"flag\":2},\"data\":{}}");
  tap(ui_.find("m_uploadBtn"));
  // The count includes the failed attempt: one from the first press and one from this.
  ASSERT_TRUE(uploaded(2));
  EXPECT_NE(member(uploads()[1], "LogFile").find("5_6_7_"), std::string::npos) << "the first file again";
  EXPECT_TRUE(exists("debug/replaylog_5_6_7_0"));
  EXPECT_EQ(links_.tips.back(), "0:上传失败");

  ui_.replyBody(VideoScene::kUploadRequest, "{\"status\":{\"flag\":0},\"data\":{}}");
  tap(ui_.find("m_uploadBtn"));
  // Two failed attempts plus the two logs that now go through make four.
  ASSERT_TRUE(uploaded(4));
  EXPECT_FALSE(exists("debug/replaylog_5_6_7_0"));
  EXPECT_FALSE(exists("debug/replaylog_5_6_8_0"));
  EXPECT_NE(ui_.describe().find("当前有0个日志文件，约0.00 Mb."), std::string::npos) << ui_.describe();
}

// The battle list and a replay: the rows, the download, the borrowed id.
class VideoReplayTest : public VideoSceneTest {
 protected:
  // Larger than a signed 32-bit number holds, so an id cut to 32 bits on its way through the list,
  // the row or the replay would show.
  static constexpr int64_t kOtherPlayer = 3000000001LL;  // above 2^31

  void SetUp() override {
    VideoSceneTest::SetUp();
    // The responder reads `recording_` when a request comes in, so it may be set before the bytes
    // are filled in below. No recording is asked for until a test taps a row.
    recordings_.setResponder([this](const testsupport::HttpTestServer::Request& request) {
      testsupport::HttpTestServer::Reply reply;
      // Every recording but the first battle's is on the server.
      reply.body = request.path == "/rec/1_76_1767225000" ? "" : recording_;
      // The empty body set for the first battle stands for a missing file and turns into a 404.
      reply.status = reply.body.empty() ? 404 : 200;
      reply.contentType = "application/octet-stream";
      return reply;
    });
    ASSERT_TRUE(recordings_.start());
    // 37 is odd, so 256 steps in a row run through every byte value, and zeros fall at 0, 256 and
    // 512. Code that treated the download as text would cut it off at the very first byte.
    for (int i = 0; i < 700; ++i) recording_ += static_cast<char>((i * 37) & 0xff);  // zeros included
    // The first battle belongs to the harness's own player and has no recording, the second is
    // another player's and has one. The end of each address, such as 2_77_1767225600, gives the
    // battle number in the row and the name of the downloaded file.
    ui_.reply(VideoScene::kListRequest,
              "{\"L\":[{\"pid\":" + std::to_string(testsupport::HallHarness::kPlayerId) + ",\"url\":\"" +
                  recordings_.url("/rec/1_76_1767225000") +
                  "\",\"rid\":9,\"st\":100,\"et\":160,\"mid\":12,\"fog\":0},"
                  "{\"pid\":" + std::to_string(kOtherPlayer) + ",\"url\":\"" + recordings_.url("/rec/2_77_1767225600") +
                  "\",\"rid\":31,\"st\":1000,\"et\":1125,\"mid\":0,\"fog\":1}]}");
  }

  // Opens the viewer and waits for its list.
  VideoTable* listed() {
    VideoScene* viewer = openViewer();
    if (!viewer) return nullptr;
    // The table is made once the list has been read, so its presence marks the rows as ready to
    // look at. The result is null if no viewer came up, and callers assert on it.
    EXPECT_TRUE(ui_.pump([viewer] { return viewer->getTable() != nullptr; }));
    ui_.frame();
    return viewer->getTable();
  }

  testsupport::HttpTestServer recordings_;
  std::string recording_;
};

TEST_F(VideoReplayTest, TheListShowsTheOwnBattlesInRedAndATappedBattlePlaysAsItsPlayer) {
  ui_.openHall();
  VideoTable* table = listed();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(ui_.callsOf(VideoScene::kListRequest).at(0).param, "{\"T\":\"0\"}");
  const std::vector<std::string> rows = testsupport::labelTexts(table);
  ASSERT_EQ(rows.size(), 2u);
  // The number 76 comes from the middle of the address's last part, 1_76_1767225000. The length in
  // the next check is et - st, 160 - 100 = 60 seconds.
  EXPECT_EQ(rows[0].rfind("* 战斗76  ", 0), 0u) << rows[0];
  EXPECT_NE(rows[0].find("  游戏时长60秒  (角色：7000000001)"), std::string::npos) << rows[0];
  EXPECT_NE(rows[1].find("* 战斗77  "), std::string::npos) << rows[1];
  EXPECT_NE(rows[1].find("游戏时长125秒  (角色：3000000001)"), std::string::npos) << "a pid above 2^31";
  auto* own = dynamic_cast<engine::Label*>(find(table, "videoRow0")->getChildByTag(VideoTable::kRowLabelTag));
  auto* other = dynamic_cast<engine::Label*>(find(table, "videoRow1")->getChildByTag(VideoTable::kRowLabelTag));
  ASSERT_TRUE(own && other);
  // The colour depends on whether the row's pid is the player's own: red for the first row, white
  // for the second.
  EXPECT_EQ(own->getTextColor(), (engine::Color4B{255, 0, 0, 255}));
  EXPECT_EQ(other->getTextColor(), (engine::Color4B{255, 255, 255, 255}));

  // Puts a file where the download has to go, so the check below shows that the old content is
  // replaced.
  ui_.writable().write("BattleMessage.data", "an older recording");
  ASSERT_TRUE(tap(find(table, "videoRow1")));
  ASSERT_TRUE(ui_.pump([this] { return !links_.replays.empty(); }));
  // A replay gets an empty host and port 0. The length is 1125 - 1000 = 125, the list's mid of 0
  // becomes map 133, and the shown player's id is already set when the scene is made.
  EXPECT_EQ(links_.replays, std::vector<std::string>{"replay \"\" 0 map 133 fog for 125 as 3000000001"});
  EXPECT_EQ(ui_.writable().read("BattleMessage.data"), recording_) << "byte for byte";
  EXPECT_FALSE(exists("zipPack/2_77_1767225600"));
  EXPECT_EQ(PlayerInfo::instance(true)->getRoomId(), 31);
  // While the replay runs, the own id is parked here and PlayerInfo carries the shown player's. A
  // value of 0 means that nothing is borrowed.
  EXPECT_EQ(VideoScene::playerId, testsupport::HallHarness::kPlayerId);
  // The new scene takes the stage with the next frame, so it cannot be compared before this step.
  ui_.frame();
  EXPECT_EQ(ui_.scene(), links_.replay) << "the replay scene runs";

  // The replay's end returns to the viewer, which gives the id back.
  openViewer();
  EXPECT_EQ(PlayerInfo::instance(true)->getPlayerId(), testsupport::HallHarness::kPlayerId);
  EXPECT_EQ(VideoScene::playerId, 0);
}

TEST_F(VideoReplayTest, AReplayThatLeavesForTheHallGivesTheIdBackAndAFailedDownloadStartsNothing) {
  VideoTable* table = listed();
  ASSERT_NE(table, nullptr);
  tap(find(table, "videoRow0"));  // its recording is not on the server
  // The failed download leaves nothing to wait for, so a fixed time gives a wrongly started replay
  // the chance to appear.
  ui_.pumpFor(std::chrono::milliseconds(150));
  EXPECT_TRUE(links_.replays.empty());
  EXPECT_EQ(VideoScene::playerId, 0);

  // The same table still takes a tap after the failure, so a failed download does not block the
  // next one.
  tap(find(table, "videoRow1"));
  ASSERT_TRUE(ui_.pump([this] { return !links_.replays.empty(); }));
  EXPECT_EQ(PlayerInfo::instance(true)->getPlayerId(), kOtherPlayer);
  ui_.frame();
  // No hall was opened in this test, so the switch is not refused. The id is back as soon as the
  // call returns, before any frame is stepped.
  ui_.controller().switchScene(GameController::SceneType_Hall, GameController::SceneType_Battle);
  EXPECT_EQ(PlayerInfo::instance(true)->getPlayerId(), testsupport::HallHarness::kPlayerId);
  EXPECT_EQ(VideoScene::playerId, 0);
}

// The recording's file is named by the end of its address; an end that is no
// plain file name is refused once the download is there, and the recording
// of the replay before stays.
TEST_F(VideoReplayTest, ARecordingWhoseAddressEndsInNoPlainFileNameIsNotPlayed) {
  struct Case {
    const char* name;
    const char* path;
    const char* log;
  };
  const Case cases[] = {
      {"a drive colon", "/rec/C:2_77_1767225600", "ends in no plain file name"},
      {"two dots inside", "/rec/2_77..1767225600", "ends in no plain file name"},
  };
  ui_.writable().write("BattleMessage.data", "an older recording");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh capture for each case, so the refusal logged by the first cannot satisfy the wait of
    // the second.
    testsupport::LogCapture log;
    ui_.reply(VideoScene::kListRequest, "{\"L\":[{\"pid\":" + std::to_string(kOtherPlayer) + ",\"url\":\"" +
                                            recordings_.url(c.path) +
                                            "\",\"rid\":31,\"st\":1000,\"et\":1125,\"mid\":0,\"fog\":1}]}");
    // Opening the viewer again fetches the list anew, which brings in the address set for this
    // case. The server has a recording for both paths, so the download itself succeeds and the
    // name alone decides.
    VideoTable* table = listed();
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(tap(find(table, "videoRow0")));
    // The log line is the sign that the refusal has happened. Without waiting for it, the checks
    // below would also hold while the download was still under way.
    ASSERT_TRUE(ui_.pump([&log, &c] { return log.contains(c.log); })) << "the download came and was refused";
    ui_.frame();
    EXPECT_TRUE(links_.replays.empty());
    EXPECT_EQ(ui_.writable().read("BattleMessage.data"), "an older recording");
    EXPECT_EQ(PlayerInfo::instance(true)->getPlayerId(), testsupport::HallHarness::kPlayerId) << "no id borrowed";
  }
}

}  // namespace
