// The private tab of the chat window. One conversation of 10,000 stored
// lines: the tab opened on it (the chat store read, the partner list and the
// conversation's list built) and its list scrolled from its end to its start,
// one step a frame. Then a burst of 50 lines from the partner into the open
// tab: every stored line re-reads the tab, and each re-read writes one
// profile ask ("1701") and one online query (10206); the counters give the
// re-reads and the asks written.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "BenchScreens.h"
#include "Common/PopUpViewManager.h"
#include "Common/component/Qmx_TableView.h"
#include "TableScroll.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/View.h"
#include "engine/events/EventDispatcher.h"
#include "engine/http/HttpClient.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "foundation/LanguageManager.h"
#include "info/FriendChatInfo.h"
#include "info/PlayerInfo.h"
#include "support/LoopbackGameServer.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/ChatPlayerListener.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/HallChatList.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/HallChatPlayerUI.h"

namespace {

using testsupport::LoopbackGameServer;

constexpr int64_t kMe = 5000000001LL;
constexpr int64_t kPartner = 7000000001LL;
constexpr int32_t kFirstTime = 1767000000;

void prepare() {
  // Art of the rows is not packaged here, and no message server answers:
  // their lines are left out.
  useHeadlessScreens("private", engine::LogLevel::Error);
  PlayerInfo::instance(true)->setPlayerId(kMe);
  PlayerInfo::instance(true)->setServerId(2);
}

// A store holding one conversation of `lines` lines, every fourth one sent.
void fillStore(int lines) {
  Singleton<FriendChatInfo>::singletonClearFunc();
  FriendChatInfo* store = FriendChatInfo::instance(true);
  store->insertNoneChat(kPartner, 3);
  for (int i = 0; i < lines; ++i) {
    store->insertChat(kPartner, 3, "line " + std::to_string(i), kFirstTime + i,
                      i % 4 == 0 ? FriendChatInfo::Req : FriendChatInfo::Recv);
  }
}

HallChatPlayerUI* openTab() {
  HallChatPlayerUI* tab = HallChatPlayerUI::showUI(engine::Size(1434.0f, 860.0f));
  tab->retain();
  engine::Director::getInstance()->getRunningScene()->addChild(tab);
  tab->refreshUI();
  tab->getFriendList()->select(kPartner);
  return tab;
}

void closeTab(HallChatPlayerUI* tab) {
  tab->removeFromParent();
  tab->release();
  engine::Director::getInstance()->drainAutoreleasePool();
}

void BM_HallChatPrivateOpenLongConversation(benchmark::State& state) {
  prepare();
  fillStore(static_cast<int>(state.range(0)));
  size_t shown = 0;
  for (auto _ : state) {
    HallChatPlayerUI* tab = openTab();
    shown = tab->getChatList()->getStoredLines().size();
    closeTab(tab);
  }
  state.counters["list lines"] = static_cast<double>(shown);
  Singleton<FriendChatInfo>::singletonClearFunc();
}
BENCHMARK(BM_HallChatPrivateOpenLongConversation)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_HallChatPrivateScrollEndToStart(benchmark::State& state) {
  prepare();
  fillStore(10000);
  HallChatPlayerUI* tab = openTab();
  engine::Director& director = *engine::Director::getInstance();
  Qmx_TableView* table = tab->getChatList()->getMainTableView();
  int steps = 0;
  for (auto _ : state) {
    steps += scrollEndToStart(table);
    director.drainAutoreleasePool();
  }
  state.counters["steps/s"] = benchmark::Counter(steps, benchmark::Counter::kIsRate);
  closeTab(tab);
  Singleton<FriendChatInfo>::singletonClearFunc();
}
BENCHMARK(BM_HallChatPrivateScrollEndToStart)->Unit(benchmark::kMillisecond);

void BM_HallChatPrivateBurstIntoOpenTab(benchmark::State& state) {
  prepare();
  const int burst = static_cast<int>(state.range(0));
  engine::Director& director = *engine::Director::getInstance();
  int refreshes = 0;
  size_t asks = 0;
  for (auto _ : state) {
    state.PauseTiming();
    fillStore(200);
    HallChatPlayerUI* tab = openTab();
    ChatPlayerListener* listener = ChatPlayerListener::instance(true);
    int seen = 0;
    auto* counter = director.getEventDispatcher()->addCustomEventListener(
        ChatPlayerListener::kFriendMessageEvent, [&seen](engine::CustomEvent*) { ++seen; });
    const size_t before = engine::HttpClient::getInstance()->getPendingRequestCount();
    state.ResumeTiming();
    for (int i = 0; i < burst; ++i) {
      std::string frame =
          LoopbackGameServer::privateLine("Ann", kPartner, 3, kMe, kFirstTime + 1000 + i, "burst " + std::to_string(i));
      listener->recvChat(frame.data(), static_cast<unsigned>(frame.size()));
      director.drainAutoreleasePool();
    }
    state.PauseTiming();
    refreshes = seen;
    asks = engine::HttpClient::getInstance()->getPendingRequestCount() - before;
    director.getEventDispatcher()->removeEventListener(counter);
    closeTab(tab);
    Singleton<ChatPlayerListener>::singletonClearFunc();
    state.ResumeTiming();
  }
  state.counters["re-reads"] = refreshes;
  state.counters["profile asks"] = static_cast<double>(asks);
  Singleton<FriendChatInfo>::singletonClearFunc();
}
BENCHMARK(BM_HallChatPrivateBurstIntoOpenTab)->Arg(50)->Unit(benchmark::kMillisecond);

}  // namespace
