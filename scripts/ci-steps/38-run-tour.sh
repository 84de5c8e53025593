#!/usr/bin/env bash
# The scripted hall tour: `ironvale run --game-server URL --tour` against the
# hallservers tool starts the game up to the hall, then plays the legs of the
# hall screens with injected taps and back keys. Every leg's lines are
# printed in order, and the run warns nothing.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${IRONVALE_BUILD_DIR:-build/dev}
cmake --build "$build" --target ironvale_host hallservers -j 8 > /dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

output=$(scripts/run-hall.sh "$build" --seconds 40 --launch-mode 1 --writable "$work/run" --tour 2> "$work/run.err")
expected=(
  # The hall main view: each bottom button opens its screen and the back key returns.
  'HallMainUI(4) press guide_hall_soldierUI_btn → SoldierUI(5)'
  'SoldierUI(5) back → HallMainUI(4)'
  'HallMainUI(4) press hallBottomButton1 → HallBackPackUI(48)'
  'HallBackPackUI(48) back → HallMainUI(4)'
  'HallMainUI(4) press hallBottomButton2 → HallSocialContactUI(62)'
  'HallSocialContactUI(62) back → HallMainUI(4)'
  'HallMainUI(4) press hallBottomButton3 → HallMallUI(57)'
  'HallMallUI(57) back → HallMainUI(4)'
  # The battle tab: the single-player menu and its return, the multiplayer menu.
  'HallMainUI(4) press m_featuresButtonNode0 → HallSelectBattleUI(72)'
  'HallSelectBattleUI(72) press m_rtnButton → HallMainUI(4)'
  'HallMainUI(4) press m_featuresButtonNode1 → HallSelectBattleUI(72)'
  'HallSelectBattleUI(72) press m_rtnButton → HallMainUI(4)'
  # The grow-up window: the achievements tab, one claim and its award box, the return.
  'HallMainUI(4) press m_shortcutBtn0 → HallGrowUpUI(27)'
  'HallGrowUpUI(27) press growUpTab2 → HallGrowUpUI(27)'
  'HallGrowUpUI(27) press m_headToButton → MessageBox(64)'
  'MessageBox(64) back → HallGrowUpUI(27)'
  'HallGrowUpUI(27) press m_rtnButton → HallMainUI(4)'
)
printed=$(sed -n 's/^  tour: //p' <<< "$output")
if [[ "$printed" != "$(printf '%s\n' "${expected[@]}")" ]]; then
  printf 'ironvale run --tour printed the tour lines:\n%s\nexpected:\n%s\nin:\n%s\n' "$printed" \
    "$(printf '%s\n' "${expected[@]}")" "$output" >&2
  exit 1
fi
if grep -q '^[WDE]/' "$work/run.err"; then
  echo "ironvale run --tour warns or prints debug lines:" >&2
  cat "$work/run.err" >&2
  exit 1
fi
echo "the hall tour plays its ${#expected[@]} steps against the loopback servers without a warning"
