#pragma once
// How the settings screens read and write their texts in the settings store,
// and the switches their pages show.
//   "GameSettingVoiceValue<i>" (0 music, 1 effects, 2 voice): a percentage in
//   decimal digits; empty means 100.
//   "BattleGameSettingUI_battleSetting<n>" (1 to 4): "1" on, "0" off.
// Values are read as the decimal number at the start of the text (an optional
// sign, then digits; anything else first reads 0), so a value written by hand
// or by an older build never throws or overflows.
#include <string>

#include "Common/component/CheckBox.h"

namespace engine {
class Node;
}  // namespace engine

namespace settingvalues {

constexpr int kVolumeCount = 3;
constexpr int kSwitchCount = 4;
constexpr int kFullVolume = 100;

// The number at the start of the text, saturated to the int range.
int leadingNumber(const std::string& text);
std::string volumeKey(int index);
std::string switchKey(int n);
// The stored percentage of volume `index`: empty 100, else 0 to 100.
int readVolume(int index);
// Writes the percentage as plain digits and flushes the store.
void writeVolume(int index, int percent);
// Whether switch `n` shows on: empty reads as `emptyIsOn`, else on exactly
// when the leading number is 1.
bool readSwitch(int n, bool emptyIsOn);
// Writes "1" or "0" and flushes the store.
void writeSwitch(int n, bool on);

// A switch of the settings pages: a check box with the label, anchored at
// its lower left corner, filling its holder, added to it, calling back after
// each touch (once it has turned itself over).
CheckBox* addSwitchBox(engine::Node* holder, const std::string& label, CheckBox::TouchCallback callback);

}  // namespace settingvalues
