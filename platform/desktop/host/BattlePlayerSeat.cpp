// The player's seat of `ironvale battle`: the host stands in for the battle
// server with the loopback battle server on 127.0.0.1 (which echoes the
// player's requests into the stream every client gets, stamped with the
// frame they arrive in), and shows the battle through the battle scene on
// the stand-in engine: the loading screen, the HUD and its start sequence,
// in a 1704 × 960 window on virtual time. The robots play in the scene's own
// logic, as they do on every client. The touch script is played at its
// battle times; the server's battle time moves on with the frames, and a
// frame moves it only once the server has every request the scene sent
// before, so the same script gives the same stream on every run.
//
// Printed: each loading step the scene reports, the start, each touch played,
// every battle minute (the sides' lines, as `ironvale replay` prints them,
// then the HUD's money, population and clock), the result and the final
// state hash; with --record the stream, for `ironvale replay FILE --map ID`.
#include "BattlePlayerSeat.h"

#include <cstdio>

#if IRONVALE_HOST_PLAYER_SEAT

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <thread>

#include <unistd.h>

#include "BattleOutput.h"
#include "HostAssets.h"
#include "HostCommand.h"
#include "Common/component/CharacterNode.h"
#include "Common/PopUpViewManager.h"
#include "app/SceneBase.h"
#include "battle/logic/BattleLogic.h"
#include "battle/logic/BattleNetwork.h"
#include "battle/logic/BattleReplay.h"
#include "battle/logic/BattleStateHash.h"
#include "battle/scene/BattleScene.h"
#include "battle/unit/BattleUnitManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/base/View.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Node.h"
#include "guide/GameInstallation.h"
#include "info/PlayerInfo.h"
#include "support/LoopbackBattleServer.h"
#include "ui/Panels/hallUI/HallBattleUI/GameSettingUI/BattleGameSettingUI.h"
#include "support/NodeTaps.h"
#include "support/TouchScript.h"

namespace host {

namespace {

namespace fs = std::filesystem;

constexpr float kWindowWidth = 1704.0f;
constexpr float kWindowHeight = 960.0f;
constexpr double kFrameSeconds = 0.05;
constexpr int32_t kFrameMs = 50;
constexpr int32_t kMinuteMs = 60000;
// Real-time bounds of the waits for the socket threads.
constexpr std::chrono::milliseconds kCatchUp(2000);
constexpr std::chrono::milliseconds kStartLimit(20000);
// The link's own requests: the check-battle login, the loading steps, frame recovery.
constexpr int32_t kCheckRequest = 70028;
constexpr int32_t kLoadingRequest = 70022;
constexpr int32_t kRecoveryRequest = 70020;
constexpr int32_t kInitRequest = 70021;

int32_t requestId(const std::vector<uint8_t>& request) {
  int32_t id = 0;
  if (request.size() >= 4) std::memcpy(&id, request.data(), 4);
  return id;
}

// The packaged content's folder among the resource folders: the one with the layouts.
std::string packagedResources(const std::vector<std::string>& folders) {
  std::error_code error;
  for (const std::string& folder : folders) {
    if (fs::is_directory(fs::path(folder) / "universal", error)) return folder;
  }
  return {};
}

// The battle's pictures are not packaged with these resources: each sprite
// that misses one warns. Those warnings are counted and summed up in one line
// (`--verbose` shows them one by one); every other line goes out as the log
// prints it.
class MissingPictureCount {
 public:
  MissingPictureCount() {
    if (engine::logLevel() == engine::LogLevel::Debug) return;
    engine::setLogSink([this](engine::LogLevel level, const std::string& tag, const std::string& message) {
      const bool picture = message.find(".png") != std::string::npos &&
                           (message.find("missing") != std::string::npos || message.find("no usable") != std::string::npos);
      if (level == engine::LogLevel::Warning && picture) {
        ++count_;
        return;
      }
      std::fprintf(stderr, "%s/%s: %s\n", engine::logLevelName(level), tag.c_str(), message.c_str());
    });
    installed_ = true;
  }
  ~MissingPictureCount() {
    if (installed_) engine::setLogSink({});
  }
  MissingPictureCount(const MissingPictureCount&) = delete;
  MissingPictureCount& operator=(const MissingPictureCount&) = delete;
  int count() const { return count_; }

 private:
  int count_ = 0;  // written under the log's own lock
  bool installed_ = false;
};

std::string labelText(engine::Node* root, const char* name) {
  const auto* label = dynamic_cast<const CharacterNode*>(testsupport::find(root, name));
  return label != nullptr ? label->getString() : std::string("-");
}

class PlayerSeat {
 public:
  explicit PlayerSeat(const PlayerSeatOptions& options) : options_(options) {}
  ~PlayerSeat() { tearDown(); }
  PlayerSeat(const PlayerSeat&) = delete;
  PlayerSeat& operator=(const PlayerSeat&) = delete;

  int run();

 private:
  bool setUp(std::vector<testsupport::TouchStep>& steps);
  void tearDown();
  // One frame of virtual time for the director.
  void frame() {
    clock_.advanceMicroseconds(static_cast<int64_t>(kFrameSeconds * 1e6));
    engine::Director::getInstance()->step(static_cast<float>(kFrameSeconds));
  }
  // Steps frames with time standing still until `done` holds or the real-time bound passes.
  static bool pump(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
      if (std::chrono::steady_clock::now() >= end) return false;
      engine::Director::getInstance()->step(0.0f);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  // A frame while the battle is on: the server's battle time moves on once
  // it has every request sent, then the frame runs once the scene has read
  // what the server wrote to it.
  void liveFrame();
  void play(double seconds) {
    for (double left = seconds; left > 1e-6 && !over(); left -= kFrameSeconds) liveFrame();
  }
  bool over() const {
    const BattleLogic* logic = scene_ != nullptr ? scene_->getBattleLogic() : nullptr;
    return logic == nullptr || logic->isEnded() || logic->getBattleTime() >= options_.minutes * kMinuteMs;
  }
  void printHudMinute(int minute);

  const PlayerSeatOptions& options_;
  MissingPictureCount pictures_;
  engine::ManualClock clock_;
  fs::path writable_;
  std::unique_ptr<testsupport::LoopbackBattleServer> server_;
  engine::RefPtr<BattleScene> scene_;
  int32_t serverTime_ = 0;
  size_t sent_ = 0;
  uint64_t lastHash_ = 0;
  int minutesToShow_ = 0;
  int64_t enteredAt_ = 0;
  bool installedClock_ = false;
};

// The messages of a recorded stream ([int32 LE length][payload] each).
int messageCount(const std::vector<uint8_t>& stream) {
  int count = 0;
  for (size_t at = 0; at + 4 <= stream.size(); ++count) {
    const uint32_t length = static_cast<uint32_t>(stream[at]) | static_cast<uint32_t>(stream[at + 1]) << 8 |
                            static_cast<uint32_t>(stream[at + 2]) << 16 | static_cast<uint32_t>(stream[at + 3]) << 24;
    at += 4 + static_cast<size_t>(length);
  }
  return count;
}

bool PlayerSeat::setUp(std::vector<testsupport::TouchStep>& steps) {
  std::ifstream file(options_.touches, std::ios::binary);
  if (!file) {
    std::fprintf(stderr, "ironvale battle: the touch script \"%s\" could not be read\n", options_.touches.c_str());
    return false;
  }
  std::ostringstream text;
  text << file.rdbuf();
  std::string error;
  if (!testsupport::parseTouchScript(text.str(), steps, error)) {
    std::fprintf(stderr, "ironvale battle: the touch script \"%s\": %s\n", options_.touches.c_str(), error.c_str());
    return false;
  }
  const std::string packaged = packagedResources(options_.resourceFolders);
  if (packaged.empty()) {
    std::fprintf(stderr, "ironvale battle: the packaged layouts were not found (try --resources DIR)\n");
    return false;
  }
  std::error_code failure;
  writable_ = fs::temp_directory_path(failure) / ("ironvale-seat-" + std::to_string(::getpid()));
  fs::remove_all(writable_, failure);
  if (!fs::create_directories(writable_, failure)) {
    std::fprintf(stderr, "ironvale battle: no writable folder could be made at %s\n", writable_.c_str());
    return false;
  }
  engine::setWallClock(&clock_);
  installedClock_ = true;
  engine::FileUtils& files = engine::FileUtils::getInstance();
  files.setWritablePath(writable_.string() + "/");
  files.setDefaultResourceRootPath(assembleAssets(packaged, writable_.string()));
  // The launch's search paths, then the folders the battle tables came from.
  std::vector<std::string> paths{"etc1", "universal", "universal/ccbi", "img_zh"};
  paths.insert(paths.end(), options_.resourceFolders.begin(), options_.resourceFolders.end());
  files.setSearchPaths(paths);
  engine::Director::getInstance()->setView(
      engine::View::create("ironvale battle", engine::Size(kWindowWidth, kWindowHeight)));
  GameInstallation::install();
  PlayerInfo::instance(true)->setPlayerId(options_.playerId);

  server_ = std::make_unique<testsupport::LoopbackBattleServer>(options_.start, std::vector<int64_t>{options_.playerId});
  for (const auto& [player, team] : options_.teams) server_->setTeam(player, team);
  server_->start();
  if (!server_->listening()) {
    std::fprintf(stderr, "ironvale battle: the loopback battle server could not listen on 127.0.0.1\n");
    return false;
  }
  scene_ = engine::RefPtr<BattleScene>(BattleScene::create(testsupport::LoopbackBattleServer::host(), server_->port(),
                                                           options_.mapId, false, false));
  if (scene_ == nullptr) {
    std::fprintf(stderr, "ironvale battle: the battle scene could not be made\n");
    return false;
  }
  enteredAt_ = clock_.nowMicroseconds();
  scene_->enter();
  frame();
  BattleNetwork* network = scene_->getBattleNetwork();
  BattleLogic* logic = scene_->getBattleLogic();
  if (network == nullptr || logic == nullptr) {
    std::fprintf(stderr, "ironvale battle: the battle scene started no battle\n");
    return false;
  }
  network->setRequestObserver([this](const std::vector<uint8_t>& request) {
    const int32_t id = requestId(request);
    if (id == kLoadingRequest && request.size() >= 6) {
      int16_t percent = 0;
      std::memcpy(&percent, request.data() + 4, 2);
      std::printf("loading: %d %%\n", percent);
    }
    if (id != kCheckRequest && id != kLoadingRequest && id != kRecoveryRequest && id != kInitRequest) ++sent_;
  });
  logic->setThinkTickListener([this](const BattleLogic& battle) {
    lastHash_ = BattleStateHash::compute(battle);
    if (battle.getBattleTime() % kMinuteMs == 0) {
      printMinute(battle.getBattleTime() / kMinuteMs, battle);
      ++minutesToShow_;
    }
  });
  return true;
}

void PlayerSeat::tearDown() {
  if (scene_ != nullptr) {
    // The scene leaves for an empty one, as the controller's exit does.
    SceneBase::create()->enter();
    frame();
    scene_.reset();
  }
  server_.reset();
  Singleton<BattleUnitManager>::singletonClearFunc();
  engine::Director::getInstance()->reset();
  engine::AutoreleasePool::getInstance().drain();
  if (installedClock_) engine::setWallClock(nullptr);
  installedClock_ = false;
  std::error_code failure;
  if (!writable_.empty()) fs::remove_all(writable_, failure);
  writable_.clear();
}

void PlayerSeat::liveFrame() {
  const auto heard = [this] { return server_->requestsOf(options_.playerId).size() >= sent_; };
  pump(heard, kCatchUp);
  serverTime_ += kFrameMs;
  server_->advanceTo(serverTime_);
  pump(
      [this] {
        const BattleLogic* logic = scene_->getBattleLogic();
        return logic == nullptr || logic->getLastReceivedFpsId() >= server_->lastFpsIdSentTo(options_.playerId);
      },
      kCatchUp);
  const int32_t before = scene_->getBattleLogic()->getBattleTime();
  frame();
  const BattleLogic* logic = scene_->getBattleLogic();
  for (; minutesToShow_ > 0 && logic != nullptr; --minutesToShow_) {
    printHudMinute((before / kMinuteMs) + 1);
  }
}

void PlayerSeat::printHudMinute(int minute) {
  engine::Node* hud = scene_.get();
  std::printf("  minute %d on the HUD: money %s, population %s, clock %s\n", minute,
              labelText(hud, "battle_label_gold").c_str(), labelText(hud, "guide_label_population").c_str(),
              labelText(hud, "battle_label_clock").c_str());
}

int PlayerSeat::run() {
  std::vector<testsupport::TouchStep> steps;
  if (!setUp(steps)) return 1;
  std::printf("touches: %zu from %s\n", steps.size(), options_.touches.c_str());
  std::fflush(stdout);
  // Loading: the scene checks the battle, builds the map and reports its
  // steps until the server's ready message starts the logic.
  const bool started = pump(
      [this] {
        frame();
        const BattleLogic* logic = scene_->getBattleLogic();
        return logic != nullptr && logic->isStarted();
      },
      kStartLimit);
  if (!started) {
    std::fprintf(stderr, "ironvale battle: the battle did not start (the loopback battle server's failures: %zu)\n",
                 server_->failures().size());
    return 1;
  }
  const double startSeconds = static_cast<double>(clock_.nowMicroseconds() - enteredAt_) / 1e6;
  std::printf("start: the battle started %.2f s after the scene was entered\n", startSeconds);
  std::fflush(stdout);

  const size_t stepCount = steps.size();
  testsupport::TouchScriptRunner runner(*scene_, std::move(steps), [this](double seconds) { play(seconds); });
  // The start sequence: the cover that holds touches back comes and goes.
  enum class Sequence { kWaiting, kCovered, kOver } sequence = Sequence::kWaiting;
  while (!over()) {
    liveFrame();
    if (over()) break;
    const bool covered = scene_->getChildByTag(BattleScene::kStartOverlayTag) != nullptr;
    const double battleSeconds = scene_->getBattleLogic()->getBattleTime() / 1000.0;
    if (sequence == Sequence::kWaiting && covered) {
      sequence = Sequence::kCovered;
      std::printf("start sequence: from battle time %.1f s\n", battleSeconds);
    } else if (sequence == Sequence::kCovered && !covered) {
      sequence = Sequence::kOver;
      std::printf("start sequence: over at battle time %.1f s\n", battleSeconds);
    }
    runner.playDue(battleSeconds, [](const testsupport::TouchStep& step, bool played) {
      BattleGameSettingUI* settings = nullptr;
      if (PopUpViewManager::exists()) settings = dynamic_cast<BattleGameSettingUI*>(PopUpViewManager::instance(true)->getTopView());
      std::printf("touch: %s%s%s\n", step.text.c_str(), played ? "" : " (its node is not shown)",
                  settings != nullptr ? "; the battle settings screen is open" : "");
      std::fflush(stdout);
    });
  }
  const BattleLogic& logic = *scene_->getBattleLogic();
  const int32_t battleTime = logic.getBattleTime();
  const std::vector<uint8_t> stream = server_->recording();
  printOutcome(logic.isEnded(), logic.getWinnerTeam(), battleTime, battleTime / BattleLogic::kFrameMs,
               messageCount(stream), server_->lastFpsId(), lastHash_);
  if (pictures_.count() > 0) {
    std::printf("pictures: %d sprites showed nothing, their pictures not packaged (--verbose lists them)\n",
                pictures_.count());
  }
  if (!runner.done()) {
    std::printf("touches: %zu of the script's %zu steps came after the battle's end\n", stepCount - runner.played(),
                stepCount);
  }
  if (!options_.record.empty()) {
    std::ofstream out(options_.record, std::ios::binary | std::ios::trunc);
    const std::vector<uint8_t> sealed = BattleReplay::withChecksum(stream);
    out.write(reinterpret_cast<const char*>(sealed.data()), static_cast<std::streamsize>(sealed.size()));
    out.close();
    if (out.fail()) {
      std::fprintf(stderr, "ironvale battle: could not write the recording \"%s\"\n", options_.record.c_str());
      return 1;
    }
    std::printf("recording: %s (replay it with: ironvale replay %s --map %d)\n", options_.record.c_str(),
                options_.record.c_str(), options_.mapId);
  }
  return 0;
}

}  // namespace

int runPlayerSeat(const PlayerSeatOptions& options) {
  PlayerSeat seat(options);
  return seat.run();
}

}  // namespace host

#else

// A build without the tests' support library has no loopback battle server.
int host::runPlayerSeat(const PlayerSeatOptions& /*options*/) {
  std::fprintf(stderr, "ironvale battle: this build has no player seat (it needs the tests or the benchmarks built)\n");
  return 1;
}

#endif
