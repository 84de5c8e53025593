// What long texts from outside cost the hall screen: a world line just under
// the socket's frame cap arriving at the world chat and shown in the hall's
// mini chat strip, a friend list whose row names a player with a 600 KB name,
// and a mail whose 600 KB body is read and laid out in the reading window's
// rich text. Each run is measured against the same run with short texts; the
// counters give the peak of the live heap above its level before the run
// (counted by this program's operator new), in kilobytes:
// - "peak_kb_short": the texts of a usual day;
// - "peak_kb_long": the long ones (each is cut to its bound before layout);
// - "extra_kb": the difference, which the bounds keep within 2 MB.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <new>
#include <string>

#include "BenchScreens.h"
#include "Common/component/EfRichText.h"
#include "engine/base/Director.h"
#include "support/LoopbackGameServer.h"
#include "ui/Panels/hallUI/HallMailUI/HallMailInfoUI.h"
#include "ui/Panels/hallUI/HallMiniChat/HallMiniChatList.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/ChatWorldListener.h"
#include "ui/Panels/hallUI/HallSocialContactUI/SocialFriendReplies.h"

namespace {

std::atomic<int64_t> g_live{0};
std::atomic<int64_t> g_peak{0};

void counted(void* memory) {
  const int64_t now = g_live.fetch_add(static_cast<int64_t>(malloc_usable_size(memory))) +
                      static_cast<int64_t>(malloc_usable_size(memory));
  int64_t peak = g_peak.load();
  while (now > peak && !g_peak.compare_exchange_weak(peak, now)) {
  }
}

// The one place that frees what the counting operator new below allocated.
[[gnu::noinline]] void releaseMemory(void* memory) noexcept {
  g_live.fetch_sub(static_cast<int64_t>(malloc_usable_size(memory)));
  std::free(memory);
}

}  // namespace

void* operator new(std::size_t size) {
  void* memory = std::malloc(size != 0 ? size : 1);
  if (memory == nullptr) throw std::bad_alloc();
  counted(memory);
  return memory;
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* memory) noexcept {
  if (memory != nullptr) releaseMemory(memory);
}
void operator delete[](void* memory) noexcept { operator delete(memory); }
void operator delete(void* memory, std::size_t) noexcept { operator delete(memory); }
void operator delete[](void* memory, std::size_t) noexcept { operator delete(memory); }

namespace {

using testsupport::LoopbackGameServer;

constexpr size_t kLongBytes = 600 * 1024;
// The largest payload the hall socket takes, less the world line's fixed part.
constexpr size_t kNearTheCap = 1048540 - 192 - 8;

std::string repeated(const std::string& piece, size_t bytes) {
  std::string text;
  while (text.size() + piece.size() <= bytes) text += piece;
  return text;
}

// One run of the three texts; the peak of the live heap above its start, in bytes.
int64_t runTexts(bool longTexts) {
  engine::Director& director = *engine::Director::getInstance();
  const std::string line = longTexts ? repeated("\xE5\xAD\x97", kNearTheCap) : "gg#img=102#";
  const std::string name = longTexts ? repeated("n", kLongBytes) : "Bo";
  const std::string body = longTexts ? repeated("word ", kLongBytes) : "Your supplies.";
  // Built before the measure: the servers hold these, not the hall.
  const std::string frame = LoopbackGameServer::worldLine("Ann", 9, 2, 100, line);
  const std::string friends = R"({"status":{"flag":0},"data":{"LS":[{"PID":"9","NN":")" + name + R"(","TP":1}]}})";
  const std::string mail = R"({"status":{"flag":0},"data":{"A":[],"ST":2,"CT":")" + body + R"("}})";

  director.drainAutoreleasePool();
  const int64_t start = g_live.load();
  g_peak.store(start);
  HallMiniChatList* strip = HallMiniChatList::create();
  strip->initTableView(engine::Size(600, 80), engine::ScrollView::Direction::Vertical,
                       engine::TableView::VerticalFillOrder::TopDown, nullptr);
  strip->setDefaultCellSize(engine::Size(600, 40));
  strip->setNumOfCellsToShow(2);
  strip->commitSettings();
  director.getRunningScene()->addChild(strip);
  strip->refresh();
  std::string payload = frame;
  ChatWorldListener::instance(true)->recvChat(payload.data(), static_cast<unsigned>(payload.size()));
  director.step(0.0f);

  const friendreplies::FriendList list = friendreplies::readFriendList(friends);
  EfRichText* shownName = EfRichText::create();
  shownName->setContentSize(engine::Size(300, 40));
  shownName->setString(list.entries.empty() ? std::string() : EfRichText::escapePlayerText(list.entries[0].nickname));
  director.getRunningScene()->addChild(shownName);

  const HallMailInfoUI::MailInfo read = HallMailInfoUI::readMailInfo(mail);
  EfRichText* shownBody = EfRichText::create();
  shownBody->setContentSize(engine::Size(760, 400));
  shownBody->setString(read.content);
  director.getRunningScene()->addChild(shownBody);
  director.step(0.0f);
  const int64_t peak = g_peak.load() - start;

  strip->removeFromParent();
  shownName->removeFromParent();
  shownBody->removeFromParent();
  Singleton<ChatWorldListener>::singletonClearFunc();
  director.drainAutoreleasePool();
  return peak;
}

void BM_HallLongTexts(benchmark::State& state) {
  useHeadlessScreens("long-texts", engine::LogLevel::Error);
  // The short texts first, on a fresh hall: what a usual day costs.
  const int64_t shortPeak = runTexts(false);
  int64_t longPeak = 0;
  for (auto _ : state) longPeak = std::max(longPeak, runTexts(true));
  state.counters["peak_kb_short"] = static_cast<double>(shortPeak) / 1024.0;
  state.counters["peak_kb_long"] = static_cast<double>(longPeak) / 1024.0;
  state.counters["extra_kb"] = static_cast<double>(longPeak - shortPeak) / 1024.0;
}
BENCHMARK(BM_HallLongTexts)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
