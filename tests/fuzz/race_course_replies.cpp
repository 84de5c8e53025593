// Arbitrary text as what the competition hub and the race course read: the
// "40101" season, a "40103" zone or "40105" round, and the "40104" / "40106"
// top-ten lists. Nothing crashes, the lists keep their bounds, rows carry
// the kind of their page, and a reply without data changes nothing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "ui/Panels/hallUI/HallBattleUI/CompetitionUI/CompetitionReplies.h"
#include "support/WithinBound.h"

// Gives the same input text to each competition reader in turn, whichever reply it resembles, and
// aborts when fields of a result contradict each other. The season comes first, then the page read
// once as group and once as finals, then the waiting list.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::setLogLevel(engine::LogLevel::Error);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const competition::SeasonReply season = competition::readSeason(text);
  if (season.first.size() > 3 || season.second.size() > 3) abort();
  for (const auto* names : {&season.first, &season.second}) {
    for (const std::string& name : *names) fuzzsupport::requireWithin(name, kNicknameBound);
  }
  for (const std::string* contact : {&season.qq, &season.weChat, &season.phone}) {
    fuzzsupport::requireWithin(*contact, fuzzsupport::kUnspecifiedText);
  }
  // The part flags may be set only together with hasData, so a caller that finds it false can skip
  // them.
  if (!season.hasData && (season.hasMy || season.hasZone || season.hasRanking || season.hasContact)) abort();
  const int16_t room = competition::roomTypeOf(season.myState);
  // myState comes from the text and can be any number, yet it must map to one of these three
  // values.
  if (room != 0 && room != 410 && room != 420) abort();
  for (bool finals : {false, true}) {
    const competition::RacePage page = competition::readRacePage(text, finals, "-");
    if (!page.hasData && !page.rows.empty()) abort();
    // hasEntrants may be set only on a group page and last only on a finals page.
    if (page.entrants.size() > 12 || (finals && page.hasEntrants) || (!finals && page.last)) abort();
    for (const competition::RaceCourseInfo& row : page.rows) {
      if (row.competitionType != (finals ? competition::kFinalsRow : competition::kGroupRow)) abort();
      // Finals rows carry zone 0, while group rows repeat the page's zone: with nowId 4, each
      // row's zoneId must be 4.
      if (row.zoneId != (finals ? 0 : page.nowId) || row.isLastRound != page.last) abort();
      for (const std::string& name : row.teamANames) {
        if (name.empty()) abort();
        fuzzsupport::requireWithin(name, kNicknameBound);
      }
      for (const std::string& name : row.teamBNames) fuzzsupport::requireWithin(name, kNicknameBound);
      fuzzsupport::requireWithin(row.battleTime, fuzzsupport::kUnspecifiedText);
      fuzzsupport::requireWithin(row.score, fuzzsupport::kUnspecifiedText);
    }
    for (const std::string& name : page.entrants) fuzzsupport::requireWithin(name, kNicknameBound);
    // The result has 12 places however few entrants were read, so 5 entrants still give 12.
    if (competition::entrantPlaces(page, "?").size() != 12) abort();
  }
  const auto waiting = competition::readWaitingList(text, "-");
  if (waiting.size() != static_cast<size_t>(competition::kWaitingRows)) abort();
  for (const competition::WaitingRow& row : waiting) fuzzsupport::requireWithin(row.name, kNicknameBound);
  return 0;
}
