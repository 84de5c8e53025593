// Arbitrary bytes as the game server's training battle reply ("10306") and
// as the battle server's end-of-battle report the campaign result reads: the
// readers never fail on them, a reply gives ten loading rows or none, team 1
// only in the first five, and a report shorter than its head names nobody.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "ui/Panels/hallUI/HallBattleUI/CampaignUI/CampaignResultUI.h"
#include "ui/Panels/hallUI/HallBattleUI/TrainingCampUI/TrainingCampRequests.h"
#include "support/WithinBound.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const trainingcamp::BattleReply reply = trainingcamp::readBattleReply(text, 7);
  if (reply.hasPlayers != !reply.rows.empty()) std::abort();
  if (reply.hasPlayers) {
    if (reply.rows.size() != 10 || reply.state != 1) std::abort();
    for (size_t k = 5; k < reply.rows.size(); ++k) {
      if (reply.rows[k].isRedTeam) std::abort();
    }
    for (const auto& row : reply.rows) fuzzsupport::requireWithin(row.nickName, kNicknameBound);
  }
  const CampaignResultUI::ReportHead head = CampaignResultUI::readReport(data, static_cast<unsigned>(size));
  if (size < CampaignResultUI::kReportHeadSize && (head.winTeam != 0 || head.seconds != 0)) std::abort();
  (void)trainingcamp::readHistory(text);
  return 0;
}
