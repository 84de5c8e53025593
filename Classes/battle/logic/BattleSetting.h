#pragma once
// The four operation switches of the battle settings screen, read from the
// settings store ("BattleGameSettingUI_battleSetting1" .. "4", text "1" or "0").
//   1 (off)  formation move: destination slots by formation priority, flag 1
//   2 (on)   the selected-soldier panel opens with the selection
//   3 (on)   a double ground tap orders a plain move (off: attack-move)
//   4 (off)  select-all leaves out the unit types the HUD ignores
#include <string>

#include "foundation/Singleton.h"

class BattleSetting : public Singleton<BattleSetting> {
 public:
  static constexpr int kSwitchCount = 4;
  static constexpr const char* kChangedEvent = "event_battle_setting_changed";

  BattleSetting();
  // Reads the four keys, then announces the change. A key that was never stored
  // keeps the switch's first-run default.
  void reload();
  // Switch n = 1..4; false for any other n.
  bool getSwitch(int n) const;
  static std::string keyFor(int n);

 private:
  bool switches_[kSwitchCount];
};
