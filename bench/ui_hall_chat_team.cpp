// The alliance tab of the chat window on a busy channel: 10,000 alliance
// lines arrive one by one at the open tab (each is read from its frame by the
// alliance chat's keeper, which keeps the newest 50 and announces the change;
// the tab merges, sorts and shows them, its list measuring only what is new),
// then the tab's list scrolled from its end to its start, one step a frame.
// Each arrival also writes the tab's seen mark out to the settings file.
// The counters give the rows measured and the size cache's hits.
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
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "foundation/LanguageManager.h"
#include "info/PlayerInfo.h"
#include "support/LoopbackGameServer.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/ChatClubListener.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/HallChatList.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/HallChatTeamUI.h"

namespace {

using testsupport::LoopbackGameServer;

// A busy channel repeats itself: one text in four is new.
std::string frameOf(int i) {
  const std::string text = i % 4 == 0 ? "line " + std::to_string(i) + " of the channel#img=101#" : "gg#img=102#";
  return LoopbackGameServer::clubLine("player" + std::to_string(i % 7), 1000 + i % 7, 2, 1 + i % 4,
                                      1700000000 + i * 30, text);
}

HallChatTeamUI* openTab() {
  // The tab writes its seen mark on every change (into a folder of the bench's
  // own); art of its buttons and arrows is not packaged here: its
  // missing-frame lines are left out.
  useHeadlessScreens("chat", engine::LogLevel::Error);
  engine::Director& director = *engine::Director::getInstance();
  PlayerInfo::instance(true)->setCbId(5);
  HallChatTeamUI* tab = HallChatTeamUI::showUI(engine::Size(1434.0f, 860.0f));
  tab->retain();
  director.getRunningScene()->addChild(tab);
  return tab;
}

void closeTab(HallChatTeamUI* tab) {
  tab->removeFromParent();
  tab->release();
  Singleton<ChatClubListener>::singletonClearFunc();
  engine::Director::getInstance()->drainAutoreleasePool();
}

void BM_HallChatTeamFeedLines(benchmark::State& state) {
  std::vector<std::string> frames;
  for (int i = 0; i < state.range(0); ++i) frames.push_back(frameOf(i));
  engine::Director& director = *engine::Director::getInstance();
  int measured = 0;
  int hits = 0;
  for (auto _ : state) {
    HallChatTeamUI* tab = openTab();
    ChatClubListener* listener = ChatClubListener::instance(true);
    for (std::string& frame : frames) {
      listener->recvChat(frame.data(), static_cast<unsigned>(frame.size()));
      director.drainAutoreleasePool();
    }
    measured = tab->getChatList()->getMeasureCount();
    hits = tab->getChatList()->getSizeCacheHits();
    closeTab(tab);
  }
  const double lines = static_cast<double>(state.range(0) * state.iterations());
  state.counters["lines/s"] = benchmark::Counter(lines, benchmark::Counter::kIsRate);
  state.counters["rows measured"] = measured;
  state.counters["cache hits"] = hits;
}
BENCHMARK(BM_HallChatTeamFeedLines)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_HallChatTeamScrollEndToStart(benchmark::State& state) {
  HallChatTeamUI* tab = openTab();
  ChatClubListener* listener = ChatClubListener::instance(true);
  // The channel fills while the tab is hidden; shown, the tab draws it once.
  tab->setVisible(false);
  for (int i = 0; i < 10000; ++i) {
    std::string frame = frameOf(i);
    listener->recvChat(frame.data(), static_cast<unsigned>(frame.size()));
  }
  tab->setVisible(true);
  tab->refreshUI();
  engine::Director& director = *engine::Director::getInstance();
  director.drainAutoreleasePool();
  Qmx_TableView* table = tab->getChatList()->getMainTableView();
  int steps = 0;
  for (auto _ : state) {
    steps += scrollEndToStart(table);
    director.drainAutoreleasePool();
  }
  state.counters["steps/s"] = benchmark::Counter(steps, benchmark::Counter::kIsRate);
  closeTab(tab);
}
BENCHMARK(BM_HallChatTeamScrollEndToStart)->Unit(benchmark::kMillisecond);

}  // namespace
