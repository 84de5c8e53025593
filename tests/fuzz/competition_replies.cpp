// Arbitrary text as what the competition video and leaderboard screens read:
// the "40107" and "40108" battle pages, the "40108" stage data, the "40109"
// live answer, and the "2101" / "2102" leaderboard pages. Nothing crashes,
// a page's battles are those it reports, and a leaderboard page has rows
// only when the server accepted it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "ui/Panels/hallUI/HallBattleUI/CompetitionUI/CompetitionVideoList.h"
#include "ui/Panels/hallUI/HallBattleUI/LeaderboardUI/LeaderboardCellData.h"
#include "support/WithinBound.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::setLogLevel(engine::LogLevel::Error);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  for (int32_t type : {0, 1}) {
    std::vector<CompetitionVideoData> battles;
    size_t count = 0;
    const bool read = competitionvideo::readBattles(text, type, battles, count);
    if (battles.size() != count || (!read && count != 0)) abort();
    for (const CompetitionVideoData& battle : battles) {
      if (battle.videoType != type) abort();
      if (competitionvideo::isFetchable(battle.url) && battle.url.rfind("http", 0) != 0) abort();
      fuzzsupport::requireWithin(battle.name, fuzzsupport::kUnspecifiedText);
      for (const auto* side : {&battle.teamA, &battle.teamB}) {
        for (const auto& player : *side) fuzzsupport::requireWithin(player.nickName, kNicknameBound);
      }
    }
  }
  (void)competitionvideo::readStageData(text);
  const competitionvideo::LiveWatch watch = competitionvideo::readLiveWatch(text);
  if (!watch.hasData && (watch.state != 0 || !watch.host.empty())) abort();
  for (int rankType : {0, 1}) {
    const leaderboarddata::PageReply page = leaderboarddata::readPage(text, rankType);
    const size_t rows = page.players.size() + page.alliances.size();
    if (page.flag != 1 && rows != 0) abort();
    if (page.empty && rows != 0) abort();
    for (const auto& row : page.players) fuzzsupport::requireWithin(row.unionName, kAllianceNameBound);
    for (const auto& row : page.alliances) fuzzsupport::requireWithin(row.unionName, kAllianceNameBound);
  }
  for (int32_t place : {0, 7, 45, 999, 1000, -5}) {
    if (leaderboarddata::placeDigits(place).size() > 3) abort();
  }
  return 0;
}
