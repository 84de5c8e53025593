// The room list's cost: a room-list reply of N rooms (N / 2 rows of two room
// cells) read into the store, the table rebuilt, and the list then scrolled
// through from top to bottom, each row refilled from the stored rooms as it
// comes into view.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "BenchScreens.h"
#include "Common/PopUpViewManager.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/widgets/TableView.h"
#include "foundation/LanguageManager.h"
#include "info/HallBattleRoomsInfo.h"
#include "info/MatchMessages.h"
#include "ui/Panels/hallUI/HallBattleUI/HallBattleRoomsUI/HallBattleRoomsTableView.h"
#include "ui/Panels/hallUI/HallBattleUI/HallBattleRoomsUI/HallBattleRoomsUI.h"
#include "ui/Panels/hallUI/HallMainUI/HallTopBar.h"

namespace {

// A 40317 of `count` rooms, laid out as the match server sends them.
std::vector<uint8_t> roomList(int count) {
  // A 4-byte id is followed by 48 bytes per room, so 1000 rooms take 48004 bytes. The zero fill
  // matters: bytes not written below stay 0.
  std::vector<uint8_t> reply(4 + static_cast<size_t>(count) * 48, 0);
  const int32_t id = MatchMessages::kRoomListReply;
  std::memcpy(reply.data(), &id, 4);
  for (int i = 0; i < count; ++i) {
    uint8_t* room = reply.data() + 4 + static_cast<size_t>(i) * 48;
    const uint32_t roomId = 1000 + static_cast<uint32_t>(i);
    std::memcpy(room, &roomId, 4);
    const std::string name = "room " + std::to_string(i);
    // Copied without a terminator; the zero fill ends it. The name must stay under 30 bytes, as
    // the fog flag sits at offset 34 and nothing here checks the length.
    std::memcpy(room + 4, name.data(), name.size());
    room[34] = static_cast<uint8_t>(i % 2);  // fog
    room[35] = 1;                            // watching
    const uint32_t map = 1 + static_cast<uint32_t>(i % 2);
    std::memcpy(room + 36, &map, 4);
    room[40] = 1;                             // open
    room[41] = static_cast<uint8_t>(i % 3 == 0);  // password
    // Cycles 1, 2, 3, 4 against four seats, so every fourth room is full.
    const int16_t players = static_cast<int16_t>(1 + i % 4);
    const int16_t seats = 4;
    const int16_t state = static_cast<int16_t>(1 + i % 2);
    std::memcpy(room + 42, &players, 2);
    std::memcpy(room + 44, &seats, 2);
    std::memcpy(room + 46, &state, 2);
  }
  return reply;
}

// Only the loop is timed; each pass feeds the same reply to one screen, so later passes run on a
// table that already has its cells.
void BM_RoomListBuiltAndScrolledThrough(benchmark::State& state) {
  usePackagedTexts();
  HallTopBar::installLoader();
  engine::Director& director = *engine::Director::getInstance();
  std::vector<uint8_t> reply = roomList(static_cast<int>(state.range(0)));
  HallBattleRoomsUI* screen = HallBattleRoomsUI::showUI();
  if (!screen || !screen->getTable()) {
    state.SkipWithError("the room list's layout cannot be read");
    return;
  }
  // Holds the screen across the pool drains in the loop; the release after the counters pairs with
  // it.
  screen->retain();
  HallBattleRoomsTableView* table = screen->getTable();
  unsigned rows = 0;
  int steps = 0;
  for (auto _ : state) {
    screen->recvGetRoomList(reply.data(), static_cast<unsigned>(reply.size()));
    table->commitSettings();
    Qmx_TableView* inner = table->getMainTableView();
    const float from = inner->minContainerOffset().y;
    const float to = inner->maxContainerOffset().y;
    steps = 0;
    // Half-row steps bring rows in gradually instead of jumping past them. If from is greater than
    // to, no step runs and the counter reads 0.
    for (float y = from; y <= to; y += HallBattleRoomsUI::kRowHeight / 2.0f) {
      inner->setContentOffset(engine::Vec2(0, y), false);
      ++steps;
      // Draining inside the timed loop counts the cost of freeing and keeps autoreleased objects
      // from piling up.
      director.drainAutoreleasePool();
    }
    rows = table->getNumOfCells();
  }
  state.counters["rows"] = rows;
  state.counters["scroll steps"] = steps;
  state.counters["room cells made"] = static_cast<double>(table->getRoomCells().size());
  // Released before the drain, so objects autoreleased during teardown go too.
  screen->release();
  director.drainAutoreleasePool();
  HallBattleRoomsInfo::instance(true)->clearData();
  Singleton<PopUpViewManager>::singletonClearFunc();
}
// 10 and 1000 rooms make 5 and 500 rows.
BENCHMARK(BM_RoomListBuiltAndScrolledThrough)->Arg(10)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
