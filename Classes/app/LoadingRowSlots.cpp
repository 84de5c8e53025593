/*
 * Hands out loading rows through one cursor per side, each held at its side's last row once that
 * is reached.
 */
#include "app/LoadingRowSlots.h"

#include <cstdlib>

namespace {

constexpr int kLastTeamOneRow = 4;
constexpr int kLastTeamTwoRow = 9;
constexpr double kPercentRange = 40.0;

}  // namespace

LoadingRowSlots::LoadingRowSlots() : rows_(kRows) {
  for (ControllerLinks::LoadingRow& row : rows_) {
    // lrand48 stays below 2147483648, so the quotient is under 1; a draw of 1073741824 gives 20.
    row.percent = static_cast<int32_t>(static_cast<double>(lrand48()) / 2147483648.0 * kPercentRange);
  }
}

ControllerLinks::LoadingRow& LoadingRowSlots::next(bool teamOne) {
  ControllerLinks::LoadingRow& row = rows_[teamOne ? teamOne_ : teamTwo_];
  ++(teamOne ? teamOne_ : teamTwo_);
  // One call moves one cursor, so at most one needs pulling back.
  if (teamOne_ > kLastTeamOneRow) {
    teamOne_ = kLastTeamOneRow;
  } else if (teamTwo_ > kLastTeamTwoRow) {
    teamTwo_ = kLastTeamTwoRow;
  }
  return row;
}
