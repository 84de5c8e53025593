/*
 * Converts between setting values and the texts kept for them in the settings store. A read
 * fetches the text, uses a default when it is empty and otherwise takes its leading number; a
 * write stores normalised text and flushes at once. Nothing is cached here, so each read asks the
 * store again.
 */
#include "ui/Panels/hallUI/HallBattleUI/GameSettingUI/SettingValues.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <utility>

#include "battle/logic/BattleSetting.h"
#include "engine/platform/SettingsStore.h"

namespace settingvalues {

namespace {

engine::SettingsStore& store() { return engine::SettingsStore::getInstance(); }

}  // namespace

int leadingNumber(const std::string& text) {
  size_t at = 0;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
    negative = text[at] == '-';
    ++at;
  }
  int64_t value = 0;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
    // The cap at INT_MAX + 1 after each digit stops the 64-bit value from overflowing, yet leaves
    // room for INT_MIN: "-2147483648" stays exact, while "99999999999" ends as 2147483647 after
    // the final clamp.
    value = std::min<int64_t>(value * 10 + (text[at] - '0'), static_cast<int64_t>(INT_MAX) + 1);
  }
  if (negative) value = -value;
  return static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX));
}

std::string volumeKey(int index) { return "GameSettingVoiceValue" + std::to_string(index); }

std::string switchKey(int n) { return BattleSetting::keyFor(n); }

int readVolume(int index) {
  const std::string text = store().getStringForKey(volumeKey(index));
  if (text.empty()) return kFullVolume;
  // "250" reads as 100, and both "-5" and "abc" read as 0.
  return std::clamp(leadingNumber(text), 0, kFullVolume);
}

void writeVolume(int index, int percent) {
  store().setStringForKey(volumeKey(index), std::to_string(std::clamp(percent, 0, kFullVolume)));
  store().flush();
}

bool readSwitch(int n, bool emptyIsOn) {
  const std::string text = store().getStringForKey(switchKey(n));
  if (text.empty()) return emptyIsOn;
  // "1x" counts as on; "0", "2" and "10" count as off.
  return leadingNumber(text) == 1;
}

void writeSwitch(int n, bool on) {
  store().setStringForKey(switchKey(n), on ? "1" : "0");
  store().flush();
}

CheckBox* addSwitchBox(engine::Node* holder, const std::string& label, CheckBox::TouchCallback callback) {
  CheckBox* box = CheckBox::create();
  box->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
  box->setIgnoreAnchorPointForPosition(false);
  box->setString(label, false);
  box->setContentSize(holder->getContentSize());
  holder->addChild(box);
  box->setTouchCallBack(std::move(callback));
  return box;
}

}  // namespace settingvalues
