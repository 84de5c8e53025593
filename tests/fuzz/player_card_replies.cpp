// Arbitrary text as what the player card reads: the card ("1702"), the
// battle statistics ("10304") and the units ("10404"). Nothing crashes, a
// reply without a "data" object carries nothing, and the card record never
// keeps a zero unit id.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/base/Log.h"
#include "info/PlayerCardUIInfo.h"
#include "ui/Panels/hallUI/PlayerCardUI/HallBattleInfoUI.h"
#include "ui/Panels/hallUI/PlayerCardUI/PlayerCardUI.h"
#include "ui/Panels/hallUI/PlayerCardUI/PlayerCardUISoldierInfo.h"
#include "support/WithinBound.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::setLogLevel(engine::LogLevel::Error);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  PlayerCardUIInfo::instance(true)->clearData();
  if (PlayerCardUI::readCard(text)) {
    const PlayerCardUIInfo& card = *PlayerCardUIInfo::instance(true);
    for (int32_t unit : card.getCommonUnits()) {
      if (unit == 0) abort();
    }
    fuzzsupport::requireWithin(card.getNick(), kNicknameBound);
    fuzzsupport::requireWithin(card.getTitleText(), kOwnTitleBound);
    fuzzsupport::requireWithin(card.getClubName(), kAllianceNameBound);
  } else if (!PlayerCardUIInfo::instance(true)->getCommonUnits().empty()) {
    abort();
  }

  const HallBattleInfoUI::BattleInfoReply stats = HallBattleInfoUI::readBattleInfo(text);
  if (!stats.hasData && (stats.battles || stats.wins || stats.has10 || stats.has30)) abort();
  for (const auto& numbers : {stats.class10, stats.class30}) {
    const int32_t rate = HallBattleInfoCell::winRate(numbers);
    if (numbers.battleCount <= 0 && rate != 0) abort();
  }

  PlayerCardUISoldierInfo::readUnitIds(text);
  return 0;
}
