// Arbitrary bytes as the battle server's report 80026 and as a stored battle
// result: the readers never fail, a report's records are whole records after
// a whole head, and the sides, the MVP marks and the rank figures computed
// from what was read stay within their rules.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "ui/Panels/battleResult/BattleResultData.h"
#include "support/WithinBound.h"

using namespace battleresult;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const ResBattleReport report = readBattleReport(data, size);
  if (!report.hasHead && (size >= kReportHeadSize || !report.players.empty())) std::abort();
  if (report.hasHead && report.players.size() != (size - kReportHeadSize) / kPlayerRecordSize) std::abort();

  const std::string text(reinterpret_cast<const char*>(data), size);
  const StoredResult stored = readStoredResult(text);
  if (!stored.valid && !stored.rows.empty()) std::abort();
  for (const BattleResultData& row : stored.rows) fuzzsupport::requireWithin(row.name, kNicknameBound);
  std::vector<BattleResultData> reference;
  std::vector<BattleResultData> others;
  splitSides(stored.rows, reference, others);
  if (reference.size() + others.size() != stored.rows.size()) std::abort();
  markMvp(reference);
  markMvp(others);
  for (const std::vector<BattleResultData>* side : {&reference, &others}) {
    int mvps = 0;
    for (const BattleResultData& row : *side) mvps += row.isMvp ? 1 : 0;
    if (mvps > 1) std::abort();
  }
  checkIsWonderful(reference, others, 1, text);
  const RankChange rank = rankChange(outcomeOfStored(stored.r), true, true, 1000, text);
  if (!rank.configured && rank.endRank != 1000) std::abort();
  return 0;
}
