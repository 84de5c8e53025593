#pragma once
// The confirm box of giving up a campaign or training-camp battle, in the
// battle scene's UI layer: confirming ends the battle (when the scene still
// has its logic), cancelling closes the box.
class BattleScene;

namespace giveupbox {

constexpr const char* kTextKey = "BattleGiveUpMsgTip2";
constexpr const char* kConfirmKey = "common_goBackToHall";
constexpr const char* kCancelKey = "BattleGiveUpCannel";
constexpr int kFontSize = 35;

void show(BattleScene& scene);

}  // namespace giveupbox
