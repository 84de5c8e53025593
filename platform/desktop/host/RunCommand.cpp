// `ironvale run`: starts the native core headless, as the app's activity would:
// the desktop Java layer hands over its objects and device facts, the
// application delegate launches the game, and the director is driven for some
// seconds of virtual time. Each scene switch and the opening of the login are
// printed with their time as they happen, then a summary. Options set the SDK
// launch mode, when the channel SDK reports that it is ready, and a trip to
// the background. Virtual time: the wall clock is a manual clock that moves
// with every frame, so a run is the same on every machine and takes no real
// time to speak of. With `--main-server URL` the platform configuration
// names that main server and the login mode (`--login-mode`: 1 device id, 2
// account), and the game's login state machine signs in once the login
// screen opens: each state is printed with its virtual time. In the account
// mode the host types `--account` and `--password` into the login box with
// injected touches, as a player would; the password is never printed. The
// hall then talks to the game server the main server named and to the hall
// and match sockets the game server named. `--game-server URL` (a server
// whose main route lies beside it, as tools/hallservers serves them) is
// taken as the main server beside it. The channel modes (`--login-mode` 6
// YSDK, 7 Tencent, 20 KuPai, 100 Simple) sign in through the desktop
// stand-in of the channel SDK, answering its logins from `--sdk` (a comma-separated list,
// one answer a login: ok, cancel, duplicate, noplatform, invalid); the
// login-path box is answered by a tap on `--path` 1 (device id), 2 (WeChat)
// or 3 (QQ), the device-id box by a tap on its button 3 (on with the device
// id). The calls into the channel SDK are printed, never their texts. Each frame then waits (in real time, virtual time standing still)
// for the answers of the requests in flight, so the run stays in step with
// the servers however fast the machine is. A silent server is waited for a
// little while only, then virtual time moves on so that the game's own
// time-outs act; a run that does not reach the hall with its login accepted,
// or whose match link made in the hall has its login never answered, ends
// with a line saying what it waited for, and exit code 1. The hall link's
// losses and the reconnect ticks that make it again are printed (a hall
// server that takes the link and never answers its login loses it 15 s
// after each login); the hall-disconnect box that the ticks end in ends the
// run the same way, there being no player to answer it. With `--tour`
// the scripted hall tour (HallTour.h) plays its steps once the hall main view
// is on top; a tour that does not finish also ends the run with exit code 1.
// Its steps that wait for a request read the servers' journal file named by
// `--servers-journal` (hallservers --journal; scripts/run-hall.sh passes it),
// and the pushes it asks for go into the servers' orders file named by
// `--servers-orders` (hallservers --orders; scripts/run-hall.sh passes it).
// With `--new-player` (against hallservers --new-player, whose game server
// signs in an account without a role) the host creates the role on the role
// creation screen by touches: it picks the second head, confirms it, rolls a
// random name with the dice and starts; the campaign opening then plays to
// its end, the game server is asked for the tutorial battle ("10305", read
// from the servers' journal), and the host follows the tutorial as a player
// would (support/TutorialFollower.h): it touches the arrow tip's click area
// (or what the arrow points at), the command panel's start button and the
// result's next button, printing each step id as it begins and the moments
// of the commanded stage (its loading screens and the command panel); the
// run ends well once the battle has ended and the client is back in the
// hall. With `--update`
// (against hallservers --update, whose update server offers an update above
// 5 MiB) the update screen's question is answered by its button, the
// download's texts are printed, and the run ends well once the client has
// restarted into a second login and reached the hall. The box that restarts
// the client after a failed update check (against hallservers --update refuse
// or notjson) is confirmed by its button as a player would: the run then ends
// well only once the restart has brought a second login that reached the hall.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "HallTour.h"
#include "support/PictureFrames.h"
#include "support/TutorialFollower.h"
#include "HostAssets.h"
#include "HostCommand.h"
#include "app/AppDelegate.h"
#include "app/GameController.h"
#include "app/HallScene.h"
#include "battle/scene/campaign/CampaignScene.h"
#include "app/LaunchScene.h"
#include "app/LoadingScene.h"
#include "app/SdkLaunchScene.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Clock.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/base/RefPtr.h"
#include "engine/base/View.h"
#include "engine/events/CustomEvent.h"
#include "engine/events/EventDispatcher.h"
#include "engine/http/HttpClient.h"
#include "engine/platform/Device.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/Scene.h"
#include "foundation/LanguageManager.h"
#include "guide/GameApplication.h"
#include "info/ClientInfo.h"
#include "Common/PopUpViewManager.h"
#include "Common/component/ControlButtonBase.h"
#include "Common/viewCorrelation/CommonMessageBoxUI.h"
#include "engine/touch/TouchDispatcher.h"
#include "engine/widgets/EditBox.h"
#include "info/MatchMessages.h"
#include "info/PlayerInfo.h"
#include "login/LoginManager.h"
#include "login/LoginMsgBox.h"
#include "login/IMEIBindMsgBox.h"
#include "login/LoginUI.h"
#include "login/NoticeUI.h"
#include "login/SelectLoginMsgBox.h"
#include "login/UpdateResUI.h"
#include "engine/label/Label.h"
#include "Common/component/Qmx_TableView.h"
#include "engine/widgets/TableViewCell.h"
#include "ui/Panels/hallUI/CreateRole/CreateRoleUI.h"
#include "ui/Panels/hallUI/CreateRole/RoleHeadTableView.h"
#include "ui/Panels/hallUI/HallBattleUI/CampaignUI/CampaignStartUI.h"
#include "network/DeviceKeyStore.h"
#include "network/Differentplatforms.h"
#include "network/GVoiceManager.h"
#include "network/JNICallManager.h"
#include "network/JavaBridge.h"
#include "network/KHttpRequest.h"
#include "network/NetManager.h"
#include "network/SoundManager.h"
#include "network/TeamVoiceEngine.h"
#include "platform/desktop/DesktopJavaLayer.h"
#include "platform/desktop/DesktopKeyStore.h"
#include "platform/desktop/DesktopTeamVoice.h"

namespace {

namespace fs = std::filesystem;

// 2026-01-01 00:00:00 UTC: every run starts at the same instant.
constexpr int64_t kStartMicroseconds = 1767225600LL * 1000000;

// A warning that a battle screen's picture (the HUD's, the map's, the
// battle start's) is missing.
bool isBattlePictureMissing(const std::string& message) {
  if (message.find(".png") == std::string::npos ||
      (message.find("missing") == std::string::npos && message.find("no usable") == std::string::npos)) {
    return false;
  }
  // The HUD's, the start's, the minimap's and the map's pictures, the units'
  // bars and the tutorial's overlays.
  for (const char* folder : {"\"battleUI", "\"battleStart", "\"panel/miniMap/", "\"panel/miniMap.plist\"", "\"map-",
                             "/append/", "\"notice/", "\"battle/", "\"guide"}) {
    if (message.find(folder) != std::string::npos) return true;
  }
  return false;
}

struct RunOptions {
  double seconds = 3.0;
  int framesPerSecond = 60;
  std::string resources;
  std::string writable;
  // The SDK launch mode of the platform configuration ("<bits>[,<seconds>]").
  std::string launchMode = "0";
  // When the channel SDK reports that it has finished initialising.
  double sdkReadyAt = 0.5;
  // A trip to the background: when it starts and how long it lasts (< 0: none).
  double backgroundAt = -1.0;
  double backgroundFor = 0.0;
  // The main server of the login; "" for a run without servers.
  std::string mainServer;
  // The game server given with --game-server, whose main route lies beside it.
  std::string gameServer;
  // The platform configuration's login mode: 1 device id, 2 account, 6 YSDK,
  // 7 Tencent, 20 KuPai, 100 Simple.
  int loginMode = 1;
  // The channel SDK's answers to its logins, and the login path tapped.
  std::vector<std::string> sdkAnswers;
  int path = 2;
  std::string account;
  std::string password;
  // Play the scripted hall tour once the hall is entered.
  bool tour = false;
  // The file the servers append a line per request to (the tour's request waits).
  std::string serversJournal;
  // The file the servers read the tour's orders from (the pushes it asks for).
  std::string serversOrders;
  // Create the role when the game server signs in an account without one.
  bool newPlayer = false;
  // Take the update the update server offers.
  bool update = false;
};

const char* const kUsage =
    "[--seconds S] [--fps N] [--resources DIR] [--writable DIR] [--launch-mode BITS[,S]] [--sdk-ready S] "
    "[--background AT,FOR] [--main-server URL [--login-mode 1|2|6|7|20|100] [--account A --password P] "
    "[--sdk ANSWER[,ANSWER...]] [--path 1|2|3]] [--game-server URL] [--tour] [--new-player] "
    "[--update] [--servers-journal FILE] [--servers-orders FILE]";

// The login modes and their names as the run prints them.
const char* loginModeName(int mode) {
  switch (mode) {
    case 1:
      return "device id";
    case 2:
      return "account";
    case 6:
      return "YSDK";
    case 7:
      return "Tencent";
    case 20:
      return "KuPai";
    case 100:
      return "Simple";
    default:
      return nullptr;
  }
}

bool readSeconds(const std::string& text, double* value) {
  char* end = nullptr;
  *value = std::strtod(text.c_str(), &end);
  return !text.empty() && *end == '\0' && *value >= 0.0 && *value <= 3600.0;
}

bool parseOptions(const std::vector<std::string>& arguments, RunOptions* options) {
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& name = arguments[i];
    if (name == "--tour") {
      options->tour = true;
      continue;
    }
    if (name == "--new-player") {
      options->newPlayer = true;
      continue;
    }
    if (name == "--update") {
      options->update = true;
      continue;
    }
    if (i + 1 >= arguments.size()) {
      std::fprintf(stderr, "ironvale run: %s needs a value\n", name.c_str());
      return false;
    }
    const std::string& value = arguments[++i];
    char* end = nullptr;
    if (name == "--seconds") {
      options->seconds = std::strtod(value.c_str(), &end);
      if (*end != '\0' || !(options->seconds > 0.0) || options->seconds > 3600.0) {
        std::fprintf(stderr, "ironvale run: --seconds takes a number in (0, 3600]\n");
        return false;
      }
    } else if (name == "--fps") {
      const long fps = std::strtol(value.c_str(), &end, 10);
      if (*end != '\0' || fps < 1 || fps > 240) {
        std::fprintf(stderr, "ironvale run: --fps takes a whole number from 1 to 240\n");
        return false;
      }
      options->framesPerSecond = static_cast<int>(fps);
    } else if (name == "--launch-mode") {
      options->launchMode = value;
    } else if (name == "--servers-journal") {
      options->serversJournal = value;
    } else if (name == "--servers-orders") {
      options->serversOrders = value;
    } else if (name == "--sdk-ready") {
      if (!readSeconds(value, &options->sdkReadyAt)) {
        std::fprintf(stderr, "ironvale run: --sdk-ready takes seconds in [0, 3600]\n");
        return false;
      }
    } else if (name == "--background") {
      const size_t comma = value.find(',');
      if (comma == std::string::npos || !readSeconds(value.substr(0, comma), &options->backgroundAt) ||
          !readSeconds(value.substr(comma + 1), &options->backgroundFor)) {
        std::fprintf(stderr, "ironvale run: --background takes AT,FOR in seconds\n");
        return false;
      }
    } else if (name == "--game-server" || name == "--main-server") {
      if (value.rfind("http://", 0) != 0 && value.rfind("https://", 0) != 0) {
        std::fprintf(stderr, "ironvale run: %s takes an http:// or https:// URL\n", name.c_str());
        return false;
      }
      (name == "--main-server" ? options->mainServer : options->gameServer) = value;
    } else if (name == "--login-mode") {
      const long mode = std::strtol(value.c_str(), &end, 10);
      if (*end != '\0' || value.empty() || mode > 100 || !loginModeName(static_cast<int>(mode))) {
        std::fprintf(stderr,
                     "ironvale run: --login-mode takes 1 (device id), 2 (account), 6 (YSDK), 7 (Tencent), "
                     "20 (KuPai) or 100 (Simple)\n");
        return false;
      }
      options->loginMode = static_cast<int>(mode);
    } else if (name == "--sdk") {
      options->sdkAnswers.clear();
      size_t start = 0;
      while (start <= value.size()) {
        const size_t comma = std::min(value.find(',', start), value.size());
        const std::string answer = value.substr(start, comma - start);
        if (!desktop::DesktopJavaLayer::isSdkAnswer(answer)) {
          std::fprintf(stderr, "ironvale run: --sdk takes ok, cancel, duplicate, noplatform or invalid, comma-separated\n");
          return false;
        }
        options->sdkAnswers.push_back(answer);
        start = comma + 1;
      }
    } else if (name == "--path") {
      if (value != "1" && value != "2" && value != "3") {
        std::fprintf(stderr, "ironvale run: --path takes 1 (device id), 2 (WeChat) or 3 (QQ)\n");
        return false;
      }
      options->path = value[0] - '0';
    } else if (name == "--account") {
      options->account = value;
    } else if (name == "--password") {
      options->password = value;
    } else if (name == "--resources") {
      options->resources = value;
    } else if (name == "--writable") {
      options->writable = value;
    } else {
      std::fprintf(stderr, "ironvale run: unknown option %s\nusage: ironvale run %s\n", name.c_str(), kUsage);
      return false;
    }
  }
  if (options->mainServer.empty() && !options->gameServer.empty()) {
    // The main route beside the game route: ".../game" gives ".../main".
    std::string base = options->gameServer;
    const std::string route = "/game";
    if (base.size() >= route.size() && base.compare(base.size() - route.size(), route.size(), route) == 0) {
      base.erase(base.size() - route.size());
    }
    options->mainServer = base + "/main";
  }
  if ((options->tour || options->newPlayer || options->update) && options->mainServer.empty()) {
    std::fprintf(stderr,
                 "ironvale run: --tour, --new-player and --update need the servers (--game-server or --main-server)\n");
    return false;
  }
  return true;
}

// The embedded content: the given folder, else "Resources" in the working
// folder or beside the build tree the host was started from.
std::string findResources(const std::string& given) {
  if (!given.empty()) return given;
  std::error_code error;
  const fs::path executable = fs::read_symlink("/proc/self/exe", error);
  std::vector<fs::path> candidates{fs::current_path(error) / "Resources"};
  if (!executable.empty()) {
    for (fs::path folder = executable.parent_path(); !folder.empty() && folder != folder.root_path();
         folder = folder.parent_path()) {
      candidates.push_back(folder / "Resources");
    }
  }
  for (const fs::path& candidate : candidates) {
    if (fs::is_directory(candidate / "language", error)) return candidate.string();
  }
  return {};
}

std::string defaultWritable() {
  const char* base = std::getenv("TMPDIR");
  return std::string(base && *base ? base : "/tmp") + "/ironvale-host";
}

desktop::DesktopJavaConfig desktopDevice(const RunOptions& options) {
  desktop::DesktopJavaConfig config;
  // Key 4 the login mode and key 5 the main server: none without servers.
  config.platformConfig = {{1, "1"},
                           {2, "desktop"},
                           {3, "desktop"},
                           {4, options.mainServer.empty() ? "0" : std::to_string(options.loginMode)},
                           {5, options.mainServer},
                           {7, options.launchMode}};
  config.imei = "000000000000000";
  config.uuid = "desktop-host";
  config.deviceModel = "Desktop host";
  config.osVersion = "Debian 12";
  config.osVersionInt = 12;
  config.batteryLevel = 100;
  config.networkType = 1;
  return config;
}

// What the frame loop saw, for the closing report.
struct Journal {
  int queuedWorkDone = 0;
  int networkNotices = 0;
  int voiceJoins = 0;
  int backgroundNotices = 0;
  int foregroundNotices = 0;
  int hallLogins = 0;
  int matchLogins = 0;
  int roundTrips = 0;
  int firstRoundTrip = -1;
};

// The match link's logins as the match server answers them, seen on the
// link beside the game's own handler. The controller's notice that a link is
// made comes as its login is sent; a link whose login is never answered (a
// silent match server) leaves the hall without its match link.
class MatchLoginWatch : public engine::Object {
 public:
  void linkMade(double virtualSeconds) {
    awaited_ = true;
    linkMadeAt_ = virtualSeconds;
  }
  void loginAnswered(void*, unsigned) { awaited_ = false; }
  // The login of the latest link made has no answer yet.
  bool awaited() const { return awaited_; }
  double linkMadeAt() const { return linkMadeAt_; }

 private:
  bool awaited_ = false;
  double linkMadeAt_ = 0.0;
};

// The hall link as a frame changes it: a loss (with its reason when the login
// had no answer), each reconnect tick that makes the link again, and the
// hall-disconnect box the ticks end in.
class HallLinkWatch {
 public:
  void beforeFrame() {
    const GameController& controller = *GameController::instance(false);
    loginAwaited_ = controller.getHallLoginAwaited();
    disconnects_ = controller.getHallDisconnects();
    ticks_ = controller.getHallReconnectAttempts();
    running_ = g_SocketHall.isRunning();
  }
  void afterFrame(double virtualSeconds) {
    const GameController& controller = *GameController::instance(false);
    if (controller.getHallDisconnects() > disconnects_) {
      if (loginAwaited_) {
        std::printf("  t=%5.2f s  the hall link is lost: its login had no answer for %d s\n", virtualSeconds,
                    GameController::kSilenceSeconds);
      } else {
        std::printf("  t=%5.2f s  the hall link is lost\n", virtualSeconds);
      }
    }
    const int ticks = controller.getHallReconnectAttempts();
    if (ticks > ticks_ && !running_ && g_SocketHall.isRunning()) {
      std::printf("  t=%5.2f s  reconnect tick %d of %d connects the hall link again\n", virtualSeconds, ticks,
                  GameController::kTicksBeforeBox);
    }
    if (boxAt_ < 0.0 && hallBoxShown()) {
      boxAt_ = virtualSeconds;
      std::printf("  t=%5.2f s  the hall-disconnect box shows \"%s\"\n", virtualSeconds,
                  LanguageManager::instance(true)->getLanguage("common_networkError").c_str());
    }
  }
  // When the box showed (virtual seconds; < 0: not shown).
  double boxAt() const { return boxAt_; }

 private:
  static bool hallBoxShown() {
    if (!PopUpViewManager::exists()) return false;
    const auto* box = dynamic_cast<const CommonMessageBoxUI*>(
        PopUpViewManager::instance(true)->getViewById(PopUpViewManager::kSystemMessageViewId));
    return box && box->getContentLabel() &&
           box->getContentLabel()->getString() == LanguageManager::instance(true)->getLanguage("common_networkError");
  }

  bool loginAwaited_ = false;
  int disconnects_ = 0;
  int ticks_ = 0;
  bool running_ = false;
  double boxAt_ = -1.0;
};

// What a frame of a run against servers waits for before the next one.
enum class Awaited { Nothing, Requests, HallLogin, MatchLogin };

Awaited awaitedReplies(const MatchLoginWatch& matchLogins) {
  if (engine::HttpClient::hasInstance() && engine::HttpClient::getInstance()->getPendingRequestCount() > 0) {
    return Awaited::Requests;
  }
  // A hall link being made: until its login is answered (or the link fails).
  if (g_SocketHall.isRunning() && GameController::instance(false)->getLastHallHeartbeat() == 0) {
    return Awaited::HallLogin;
  }
  // Likewise a match link made, while it stays up.
  if (g_SocketMatch.isRunning() && matchLogins.awaited()) return Awaited::MatchLogin;
  return Awaited::Nothing;
}

// Keeps a run in step with its servers: after each frame it waits in real
// time, the virtual clock standing still, until the HTTP requests in flight
// have been answered, a hall link being made has its login answered, and the
// sockets have delivered what the servers sent back. A server that stays
// silent is waited for a little while only (per wait, and in all): then the
// frames go on, the virtual clock moves, and the game's own time-outs and
// reconnect rules act on the silence.
class ReplyPacer {
 public:
  ReplyPacer(engine::Director& director, const MatchLoginWatch& matchLogins)
      : director_(director), matchLogins_(matchLogins) {}

  void afterFrame() {
    using Clock = std::chrono::steady_clock;
    std::this_thread::sleep_for(kSocketTurn);
    director_.step(0.0f);
    Awaited awaited = awaitedReplies(matchLogins_);
    if (awaited != Awaited::Nothing) {
      const Clock::time_point now = Clock::now();
      if (awaited != silentFor_) silentSince_ = now;
      silentFor_ = awaited;
      const Clock::time_point end = std::min(silentSince_ + kPatience, now + (kBudget - waited_));
      while (awaited != Awaited::Nothing && Clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        director_.step(0.0f);
        awaited = awaitedReplies(matchLogins_);
      }
      waited_ += std::max(Clock::duration::zero(), std::min(Clock::now(), end) - now);
    }
    if (awaited == Awaited::Nothing) silentFor_ = Awaited::Nothing;
    std::this_thread::sleep_for(kSocketTurn);
    director_.step(0.0f);
  }

 private:
  static constexpr std::chrono::milliseconds kSocketTurn{2};
  // How long one thing is waited for without an answer, and all waits of a run together.
  static constexpr std::chrono::seconds kPatience{2};
  static constexpr std::chrono::seconds kBudget{15};

  engine::Director& director_;
  const MatchLoginWatch& matchLogins_;
  // What has been awaited without an answer since when (Nothing: no wait goes on).
  Awaited silentFor_ = Awaited::Nothing;
  std::chrono::steady_clock::time_point silentSince_;
  std::chrono::steady_clock::duration waited_{};
};

// One frame of the tutorial battle: the follower's touches and lines, each
// printed with the time. The battle's think tick notes the steps too, so no
// step goes by between two frames. True once the battle has been left for
// the hall.
bool followTutorial(testsupport::TutorialFollower& follower, const CampaignScene*& battle, double& battleAt,
                    double virtualSeconds) {
  engine::Scene* running = engine::Director::getInstance()->getRunningScene();
  auto* scene = dynamic_cast<CampaignScene*>(running);
  if (scene != nullptr && scene != battle && scene->getBattleLogic() != nullptr) {
    battle = scene;
    if (battleAt < 0.0) battleAt = virtualSeconds;
    scene->getBattleLogic()->setThinkTickListener([&follower, scene](const BattleLogic&) { follower.observe(scene); });
  }
  for (const std::string& line : follower.afterFrame(running, virtualSeconds)) {
    std::printf("  t=%5.2f s  %s\n", virtualSeconds, line.c_str());
  }
  if (battleAt < 0.0 || dynamic_cast<HallScene*>(running) == nullptr) return false;
  std::printf("  t=%5.2f s  the tutorial battle is over (%zu steps, %d touches): back in the hall\n", virtualSeconds,
              follower.steps().size(), follower.touches());
  return true;
}

// The world centre of a node, where a finger taps it.
engine::Vec2 centreOf(const engine::Node* node) {
  const engine::Size size = node->getContentSize();
  return node->convertToWorldSpace(engine::Vec2(size.width * 0.5f, size.height * 0.5f));
}

// The first node below `root` with the layout member name; null when none.
engine::Node* findMember(engine::Node* root, const std::string& name) {
  if (root->getLayoutMemberName() == name) return root;
  for (engine::Node* child : root->getChildren()) {
    if (engine::Node* found = findMember(child, name)) return found;
  }
  return nullptr;
}

// The account box as a player fills it: a tap on each field, the typing, a
// tap on the confirm button. False when the box lacks a part.
bool typeIntoLoginBox(LoginMsgBox* box, const RunOptions& options) {
  engine::EditBox* account = box->getIdEditBox();
  engine::EditBox* password = box->getPwEditBox();
  engine::Node* confirm = findMember(box, "m_yesBtn");
  if (!account || !password || !confirm) return false;
  engine::TouchDispatcher& touches = engine::TouchDispatcher::getInstance();
  for (const auto& [field, text] : {std::pair<engine::EditBox*, const std::string*>{account, &options.account},
                                    std::pair<engine::EditBox*, const std::string*>{password, &options.password}}) {
    touches.tap(centreOf(field));
    while (!field->getText().empty()) field->deleteBackward();
    field->insertText(*text);
    field->pressReturn();
  }
  touches.tap(centreOf(confirm));
  return true;
}

// The channel modes' boxes as a player answers them: the login-path box by
// the path's button, the device-id box by its button 3.
void tapLoginBoxes(const RunOptions& options, double virtualSeconds) {
  BaseView* top = PopUpViewManager::exists() ? PopUpViewManager::instance(true)->getTopView() : nullptr;
  const char* button = nullptr;
  const char* what = nullptr;
  if (dynamic_cast<SelectLoginMsgBox*>(top)) {
    static const char* const paths[] = {"", "m_btn1", "m_btn2", "m_btn3"};
    static const char* const names[] = {"", "device id", "WeChat", "QQ"};
    button = paths[options.path];
    what = names[options.path];
  } else if (dynamic_cast<IMEIBindMsgBox*>(top)) {
    button = "m_btn3";
    what = "go on with the device id";
  }
  if (!button) return;
  engine::Node* node = findMember(top, button);
  if (!node || !node->isVisible() || (node->getParent() && !node->getParent()->isVisible())) {
    std::printf("  t=%5.2f s  the box offers no %s button\n", virtualSeconds, what);
    top->popSelfFromViewStack();
    return;
  }
  std::printf("  t=%5.2f s  tap on %s in the %s box\n", virtualSeconds, what,
              dynamic_cast<SelectLoginMsgBox*>(top) ? "login-path" : "device-id");
  engine::TouchDispatcher::getInstance().tap(centreOf(node));
}

// The calls into the channel SDK objects since `shown`: object, method and
// signature, and a platform number; the texts (tokens, reports) are not printed.
size_t printSdkCalls(const desktop::DesktopJavaLayer& java, size_t shown, double virtualSeconds) {
  size_t seen = 0;
  for (const desktop::JavaCall& call : java.calls()) {
    const bool channel = call.className == desktop::DesktopJavaLayer::kBaseSDKRealizationClass ||
                         call.className == desktop::DesktopJavaLayer::kSDKPlusRealizationClass;
    if (!channel || call.method == "payMoney" || seen++ < shown) continue;
    std::string argument;
    if (!call.args.empty() && std::holds_alternative<int32_t>(call.args[0])) {
      argument = " " + std::to_string(std::get<int32_t>(call.args[0]));
    }
    std::printf("  t=%5.2f s  Java: %s.%s %s%s\n", virtualSeconds, call.className.c_str(), call.method.c_str(),
                call.signature.c_str(), argument.c_str());
  }
  return seen;
}

// The role creation screen as a new player goes through it, once it has
// settled: the second head, its confirm button, the dice, the start button.
// Each touch is made again until it has shown its effect.
class RoleCreation {
 public:
  void afterFrame(double virtualSeconds) {
    auto* screen = dynamic_cast<CreateRoleUI*>(
        PopUpViewManager::exists() ? PopUpViewManager::instance(true)->getTopView() : nullptr);
    if (!screen || created()) return;
    if (openedAt_ < 0.0) {
      openedAt_ = virtualSeconds;
      std::printf("  t=%5.2f s  the role creation screen opens\n", virtualSeconds);
    }
    if (virtualSeconds < openedAt_ + kSettleSeconds || virtualSeconds < lastTapAt_ + kTapGapSeconds) return;
    engine::EditBox* nick = screen->getNickEditBox();
    engine::Node* nameArea = findMember(screen, "m_createNode");
    if (!nick || nick->getText().empty() || !nameArea) return;  // the first names are not in yet
    if (step_ == 1 && screen->getRoleId() == kHead) {
      std::printf("  t=%5.2f s  head %d is picked\n", virtualSeconds, screen->getRoleId());
      step_ = 2;
    } else if (step_ == 2 && nameArea->getPositionX() < 10000.0f) {
      std::printf("  t=%5.2f s  the head is confirmed\n", virtualSeconds);
      rolled_ = nick->getText();
      step_ = 3;
    } else if (step_ == 3 && nick->getText() != rolled_) {
      std::printf("  t=%5.2f s  the dice rolls the name \"%s\"; the start button is tapped\n", virtualSeconds,
                  nick->getText().c_str());
      step_ = 4;
    }
    engine::Node* target = nullptr;
    if (step_ <= 1) {
      Qmx_TableView* table = screen->getHeadTable() ? screen->getHeadTable()->getMainTableView() : nullptr;
      engine::TableViewCell* cell = table ? table->cellAtIndex(kHead - 1) : nullptr;
      target = cell ? cell->getChildByTag(RoleHeadTableView::kHeadCellTag) : nullptr;
      if (target) step_ = 1;
    } else {
      static const char* const buttons[] = {"", "", "m_selectBtn", "m_randBtn", "m_startGame"};
      target = findMember(screen, buttons[step_]);
    }
    if (!target) return;
    engine::TouchDispatcher::getInstance().tap(centreOf(target));
    lastTapAt_ = virtualSeconds;
    if (step_ == 4) step_ = 5;
  }
  bool created() const { return step_ == 5; }

 private:
  static constexpr int kHead = 2;
  static constexpr double kSettleSeconds = 1.0;
  static constexpr double kTapGapSeconds = 0.3;
  // 0 waiting, 1 head tapped, 2 confirm tapped, 3 dice tapped, 4 start to tap, 5 start tapped.
  int step_ = 0;
  double openedAt_ = -1.0;
  double lastTapAt_ = -1.0;
  std::string rolled_;
};

// The update screen as a player answers it: its question by its button; the
// download's size and speed texts are printed as they change.
class UpdateAnswer {
 public:
  void afterFrame(double virtualSeconds) {
    auto* screen = dynamic_cast<UpdateResUI*>(
        PopUpViewManager::exists() ? PopUpViewManager::instance(true)->getTopView() : nullptr);
    if (!screen) return;
    if (screen != shown_) {
      shown_ = screen;
      asked_ = false;
      std::printf("  t=%5.2f s  the update screen opens\n", virtualSeconds);
    }
    engine::Node* question = findMember(screen, "m_msgNode");
    if (!asked_ && question && question->isVisible()) {
      asked_ = true;
      const auto* text = dynamic_cast<engine::Label*>(findMember(screen, "m_msg_label"));
      std::printf("  t=%5.2f s  it asks \"%s\"; its button is tapped\n", virtualSeconds,
                  text ? text->getString().c_str() : "");
      if (engine::Node* button = findMember(screen, "m_msg_btn")) {
        engine::TouchDispatcher::getInstance().tap(centreOf(button));
      }
      return;
    }
    const auto* progress = dynamic_cast<engine::Label*>(findMember(screen, "m_progressLabel"));
    const auto* speed = dynamic_cast<engine::Label*>(findMember(screen, "m_speedLabel"));
    const std::string texts = (progress ? progress->getString() : "") + ", " + (speed ? speed->getString() : "");
    if (texts != texts_) {
      texts_ = texts;
      std::printf("  t=%5.2f s  the update screen shows %s\n", virtualSeconds, texts.c_str());
    }
  }

 private:
  const UpdateResUI* shown_ = nullptr;
  bool asked_ = false;
  std::string texts_;
};

// The box that restarts the client after a failed update check, confirmed by
// its button once it shows; its text is printed.
class UpdateRestartAnswer {
 public:
  void afterFrame(double virtualSeconds) {
    auto* box = dynamic_cast<CommonMessageBoxUI*>(
        PopUpViewManager::exists() ? PopUpViewManager::instance(true)->getTopView() : nullptr);
    if (!box || box == confirmed_ || !box->getContentLabel() || !box->getOkButton()) return;
    const std::string text = box->getContentLabel()->getString();
    LanguageManager* language = LanguageManager::instance(true);
    if (text != language->getLanguage("login_update_error") && text != language->getLanguage("updateUI_error_text")) {
      return;
    }
    confirmed_ = box;
    ++confirmations_;
    std::printf("  t=%5.2f s  the update check failed: the box says \"%s\"; its button is tapped\n", virtualSeconds,
                text.c_str());
    engine::TouchDispatcher::getInstance().tap(centreOf(box->getOkButton()));
  }
  int confirmations() const { return confirmations_; }

 private:
  // Not held: compared only, never used.
  const CommonMessageBoxUI* confirmed_ = nullptr;
  int confirmations_ = 0;
};

// Whether the servers' journal holds a line starting with `start`.
bool journalHas(const std::string& path, const std::string& start) {
  std::FILE* file = path.empty() ? nullptr : std::fopen(path.c_str(), "r");
  if (!file) return false;
  char line[4096];
  bool found = false;
  while (!found && std::fgets(line, sizeof line, file)) found = std::string(line).rfind(start, 0) == 0;
  std::fclose(file);
  return found;
}

// The name of a scene of the game, as the switches are printed.
const char* sceneName(const engine::Scene* scene) {
  if (dynamic_cast<const SdkLaunchScene*>(scene)) return "SdkLaunchScene";
  if (dynamic_cast<const LaunchScene*>(scene)) return "LaunchScene";
  if (dynamic_cast<const LoadingScene*>(scene)) return "LoadingScene";
  if (dynamic_cast<const HallScene*>(scene)) return "HallScene";
  return scene ? "a scene" : "no scene";
}

int runHeadless(const std::vector<std::string>& arguments) {
  RunOptions options;
  if (!parseOptions(arguments, &options)) return 2;

  engine::ManualClock clock(kStartMicroseconds);
  engine::setWallClock(&clock);

  engine::FileUtils& files = engine::FileUtils::getInstance();
  const std::string resources = findResources(options.resources);
  files.setWritablePath(options.writable.empty() ? defaultWritable() : options.writable);
  files.createDirectory(files.getWritablePath());
  // The packaged content is the app's assets (with the build's tables): the
  // folder relative search paths are looked up under, and searched last itself.
  if (!resources.empty()) files.setDefaultResourceRootPath(host::assembleAssets(resources, files.getWritablePath()));

  std::printf("Ironvale desktop host: headless run of %.2f s of virtual time at %d frames per second\n",
              options.seconds, options.framesPerSecond);
  std::printf("  resources: %s\n", resources.empty() ? "(none found)" : resources.c_str());
  std::printf("  writable folder: %s\n", files.getWritablePath().c_str());
  std::printf("  SDK launch mode \"%s\"; the channel SDK reports ready at %.2f s\n", options.launchMode.c_str(),
              options.sdkReadyAt);
  const bool servers = !options.mainServer.empty();
  if (servers) {
    std::printf("  main server: %s; login mode %d (%s)\n", options.mainServer.c_str(), options.loginMode,
                loginModeName(options.loginMode));
  }

  engine::Director& director = *engine::Director::getInstance();
  // The desktop's surface: a window the size of a common phone screen.
  engine::Device::setSurfaceSize(engine::Size(1280, 720));

  // The host's stand-ins: the desktop Java layer. What the game installs of
  // its own comes with its launch (GameApplication), as in the product library.
  desktop::DesktopJavaLayer java(desktopDevice(options));
  JavaBridge::install(&java);
  // The device key store that protects a remembered password.
  desktop::DesktopKeyStore keyStore(files.getWritablePath() + "/");
  DeviceKeyStore::install(&keyStore);
  JNICallManager::instance(true);
  // The hall's animations whose sheets are not packaged with these resources.
  testsupport::addDesignEffectStandIns();
  Journal journal;
  engine::EventDispatcher& events = *director.getEventDispatcher();
  std::vector<engine::EventListenerCustom*> listeners{
      events.addCustomEventListener(ClientInfo::kNetworkChangeEvent,
                                    [&journal](engine::CustomEvent*) { ++journal.networkNotices; }),
      events.addCustomEventListener(AppDelegate::kEnterBackgroundEvent,
                                    [&journal](engine::CustomEvent*) { ++journal.backgroundNotices; }),
      events.addCustomEventListener(AppDelegate::kEnterForegroundEvent,
                                    [&journal](engine::CustomEvent*) { ++journal.foregroundNotices; }),
      events.addCustomEventListener(GameController::kHallConnectedEvent,
                                    [&journal](engine::CustomEvent*) { ++journal.hallLogins; }),
      events.addCustomEventListener(GameController::kMatchConnectedEvent,
                                    [&journal](engine::CustomEvent*) { ++journal.matchLogins; }),
      events.addCustomEventListener(ClientInfo::kNetworkDelayEvent, [&journal](engine::CustomEvent* event) {
        if (journal.roundTrips++ == 0) journal.firstRoundTrip = *static_cast<const int*>(event->getUserData());
      })};
  // Each login state as it is set, with its virtual time; the log goes on
  // to standard error as before.
  double virtualSeconds = 0.0;
  auto* const watch = new MatchLoginWatch();
  const engine::RefPtr<MatchLoginWatch> matchLogins(watch);
  watch->release();
  g_SocketMatch.addCallback(MatchMessages::kMatchLoginResult, matchLogins.get(), &MatchLoginWatch::loginAnswered);
  listeners.push_back(events.addCustomEventListener(
      GameController::kMatchConnectedEvent,
      [&matchLogins, &virtualSeconds](engine::CustomEvent*) { matchLogins->linkMade(virtualSeconds); }));
  int lastLoginState = 0;
  double lastStateAt = 0.0;
  java.scriptSdkLogins(options.sdkAnswers);
  size_t sdkCallsShown = 0;
  // The battle screens' pictures are not packaged with these resources: a
  // sprite of theirs that misses its picture is counted for the summary
  // rather than warned one by one.
  std::atomic<int> battlePicturesMissing{0};
  engine::setLogSink([&](engine::LogLevel level, const std::string& tag, const std::string& message) {
    if (level == engine::LogLevel::Warning && isBattlePictureMissing(message)) {
      ++battlePicturesMissing;
      return;
    }
    std::fprintf(stderr, "%s/%s: %s\n", engine::logLevelName(level), tag.c_str(), message.c_str());
    const std::string prefix = "login state ";
    if (tag == "Login" && message.compare(0, prefix.size(), prefix) == 0) {
      lastLoginState = std::atoi(message.c_str() + prefix.size());
      lastStateAt = virtualSeconds;
      // The channel SDK calls that led to this state come first.
      sdkCallsShown = printSdkCalls(java, sdkCallsShown, virtualSeconds);
      std::printf("  t=%5.2f s  %s\n", virtualSeconds, message.c_str());
    }
  });
  bool boxFilled = false;
  const NoticeUI* shownNotice = nullptr;
  std::string shownStateText;
  int shownPercent = -1;
  // The activity starts the Java side first: its objects and device facts
  // reach the native side in a first frame, before the game launches.
  java.start();
  director.step(0.0f);

  GameApplication app;
  app.run();

  // The hall's sound and team voice as the hall starts them: its music on the
  // audio engine, the voice service (the desktop stand-in) set up for the
  // player and a team room joined, answered from the first frame's poll.
  desktop::DesktopTeamVoice voiceService;
  TeamVoiceEngine::install(&voiceService);
  listeners.push_back(events.addCustomEventListener(GVoiceManager::kJoinSuccessEvent,
                                                    [&journal](engine::CustomEvent*) { ++journal.voiceJoins; }));
  SoundManager::instance(true)->playSystemSound("hallBackgroundMusic", kSoundTypeHallMusic, 0, true);
  // The soft restart after an update makes the voice manager afresh: the
  // summary asks the one of that moment.
  GVoiceManager& voice = *GVoiceManager::instance(true);
  voice.init();
  voice.JoinTeamRoom("desktop-team", 0);

  // Work from another thread reaches the main thread through the queue.
  std::thread worker([&director, &journal] {
    for (int i = 0; i < 3; ++i) director.getMainThreadQueue()->post([&journal] { ++journal.queuedWorkDone; });
  });
  worker.join();

  const double frameSeconds = 1.0 / options.framesPerSecond;
  const long frames = static_cast<long>(options.seconds * options.framesPerSecond + 0.5);
  const engine::Scene* shownScene = nullptr;
  int loginOpenings = LoginUI::getOpenCount();
  bool sdkReported = false;
  bool inBackground = false;
  long stepped = 0;
  ReplyPacer pacer(director, *matchLogins);
  HallLinkWatch hallLink;
  // When the login was started and the hall scene opened (virtual seconds; < 0: not yet).
  double loginStartedAt = -1.0;
  double hallSceneAt = -1.0;
  std::vector<host::TourStep> tourSteps = host::HallTour::settingsLeg();
  for (host::TourStep& step : host::HallTour::hallLegs()) tourSteps.push_back(std::move(step));
  host::HallTour tour(std::move(tourSteps),
                      [&java] { java.sendToNative(PopUpViewManager::kBackKeyMessage, ""); });
  tour.setServersJournal(options.serversJournal);
  tour.setServersOrders(options.serversOrders);
  RoleCreation roleCreation;
  UpdateAnswer updateAnswer;
  UpdateRestartAnswer updateRestart;
  // The login screens opened when the restart box was confirmed.
  int loginsAtRestart = 0;
  // When the campaign opening showed and when the tutorial battle was asked for (< 0: not yet).
  double openingAt = -1.0;
  double tutorialAskedAt = -1.0;
  // The tutorial battle followed by touches: when it began and when the hall came back (< 0: not yet).
  testsupport::TutorialFollower tutorial;
  const CampaignScene* tutorialScene = nullptr;
  double tutorialBattleAt = -1.0;
  double tutorialOverAt = -1.0;
  for (long frame = 0; frame < frames; ++frame) {
    clock.advanceMicroseconds(static_cast<int64_t>(frameSeconds * 1e6 + 0.5));
    virtualSeconds += frameSeconds;
    if (!sdkReported && virtualSeconds >= options.sdkReadyAt - 1e-9) {
      sdkReported = true;
      java.sendToNative("iLoginUserInfo::setSdkInitFinish", "");
    }
    if (options.backgroundAt >= 0.0 && !inBackground && virtualSeconds >= options.backgroundAt - 1e-9 &&
        virtualSeconds < options.backgroundAt + frameSeconds - 1e-9) {
      inBackground = true;
      app.applicationDidEnterBackground();
      std::printf("  t=%5.2f s  the app goes to the background\n", virtualSeconds);
    }
    if (inBackground && virtualSeconds >= options.backgroundAt + options.backgroundFor - 1e-9) {
      inBackground = false;
      app.applicationWillEnterForeground();
      std::printf("  t=%5.2f s  the app comes back to the foreground\n", virtualSeconds);
    }
    // Frames are drawn only while the director animates (not in the background).
    if (!director.isAnimating()) continue;
    const int hallLogins = journal.hallLogins;
    const int matchLogins = journal.matchLogins;
    const int roundTrips = journal.roundTrips;
    const int stateBefore = lastLoginState;
    if (servers) hallLink.beforeFrame();
    director.step(static_cast<float>(frameSeconds));
    ++stepped;
    if (servers) pacer.afterFrame();
    if (servers) {
      hallLink.afterFrame(virtualSeconds);
      if (hallLink.boxAt() >= 0.0) break;
    }
    if (stateBefore < LoginManager::LINK_G_SERVER_DONE && lastLoginState >= LoginManager::LINK_G_SERVER_DONE &&
        lastLoginState != LoginManager::LOGOUT) {
      PlayerInfo* player = PlayerInfo::instance(true);
      std::printf("  t=%5.2f s  the game server signs in player %lld; hall socket %s:%d\n", virtualSeconds,
                  static_cast<long long>(player->getPlayerId()), player->getSocketHost().c_str(),
                  player->getSocketPort());
    }
    if (auto* box = dynamic_cast<LoginMsgBox*>(
            PopUpViewManager::exists() ? PopUpViewManager::instance(true)->getTopView() : nullptr)) {
      if (!boxFilled && !options.account.empty()) {
        boxFilled = typeIntoLoginBox(box, options);
        if (boxFilled) std::printf("  t=%5.2f s  the account %s is typed into the login box\n", virtualSeconds,
                                   options.account.c_str());
      }
    }
    if (servers) {
      tapLoginBoxes(options, virtualSeconds);
      sdkCallsShown = printSdkCalls(java, sdkCallsShown, virtualSeconds);
      const int confirmed = updateRestart.confirmations();
      updateRestart.afterFrame(virtualSeconds);
      if (updateRestart.confirmations() != confirmed) loginsAtRestart = LoginUI::getOpenCount();
    }
    if (director.getRunningScene() != shownScene) {
      shownScene = director.getRunningScene();
      std::printf("  t=%5.2f s  scene: %s\n", virtualSeconds, sceneName(shownScene));
      if (hallSceneAt < 0.0 && dynamic_cast<const HallScene*>(shownScene)) hallSceneAt = virtualSeconds;
    }
    if (LoginUI::getOpenCount() != loginOpenings) {
      loginOpenings = LoginUI::getOpenCount();
      std::printf("  t=%5.2f s  the login screen opens\n", virtualSeconds);
      if (loginStartedAt < 0.0) loginStartedAt = virtualSeconds;
    }
    if (auto* notice = dynamic_cast<NoticeUI*>(
            PopUpViewManager::exists() ? PopUpViewManager::instance(true)->getTopView() : nullptr)) {
      if (notice != shownNotice) {
        shownNotice = notice;
        std::printf("  t=%5.2f s  the notice board shows \"%s\"%s\n", virtualSeconds, notice->getTitle().c_str(),
                    notice->isForced() ? " (forced)" : "");
        engine::Node* button = findMember(notice, "m_btn");
        if (button && button->isVisible()) {
          std::printf("  t=%5.2f s  its button is tapped\n", virtualSeconds);
          engine::TouchDispatcher::getInstance().tap(centreOf(button));
        }
      }
    }
    if (LoginUI* screen = LoginUI::current()) {
      const std::string stateText = screen->getStateText();
      const int percent = static_cast<int>(screen->getCurProgress() + 0.5f);
      if (screen->isProgressShown() && !screen->isProgressAnimating() &&
          (stateText != shownStateText || percent != shownPercent)) {
        shownStateText = stateText;
        shownPercent = percent;
        std::printf("  t=%5.2f s  the login screen shows \"%s\" at %d %%\n", virtualSeconds, stateText.c_str(),
                    percent);
      }
    }
    if (journal.hallLogins != hallLogins) {
      std::printf("  t=%5.2f s  the hall server accepts the login\n", virtualSeconds);
    }
    if (journal.roundTrips != roundTrips && roundTrips == 0) {
      std::printf("  t=%5.2f s  first hall round trip: %d ms\n", virtualSeconds, journal.firstRoundTrip);
    }
    if (journal.matchLogins != matchLogins && matchLogins == 0) {
      std::printf("  t=%5.2f s  the match link is connected\n", virtualSeconds);
    }
    if (options.tour && hallSceneAt >= 0.0 && journal.hallLogins > 0) tour.afterFrame(virtualSeconds);
    if (options.update) updateAnswer.afterFrame(virtualSeconds);
    if (options.newPlayer) {
      roleCreation.afterFrame(virtualSeconds);
      if (openingAt < 0.0 && dynamic_cast<CampaignStartUI*>(PopUpViewManager::exists()
                                                                ? PopUpViewManager::instance(true)->getTopView()
                                                                : nullptr)) {
        openingAt = virtualSeconds;
        std::printf("  t=%5.2f s  the campaign opening plays (player \"%s\", head %d)\n", virtualSeconds,
                    PlayerInfo::instance(true)->getNick().c_str(), PlayerInfo::instance(true)->getHead());
      }
      if (openingAt >= 0.0 && tutorialAskedAt < 0.0 && journalHas(options.serversJournal, "game 10305")) {
        tutorialAskedAt = virtualSeconds;
        std::printf("  t=%5.2f s  the game server is asked for the tutorial battle (\"10305\")\n", virtualSeconds);
      }
      if (tutorialAskedAt >= 0.0 && followTutorial(tutorial, tutorialScene, tutorialBattleAt, virtualSeconds)) {
        tutorialOverAt = virtualSeconds;
        break;
      }
    }
  }

  Differentplatforms& platform = *Differentplatforms::instance(true);
  const engine::View& view = *director.getView();
  ClientInfo& client = *ClientInfo::instance(false);
  std::printf("Frames stepped: %ld (%.2f s of virtual time)\n", stepped, virtualSeconds);
  std::printf("View \"%s\": window %.1f x %.1f points for a %.0f x %.0f frame (fixed-%s design resolution of %.0f x "
              "%.0f)\n",
              view.getName().c_str(), director.getWinSize().width, director.getWinSize().height,
              view.getFrameSize().width, view.getFrameSize().height,
              view.getResolutionPolicy() == engine::ResolutionPolicy::FixedHeight ? "height" : "width",
              view.getDesignResolutionSize().width, view.getDesignResolutionSize().height);
  std::printf("Running scene: %s; scene type %d\n", sceneName(director.getRunningScene()),
              GameController::instance(false)->getSceneType());
  std::printf("Device from the Java layer: \"%s\", OS %s, network type %d (%d change notices), platform %s, "
              "channel %s\n",
              client.getDeviceModel().c_str(), client.getOSVersion().c_str(), client.getNetworkStatus(),
              journal.networkNotices, platform.getPlatformId().c_str(), platform.getChannel().c_str());
  const bool lowEnd = client.detectDevice();
  std::printf("Device score: %d, a %s device (kept as \"%s\" in the settings store)\n",
              engine::SettingsStore::getInstance().getIntegerForKey(ClientInfo::kMeasurePointKey, -1),
              lowEnd ? "low-end" : "capable", ClientInfo::kMeasurePointKey);
  std::printf("Language pack: %zu texts loaded\n", LanguageManager::instance(true)->size());
  std::printf("Work items posted from another thread and run on the main thread: %d\n", journal.queuedWorkDone);
  if (journal.backgroundNotices + journal.foregroundNotices > 0) {
    std::printf("Background notices: %d, foreground notices: %d\n", journal.backgroundNotices,
                journal.foregroundNotices);
  }
  std::printf("Calls into the Java layer: %zu\n", java.calls().size());
  if (battlePicturesMissing.load() > 0) {
    std::printf("Battle pictures: %d sprites showed nothing, their pictures not packaged\n",
                battlePicturesMissing.load());
  }
  std::printf("Hall music %s; team voice room \"%s\" joined (%d notice), %zu polls of the voice service\n",
              engine::AudioEngine::instance().isBackgroundMusicPlaying() ? "playing" : "silent",
              GVoiceManager::instance(true)->getRoomName().c_str(), journal.voiceJoins, voiceService.pollCount());
  if (!servers) {
    std::printf("Without servers the run shows the start of the game up to the login.\n");
  } else {
    std::printf("Hall logins accepted: %d; hall round trips: %d; match links connected: %d\n", journal.hallLogins,
                journal.roundTrips, journal.matchLogins);
  }

  // A run against servers is to reach the hall with its login accepted and,
  // once the hall has made its match link, that link's login answered; one
  // that does not says what it was still waiting for when the time ran out.
  std::string unreached;
  if (servers) {
    const auto waitedFor = [virtualSeconds](double since, const std::string& what) {
      char line[512];
      std::snprintf(line, sizeof line, "waited %.2f s for %s", virtualSeconds - since, what.c_str());
      return std::string(line);
    };
    const bool pending =
        engine::HttpClient::hasInstance() && engine::HttpClient::getInstance()->getPendingRequestCount() > 0;
    const std::string ended = pending ? "" : "; the request ended without one";
    PlayerInfo* player = PlayerInfo::instance(true);
    const LoginUI* screen = LoginUI::current();
    if (options.newPlayer && tutorialOverAt >= 0.0) {
      // A new player's run ends back in the hall after the tutorial battle.
    } else if (options.newPlayer && tutorialAskedAt >= 0.0) {
      unreached = tutorialBattleAt < 0.0
                      ? waitedFor(tutorialAskedAt, "the tutorial battle to begin")
                      : waitedFor(tutorialBattleAt, "the tutorial battle to end in the hall (at step " +
                                                        std::to_string(tutorial.steps().empty()
                                                                           ? 0 : tutorial.steps().back()) + ")");
    } else if (options.newPlayer && roleCreation.created()) {
      unreached = openingAt < 0.0 ? "the role was not accepted: no campaign opening"
                                  : waitedFor(openingAt, "the campaign opening to end and ask for the tutorial battle");
    } else if (loginStartedAt < 0.0) {
      unreached = "the login screen never opened";
    } else if (screen && screen->isNoticePending()) {
      unreached = waitedFor(loginStartedAt, "the main server's answer to the login notice \"10003\" (" +
                                                options.mainServer + ")") + ended;
    } else if (lastLoginState == LoginManager::GET_LOGIN_INFO && options.loginMode <= 2) {
      unreached = waitedFor(lastStateAt, "an account in the login box (--account and --password)");
    } else if (lastLoginState == LoginManager::SELECT_LOGIN_PATH || lastLoginState == LoginManager::GET_LOGIN_INFO) {
      unreached = waitedFor(lastStateAt, "the channel SDK's login (--sdk, --path)");
    } else if (lastLoginState == LoginManager::LINK_MAIN_SERVER) {
      unreached = waitedFor(lastStateAt, "the main server's answer to the login \"10001\" (" + options.mainServer +
                                             ")") + ended;
    } else if (lastLoginState == LoginManager::LINK_MAIN_SERVER_DONE ||
               lastLoginState == LoginManager::LINK_G_SERVER) {
      unreached = waitedFor(lastStateAt, "the game server's answer to the login \"10001\" (" +
                                             PlayerInfo::g_serverUrl + ")") + ended;
    } else if (options.newPlayer && hallSceneAt < 0.0) {
      unreached = "the role creation screen did not open (login state " + std::to_string(lastLoginState) + ")";
    } else if (hallSceneAt < 0.0) {
      unreached = "the login stopped in state " + std::to_string(lastLoginState) + " before the hall scene opened";
    } else if (journal.hallLogins == 0) {
      unreached = waitedFor(hallSceneAt, "the hall server's answer to the login on the hall socket " +
                                             player->getSocketHost() + ":" + std::to_string(player->getSocketPort()));
    } else if (hallLink.boxAt() >= 0.0) {
      unreached = "the hall link was lost";
    } else if (matchLogins->awaited()) {
      unreached = waitedFor(matchLogins->linkMadeAt(), "the match server's answer to the login on the match socket " +
                                                           g_SocketMatch.getHost() + ":" +
                                                           std::to_string(g_SocketMatch.getPort()));
    } else if (options.update && LoginUI::getOpenCount() < 2) {
      unreached = "the update did not restart the client into a second login";
    } else if (updateRestart.confirmations() > 0 && LoginUI::getOpenCount() <= loginsAtRestart) {
      unreached = "the restart after the failed update check brought no second login";
    } else if (options.tour && !tour.finished()) {
      unreached = "the hall tour stopped: " + tour.failure();
    }
  }

  // Shut down in order: the download queue, the scene and queued work, the
  // Java side, the stores.
  for (engine::EventListenerCustom* listener : listeners) events.removeEventListener(listener);
  g_SocketMatch.removeCallback(matchLogins.get());
  // The voice chat leaves its room before the stand-in service goes.
  Singleton<GVoiceManager>::singletonClearFunc();
  TeamVoiceEngine::install(nullptr);
  KHttpRequest::shutdown();
  director.reset();
  for (NetManager* socket : {&g_SocketHall, &g_SocketMatch, &g_SocketClub}) socket->stop();
  engine::HttpClient::destroyInstance();
  engine::setLogSink(nullptr);
  LoginManager::releaseInstance();
  DeviceKeyStore::install(nullptr);
  JavaBridge::install(nullptr);
  engine::SettingsStore::destroyInstance();
  engine::setWallClock(nullptr);
  if (servers && hallLink.boxAt() >= 0.0) {
    char box[96];
    std::snprintf(box, sizeof box, "; the hall-disconnect box showed at %.2f s", hallLink.boxAt());
    unreached += box;
  }
  if (!unreached.empty()) {
    std::fflush(stdout);
    std::fprintf(stderr, "ironvale run: the hall was not reached in %.2f s of virtual time: %s\n", virtualSeconds,
                 unreached.c_str());
    return 1;
  }
  return 0;
}

const host::HostCommandRegistration runCommand({"run", kUsage, "runs the core headless on virtual time", &runHeadless});

}  // namespace
