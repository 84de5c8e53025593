// The chat history's two hot calls on a real file in a temporary folder:
// storing one message (one commit, made durable before it returns), and
// reading a partner's messages since a time from a history of many thousand
// messages of several partners (through the index on partner and time).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "info/FriendChatInfo.h"
#include "info/PlayerInfo.h"

namespace {

constexpr int kPartners = 8;

// A signed-in player whose files live in a fresh temporary folder, removed
// with the store.
class ChatStoreFolder {
 public:
  ChatStoreFolder() {
    engine::setLogLevel(engine::LogLevel::Warning);
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/ironvale-bench-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    folder_ = pattern + "/";
    engine::FileUtils::getInstance().setWritablePath(folder_);
    PlayerInfo::g_serverUrl = "http://127.0.0.1:9/game";
    PlayerInfo::instance(true)->setServerId(3);
    PlayerInfo::instance(true)->setPlayerId(1001);
  }
  ~ChatStoreFolder() {
    Singleton<FriendChatInfo>::singletonClearFunc();
    Singleton<PlayerInfo>::singletonClearFunc();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

 private:
  std::string folder_;
};

std::string messageText(int64_t index) {
  return "message " + std::to_string(index) + ": see you at the north gate after the battle";
}

// Messages 0 to count - 1, spread over the partners, with the time of each its index.
void fillHistory(const std::string& path, int64_t count) {
  sqlite3* connection = nullptr;
  if (sqlite3_open(path.c_str(), &connection) != SQLITE_OK) std::abort();
  sqlite3_exec(connection, "BEGIN", nullptr, nullptr, nullptr);
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(connection, "insert into chatList values(?, ?, 1, ?)", -1, &insert, nullptr);
  for (int64_t index = 0; index < count; ++index) {
    const std::string text = messageText(index);
    sqlite3_bind_int64(insert, 1, 500 + index % kPartners);
    sqlite3_bind_int64(insert, 2, index);
    sqlite3_bind_text(insert, 3, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(insert) != SQLITE_DONE) std::abort();
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  sqlite3_exec(connection, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(connection);
}

void BM_InsertChat(benchmark::State& state) {
  ChatStoreFolder folder;
  FriendChatInfo& store = *FriendChatInfo::instance(true);
  int64_t index = 0;
  for (auto _ : state) {
    store.insertChat(500 + index % kPartners, 3, messageText(index), static_cast<int32_t>(index), FriendChatInfo::Recv);
    ++index;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_InsertChat)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Argument: messages per partner, of kPartners partners in one file. The read
// takes the newest tenth of the file's time span: a tenth of one partner's.
void BM_GetChat(benchmark::State& state) {
  ChatStoreFolder folder;
  FriendChatInfo& store = *FriendChatInfo::instance(true);
  const int64_t perPartner = state.range(0);
  const int64_t total = perPartner * kPartners;
  // The store makes its file; the history goes in with one commit beside it.
  store.getLastChatTime(0);
  store.clear();
  fillHistory(store.getUserDefaultListPath(), total);
  const int32_t since = static_cast<int32_t>(total - total / 10);
  size_t read = 0;
  for (auto _ : state) {
    const std::vector<FriendChatInfo::rtnInfo> messages = store.getChat(500, since);
    read = messages.size();
    benchmark::DoNotOptimize(messages.data());
  }
  state.counters["messages_read"] = static_cast<double>(read);
  state.counters["rows_in_file"] = static_cast<double>(total);
}
BENCHMARK(BM_GetChat)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMicrosecond);

}  // namespace
