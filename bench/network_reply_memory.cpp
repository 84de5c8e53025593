// What a large server reply costs the heap between the socket and the screen.
// A loopback HTTP server (tests/support's, in a process of its own, so that
// only the client's memory is counted) answers one request with a large
// body; the request goes out through Model as the screen sends it, and the
// reply comes back through the engine's HTTP client and Model to the real
// screen, which reads it and shows it. Every allocation of the client is
// counted: the C library's malloc, calloc, realloc, free and the aligned
// forms are replaced below (operator new, the JSON documents, libcurl and
// the C library itself allocate through them), so the reply's own bytes are
// counted wherever they are held.
//
// Cases:
// - a friend card ("1702") of 31,000,000 bytes: the card's members and one
//   member of 31,000,000 bytes that no reader reads;
// - a leaderboard page ("2101") of 10 players whose names are 1,000,000
//   bytes each (shown cut to their first 50 bytes);
// - a page of live competition battles ("40107"): 10 battles of 5 players
//   whose names are 200,000 bytes each.
//
// Each case runs in a client process of its own: the screen is opened once
// with a small reply of the same shape (so layouts, sheets and tables are
// loaded and the client's threads started), closed, and opened again with
// the large one, which is counted from the heap in use before it. Counters:
// - "reply_mb": the large reply's body;
// - "peak_mb": the most heap in use above the level before the opening,
//   the screen, the request and the reply included;
// - "peak_per_reply": peak_mb / reply_mb (the goal: at most 3);
// - "kept_mb": what is still in use once the reply has been handled
//   (the screen and what it keeps of the reply);
// - "resident_mb": how far the process's peak resident size rose above its
//   resident size before the opening;
// - "shown": 1 when the screen showed what the reply carried.
#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchScreens.h"
#include "Common/PopUpViewManager.h"
#include "Common/component/TabView.h"
#include "engine/base/Director.h"
#include "engine/http/HttpClient.h"
#include "engine/label/Label.h"
#include "engine/platform/FileUtils.h"
#include "info/PlayerInfo.h"
#include "support/GameServerResponder.h"
#include "support/HttpTestServer.h"
#include "support/NodeTaps.h"
#include "support/ScreenScene.h"
#include "ui/Panels/hallUI/HallBattleUI/CompetitionUI/CompetitionVideoPages.h"
#include "ui/Panels/hallUI/HallBattleUI/CompetitionUI/CompetitionVideoUI.h"
#include "ui/Panels/hallUI/HallBattleUI/LeaderboardUI/LeaderboardUI.h"
#include "ui/Panels/hallUI/HallMainUI/HallTopBar.h"
#include "ui/Panels/hallUI/PlayerCardUI/PlayerCardUI.h"

// --- The heap count ----------------------------------------------------------

extern "C" {
void* __libc_malloc(size_t size);
void __libc_free(void* memory);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* memory, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
}

namespace {

std::atomic<int64_t> g_heapInUse{0};
std::atomic<int64_t> g_heapPeak{0};

void countAllocated(void* memory) {
  if (!memory) return;
  const auto bytes = static_cast<int64_t>(malloc_usable_size(memory));
  const int64_t now = g_heapInUse.fetch_add(bytes, std::memory_order_relaxed) + bytes;
  int64_t peak = g_heapPeak.load(std::memory_order_relaxed);
  while (now > peak && !g_heapPeak.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
  }
}

void countFreed(void* memory) {
  if (memory) g_heapInUse.fetch_sub(static_cast<int64_t>(malloc_usable_size(memory)), std::memory_order_relaxed);
}

void* alignedBlock(size_t alignment, size_t size) {
  void* memory = __libc_memalign(alignment, size);
  countAllocated(memory);
  return memory;
}

}  // namespace

extern "C" {

void* malloc(size_t size) {
  void* memory = __libc_malloc(size);
  countAllocated(memory);
  return memory;
}

void free(void* memory) {
  countFreed(memory);
  __libc_free(memory);
}

void* calloc(size_t count, size_t size) {
  void* memory = __libc_calloc(count, size);
  countAllocated(memory);
  return memory;
}

// A block that moves is counted twice for the moment of the copy, as the
// heap holds both then.
void* realloc(void* memory, size_t size) {
  if (!memory) return malloc(size);
  if (size == 0) {
    free(memory);
    return nullptr;
  }
  const int64_t before = static_cast<int64_t>(malloc_usable_size(memory));
  void* moved = __libc_realloc(memory, size);
  if (!moved) return nullptr;
  if (moved == memory) g_heapInUse.fetch_sub(before, std::memory_order_relaxed);
  countAllocated(moved);
  if (moved != memory) g_heapInUse.fetch_sub(before, std::memory_order_relaxed);
  return moved;
}

void* memalign(size_t alignment, size_t size) { return alignedBlock(alignment, size); }

void* aligned_alloc(size_t alignment, size_t size) { return alignedBlock(alignment, size); }

int posix_memalign(void** result, size_t alignment, size_t size) {
  void* memory = alignedBlock(alignment, size);
  if (!memory) return ENOMEM;
  *result = memory;
  return 0;
}

void* valloc(size_t size) { return alignedBlock(static_cast<size_t>(sysconf(_SC_PAGESIZE)), size); }

void* pvalloc(size_t size) {
  const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  return alignedBlock(page, (size + page - 1) / page * page);
}

}  // extern "C"

namespace {

double megabytes(int64_t bytes) { return static_cast<double>(bytes) / 1e6; }

// The process's resident size now, and at the most so far.
int64_t residentBytes() {
  long pages = 0;
  long resident = 0;
  if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(statm);
  }
  return static_cast<int64_t>(resident) * sysconf(_SC_PAGESIZE);
}

int64_t peakResidentBytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<int64_t>(usage.ru_maxrss) * 1024;
}

// Writes all of `size` bytes; false when the pipe broke.
bool writeAll(int file, const void* data, size_t size) {
  const auto* bytes = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t written = write(file, bytes, size);
    if (written <= 0) return false;
    bytes += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}

bool readAll(int file, void* data, size_t size) {
  auto* bytes = static_cast<char*>(data);
  while (size > 0) {
    const ssize_t got = read(file, bytes, size);
    if (got <= 0) return false;
    bytes += got;
    size -= static_cast<size_t>(got);
  }
  return true;
}

// --- The server, in a child process ------------------------------------------

// A loopback game and message server answering `func` with the small body
// until `answerLarge`, then with the large one, until it is stopped. Both
// are made in the child, so their bytes are not the client's.
class ServerProcess {
 public:
  ServerProcess(const std::string& func, const std::function<std::string(bool large)>& makeBody) {
    int fromServer[2];
    int toServer[2];
    if (pipe(fromServer) != 0) return;
    if (pipe(toServer) != 0) {
      close(fromServer[0]);
      close(fromServer[1]);
      return;
    }
    child_ = fork();
    if (child_ == 0) {
      close(fromServer[0]);
      close(toServer[1]);
      serve(func, makeBody, toServer[0], fromServer[1]);
      _exit(0);
    }
    close(fromServer[1]);
    close(toServer[0]);
    fromServer_ = fromServer[0];
    toServer_ = toServer[1];
    uint16_t port = 0;
    if (child_ > 0 && readAll(fromServer_, &port, sizeof port)) port_ = port;
  }
  ~ServerProcess() {
    if (toServer_ >= 0) close(toServer_);
    if (fromServer_ >= 0) close(fromServer_);
    if (child_ > 0) waitpid(child_, nullptr, 0);
  }
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  bool running() const { return port_ != 0; }
  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  // From now on the replies are the large body (once this returns true).
  bool answerLarge() {
    char order = 'L';
    return writeAll(toServer_, &order, 1) && readAll(fromServer_, &order, 1);
  }

 private:
  static void serve(const std::string& func, const std::function<std::string(bool)>& makeBody, int orders,
                    int answers) {
    testsupport::GameServerResponder responder;
    responder.answerBody(func, makeBody(false));
    const std::string large = makeBody(true);
    testsupport::HttpTestServer server;
    server.setResponder(responder.responder());
    const uint16_t port = server.start() ? server.port() : 0;
    if (!writeAll(answers, &port, sizeof port) || port == 0) return;
    char order = 0;
    while (read(orders, &order, 1) > 0) {
      responder.answerBody(func, large);
      if (!writeAll(answers, &order, 1)) break;
    }
    server.stop();
  }

  pid_t child_ = -1;
  int toServer_ = -1;
  int fromServer_ = -1;
  uint16_t port_ = 0;
};

// --- The client --------------------------------------------------------------

// The screens' world: the packaged files and texts, a scene hosting screens,
// and the player's servers at the server's address.
void openScreens(const ServerProcess& server) {
  useHeadlessScreens("reply-memory");
  engine::FileUtils& files = engine::FileUtils::getInstance();
  std::vector<std::string> paths = files.getSearchPaths();
  paths.push_back(IRONVALE_BUILD_RESOURCES);
  files.setSearchPaths(paths);
  HallTopBar::installLoader();
  engine::Director& director = *engine::Director::getInstance();
  director.replaceScene(testsupport::ScreenScene::create());
  director.step(0.0f);
  PlayerInfo::g_serverUrl = server.url("/game");
  PlayerInfo::instance(true)->setMsgServerHost(server.url("/msg"));
}

// Frames until every HTTP reply has been handled (real time, bounded).
bool settleReplies() {
  engine::Director& director = *engine::Director::getInstance();
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  do {
    director.step(0.0f);
    if (engine::HttpClient::getInstance()->getPendingRequestCount() == 0) {
      director.step(0.0f);
      director.drainAutoreleasePool();
      return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  } while (std::chrono::steady_clock::now() < end);
  return false;
}

struct Opening {
  int64_t replyBytes = 0;
  int64_t heapPeak = 0;      // above the heap in use before the opening
  int64_t heapKept = 0;      // still in use after it
  int64_t residentPeak = 0;  // above the resident size before the opening
  bool shown = false;
  bool failed = true;
};

struct Screen {
  const char* func;
  std::function<std::string(bool large)> makeReply;
  // Opens the screen, which sends its request.
  std::function<void()> open;
  // Whether the screen shows what the large reply carried.
  std::function<bool()> shown;
  // Takes the screen away.
  std::function<void()> close;
};

// Opens the screen, lets the reply come and be handled, and closes it.
Opening countOpening(const Screen& screen) {
  Opening opening;
  const int64_t heapBefore = g_heapInUse.load();
  const int64_t residentBefore = residentBytes();
  g_heapPeak.store(heapBefore);
  screen.open();
  const bool settled = settleReplies();
  opening.heapPeak = g_heapPeak.load() - heapBefore;
  opening.residentPeak = peakResidentBytes() - residentBefore;
  opening.heapKept = g_heapInUse.load() - heapBefore;
  opening.shown = settled && screen.shown();
  screen.close();
  engine::Director::getInstance()->step(0.0f);
  engine::Director::getInstance()->drainAutoreleasePool();
  return opening;
}

// In a process of its own (so that its peak resident size is its own): the
// screen opened once with the small reply (layouts, sheets and tables
// loaded, the client's threads started), then counted with the large one.
Opening measureInChild(const Screen& screen) {
  int results[2];
  Opening opening;
  if (pipe(results) != 0) return opening;
  const pid_t child = fork();
  if (child == 0) {
    close(results[0]);
    Opening counted;
    ServerProcess server(screen.func, screen.makeReply);
    if (server.running()) {
      openScreens(server);
      countOpening(screen);
      if (server.answerLarge()) {
        counted = countOpening(screen);
        counted.replyBytes = static_cast<int64_t>(screen.makeReply(true).size());
        counted.failed = false;
      }
    }
    writeAll(results[1], &counted, sizeof counted);
    // The writable folder was made for this process alone.
    std::error_code ignored;
    std::filesystem::remove_all(engine::FileUtils::getInstance().getWritablePath(), ignored);
    _exit(0);
  }
  close(results[1]);
  if (child > 0 && !readAll(results[0], &opening, sizeof opening)) opening.failed = true;
  close(results[0]);
  if (child > 0) waitpid(child, nullptr, 0);
  return opening;
}

void measure(benchmark::State& state, const Screen& screen) {
  Opening opening;
  for (auto _ : state) opening = measureInChild(screen);
  if (opening.failed) {
    state.SkipWithError("the loopback server or the screen did not start");
    return;
  }
  if (!opening.shown) state.SkipWithError("the screen did not show the reply");
  const auto reply = static_cast<double>(opening.replyBytes);
  state.counters["reply_mb"] = megabytes(opening.replyBytes);
  state.counters["peak_mb"] = megabytes(opening.heapPeak);
  state.counters["peak_per_reply"] = static_cast<double>(opening.heapPeak) / reply;
  state.counters["kept_mb"] = megabytes(opening.heapKept);
  state.counters["resident_mb"] = megabytes(opening.residentPeak);
  state.counters["shown"] = opening.shown ? 1.0 : 0.0;
  std::printf("\"%s\": a reply of %.1f MB peaked at %.1f MB of heap (%.2f times its size), %.1f MB resident\n",
              screen.func, megabytes(opening.replyBytes), megabytes(opening.heapPeak),
              static_cast<double>(opening.heapPeak) / reply, megabytes(opening.residentPeak));
  std::fflush(stdout);
}

bool labelShows(const engine::Node* label, const std::string& text) {
  const auto* shown = dynamic_cast<const engine::Label*>(label);
  return shown && shown->getString() == text;
}

void closeViews() {
  if (PopUpViewManager::exists()) PopUpViewManager::instance(true)->removeAllViews();
}

// --- The replies -------------------------------------------------------------

constexpr size_t kUnreadMemberBytes = 31000000;
constexpr size_t kLeaderboardNameBytes = 1000000;
constexpr size_t kVideoNameBytes = 200000;
constexpr int kPageRows = 10;
// The small replies' long texts.
constexpr size_t kWarmUpBytes = 10;

std::string cardReply(bool large) {
  return R"({"status":{"flag":0},"data":{"IFO":{"PID":"7000000002","SID":1,"LV":12,"PE":1500,"SE":1,)"
         R"("NN":"Desktop friend","PTO":3,"PF":1,"TD":0,"TS":"","RN":1,"IVC":1,"FM":0},)"
         R"("CLUB":{"CID":0,"GID":0,"NN":"","PTO":1},"SIFO":[],"Unread":")" +
         std::string(large ? kUnreadMemberBytes : kWarmUpBytes, 'u') + R"("}})";
}

std::string leaderboardReply(bool large) {
  const std::string name(large ? kLeaderboardNameBytes : kWarmUpBytes, 'n');
  std::string rows;
  for (int place = 1; place <= kPageRows; ++place) {
    rows += std::string(place > 1 ? "," : "") + R"({"PID":")" + std::to_string(7000000000LL + place) +
            R"(","SID":1,"SX":1,"PT":1,"PF":1,"NN":")" + name + R"(","CID":)" + std::to_string(place) +
            R"(,"CNN":"Iron","PE":1500,"RK":)" + std::to_string(place) + R"(,"CP":0})";
  }
  return R"({"status":{"flag":1},"data":[)" + rows + "]}";
}

std::string videoReply(bool large) {
  const std::string name(large ? kVideoNameBytes : kWarmUpBytes, 'v');
  const auto player = [&name](int id) { return R"({"PId":)" + std::to_string(id) + R"(,"NN":")" + name + "\"}"; };
  std::string rows;
  for (int battle = 1; battle <= kPageRows; ++battle) {
    rows += std::string(battle > 1 ? "," : "") + R"({"N":"Match )" + std::to_string(battle) + R"(","SId":)" +
            std::to_string(battle) + R"(,"A":[)" + player(1) + "," + player(2) + "," + player(3) + "," + player(4) +
            R"(],"B":[)" + player(5) + "]}";
  }
  return R"({"status":{"flag":0},"data":{"L":[)" + rows + "]}}";
}

// --- The cases -----------------------------------------------------------------

void BM_FriendCardWithAnUnreadMember(benchmark::State& state) {
  PlayerCardUI* card = nullptr;
  measure(state, {PlayerCardUI::kCardRequest, cardReply,
                  [&card] {
                    card = PlayerCardUI::showUI(7000000002LL, 1, engine::Size(1704.0f, 960.0f));
                    if (card) engine::Director::getInstance()->getRunningScene()->addChild(card);
                  },
                  [&card] { return card && labelShows(testsupport::find(card, "name_label"), "Desktop friend"); },
                  [&card] {
                    if (card) card->removeFromParent();
                    card = nullptr;
                  }});
}
BENCHMARK(BM_FriendCardWithAnUnreadMember)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_LeaderboardPageOfLongNames(benchmark::State& state) {
  LeaderboardUI* board = nullptr;
  measure(state, {"2101", leaderboardReply,
                  [&board] {
                    board = LeaderboardUI::showUI();
                    if (board) board->pushSelfToViewStack();
                  },
                  [&board] {
                    auto* page = board ? dynamic_cast<LeaderboardUI_MilitaryRank*>(board->getTabView()->getPage(0))
                                       : nullptr;
                    return page && page->getRowCount() == static_cast<size_t>(kPageRows);
                  },
                  closeViews});
}
BENCHMARK(BM_LeaderboardPageOfLongNames)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_LiveBattlesOfLongNames(benchmark::State& state) {
  CompetitionVideoUI* screen = nullptr;
  measure(state, {CompetitionVideoLiveUI::kListRequest, videoReply, [&screen] { screen = CompetitionVideoUI::showUI(); },
                  [&screen] {
                    auto* page =
                        screen ? dynamic_cast<CompetitionVideoPage*>(screen->getTabView()->getPage(0)) : nullptr;
                    return page && page->getBattles().size() == static_cast<size_t>(kPageRows);
                  },
                  closeViews});
}
BENCHMARK(BM_LiveBattlesOfLongNames)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
