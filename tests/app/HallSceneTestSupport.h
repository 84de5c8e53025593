#pragma once
// Fixture of the hall scene tests: the controller's link fixture with the
// game server (virtual time, loopback hall and HTTP servers, recording
// controller answers), a loopback match server, and a recording
// stand-in for the hall scene's answers from the upper modules that writes
// every call into one journal, with what the scene had done by then. A test
// of the real answers installs those instead.
#include <memory>
#include <string>
#include <vector>

#include "LinkTestSupport.h"
#include "app/HallSceneLinks.h"
#include "engine/http/HttpClient.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/Scene.h"
#include "info/SettingInfo.h"
#include "network/Model.h"
#include "support/GameServerResponder.h"
#include "support/HttpTestServer.h"

namespace apptest {

// The hall scene's answers as it sees them.
class RecordingHallLinks : public HallSceneLinks {
 public:
  explicit RecordingHallLinks(std::vector<std::string>& journal) : journal_(journal) {}

  void battleEnd(int reason) override { note("battleEnd " + std::to_string(reason)); }
  GuideBase* addHallGuide(int code, HallScene*) override {
    note("addHallGuide " + std::to_string(code));
    return nullptr;
  }
  bool getFirstGuide() override { return firstGuide; }
  void setFirstGuide(bool pending) override {
    firstGuide = pending;
    note(std::string("setFirstGuide ") + (pending ? "1" : "0"));
  }
  void asyncLoadRes(const std::string& group) override { note("asyncLoadRes " + group); }
  void releaseRes(const std::string& group) override { note("releaseRes " + group); }
  void setDrawDesinginginfo(int id, int seconds) override {
    note("design " + std::to_string(id) + " " + std::to_string(seconds));
  }
  ControllerLinks::MadeBattle createBattleScene(const std::string& host, int port, int mapId, bool fog) override {
    return made("battle", host, port, mapId, fog);
  }
  ControllerLinks::MadeBattle createTrainingCampScene(const std::string& host, int port, int mapId,
                                                      bool fog) override {
    return made("camp", host, port, mapId, fog);
  }
  void showRoomInformation(const ShellReplies::RoomUpdate& room) override {
    rooms.push_back(room);
    note("room " + std::to_string(room.roomClass));
  }
  void showMatchLobby(int viewId, const ShellReplies::RoomUpdate& room, int fill) override {
    rooms.push_back(room);
    note("lobby " + std::to_string(viewId) + " " + std::to_string(fill));
  }
  void showSelection(const std::vector<ResMatchSelectList::MatchPlayer>& teammates,
                     const std::vector<ResMatchSelectList::SkillInfo>& skills,
                     const std::vector<ResMatchSelectList::UnitInfo>& units, int value) override {
    selected = teammates;
    selectedSkills = skills;
    selectedUnits = units;
    note("selection " + std::to_string(value));
  }
  void showSelectionWatch(const std::vector<ResMatchSelectList::MatchPlayer>& players, int value) override {
    selected = players;
    note("watch " + std::to_string(value));
  }

  // Each journal line may carry what `probe` tells of the scene's state then.
  std::function<std::string()> probe;
  bool firstGuide = false;
  // The scene a battle entry gets (none: the entry fails).
  SceneBase* battleScene = nullptr;
  std::vector<ShellReplies::RoomUpdate> rooms;
  std::vector<ResMatchSelectList::MatchPlayer> selected;
  std::vector<ResMatchSelectList::SkillInfo> selectedSkills;
  std::vector<ResMatchSelectList::UnitInfo> selectedUnits;

 private:
  void note(const std::string& line) { journal_.push_back(probe ? line + " | " + probe() : line); }
  ControllerLinks::MadeBattle made(const char* kind, const std::string& host, int port, int mapId, bool fog) {
    note(std::string(kind) + " " + host + ":" + std::to_string(port) + " map " + std::to_string(mapId) +
         (fog ? " fog" : ""));
    return {battleScene, nullptr};
  }
  std::vector<std::string>& journal_;
};

// The controller's answers writing the screens they open into the same journal.
class JournalLinks : public RecordingLinks {
 public:
  explicit JournalLinks(std::vector<std::string>& journal) : journal_(journal) {}
  void openScreen(int viewId) override {
    RecordingLinks::openScreen(viewId);
    journal_.push_back("view " + std::to_string(viewId));
  }
  void clearChatClub(bool all) override { journal_.push_back(std::string("clearChatClub ") + (all ? "1" : "0")); }
  void setNovice(int id) override {
    RecordingLinks::setNovice(id);
    journal_.push_back("novice " + std::to_string(id));
  }

 private:
  std::vector<std::string>& journal_;
};

class HallSceneTest : public LinkHttpTest {
 protected:
  void SetUp() override {
    LinkHttpTest::SetUp();
    ControllerLinks::install(&journalLinks_);
    HallSceneLinks::install(&hallLinks_);
    // A measured capable device, so the hall asks nothing of the graphics driver.
    engine::SettingsStore::getInstance().setIntegerForKey(ClientInfo::kMeasurePointKey, 0);
    match_.answerAsMatch(101, 4);
    match_.start();
  }
  void TearDown() override {
    g_SocketClub.stop();
    g_SocketClub.clearServer();
    director().reset();
    match_.stop();
    HallSceneLinks::install(nullptr);
    Singleton<SettingInfo>::singletonClearFunc();
    LinkHttpTest::TearDown();
  }

  // Switches to a new hall and steps the frame that enters it.
  HallScene* enterHall() {
    HallScene* hall = dynamic_cast<HallScene*>(controller().switchScene(GameController::SceneType_Hall, 0));
    frame();
    return hall;
  }
  // Waits until `func` has been asked `count` times and every request has been answered.
  bool answered(const std::string& func, size_t count = 1) {
    return pump([&] {
      return game_.callsOf(func).size() >= count && engine::HttpClient::getInstance()->getPendingRequestCount() == 0;
    });
  }
  // A hall entered with both of its first replies handled.
  HallScene* enteredHall() {
    HallScene* hall = enterHall();
    EXPECT_TRUE(answered(HallScene::kBattleInfoRequest));
    return hall;
  }
  void listen(const char* name) {
    const std::string event = name;
    director().getEventDispatcher()->addCustomEventListener(event,
                                                            [this, event](engine::CustomEvent*) { events_.push_back(event); });
  }
  size_t count(const std::string& event) const {
    return static_cast<size_t>(std::count(events_.begin(), events_.end(), event));
  }
  int64_t traffic() const override { return LinkHttpTest::traffic() + match_.traffic(); }
  // Connects the match link to `match_` and waits for the login.
  void matchConnected() {
    controller().setMatchSocketHostAndPost(match_.host(), match_.port());
    controller().toMatchSocketConnect(0.0f);
    ASSERT_TRUE(pump([&] { return !match_.requestsWithId(30301).empty(); }));
  }
  // Pushes a match message and waits until the scene's handler ran (it is
  // the last handler of the id, after the controller's).
  void pushMatch(const std::string& message, const std::function<bool()>& handled) {
    match_.push(message);
    ASSERT_TRUE(pump(handled));
  }

  std::vector<std::string> journal_;
  JournalLinks journalLinks_{journal_};
  RecordingHallLinks hallLinks_{journal_};
  testsupport::LoopbackGameServer match_;
  std::vector<std::string> events_;
};

}  // namespace apptest
