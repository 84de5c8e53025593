// The battle menu gates of PlayerInfo.
#include "foundation/CFGOpen.h"
#include "foundation/LanguageManager.h"
#include "info/ErrorTips.h"
#include "info/PlayerInfo.h"

namespace {

constexpr float kTipSeconds = 2.0f;

void showErrorTip(const std::string& text) { ErrorTips::current().addErrorTip(text, kTipSeconds); }

const LanguageManager& language() { return *LanguageManager::instance(true); }

// The toast that says what keeps the player from a new battle; null when none is shown.
const char* busyTipKey(PlayerInfo::ReconnectFlag flag) {
  // ReconnectFlagSoldierSelect and ReconnectFlagCustomRoom fall to the default, so they block a
  // battle without a toast even when one is asked for.
  switch (flag) {
    case PlayerInfo::ReconnectFlagRankMatch:
      return "MatchUI_rankMatchTip";
    case PlayerInfo::ReconnectFlagMatch:
      return "MatchUI_matchTip";
    case PlayerInfo::ReconnectFlagCompetitionMatch:
      return "MatchUI_competitionMatchTip";
    default:
      return nullptr;
  }
}

}  // namespace

bool PlayerInfo::canOpenBattle(bool showTip) const {
  const ReconnectFlag flag = getReconnectFlag();
  if (flag == ReconnectFlagNone) return true;
  const char* tipKey = busyTipKey(flag);
  // The refusal stands with or without a toast: showTip decides only what the player sees, so
  // callers can probe silently.
  if (showTip && tipKey != nullptr) showErrorTip(language().getLanguage(tipKey));
  return false;
}

bool PlayerInfo::canOpenMultiplayerFight(bool showTip) const {
  const CFGOpen* opening = CFGOpen::getConfig(CFGOpen::kMultiplayerFight);
  // The threshold itself counts as reached: with a threshold of 12, a clearance of 12 opens the
  // mode and 11 does not. The null test must come first, since the comparison reads the row.
  if (opening == nullptr || getClearanceCampaign() >= opening->threshold) return true;
  if (showTip) {
    showErrorTip(language().getLanguage("CompetitionMatchUI_openTip",
                                        language().getStageNameByStageId(opening->threshold)));
  }
  return false;
}
