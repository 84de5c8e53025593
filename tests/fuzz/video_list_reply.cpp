// Arbitrary text as the game server's battle list for the replay-log viewer
// ("10390"): the reader never fails on it, and every record it makes gives a
// row text (whatever its address, times and ids hold).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/VideoScene.h"
#include "app/VideoTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string reply(reinterpret_cast<const char*>(data), size);
  std::vector<_videoData> records;
  if (!VideoScene::readBattleList(reply, records) && !records.empty()) std::abort();
  for (const _videoData& record : records) {
    if (VideoTable::rowText(record).rfind("* ", 0) != 0) std::abort();
  }
  return 0;
}
