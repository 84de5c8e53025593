/*
 * Keeps four on/off switches in memory, set to first-run defaults at construction and refreshed
 * from the settings store by reload, which then tells listeners through the event dispatcher.
 */
#include "battle/logic/BattleSetting.h"

#include <cstdlib>

#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/SettingsStore.h"

namespace {
constexpr bool kDefaults[BattleSetting::kSwitchCount] = {false, true, true, false};
}

BattleSetting::BattleSetting() {
  for (int i = 0; i < kSwitchCount; ++i) switches_[i] = kDefaults[i];
}

std::string BattleSetting::keyFor(int n) { return "BattleGameSettingUI_battleSetting" + std::to_string(n); }

void BattleSetting::reload() {
  const engine::SettingsStore& store = engine::SettingsStore::getInstance();
  for (int i = 0; i < kSwitchCount; ++i) {
    const std::string text = store.getStringForKey(keyFor(i + 1), std::string());
    // Only empty text falls back to the default; text that is not a number reads as 0 and turns
    // the switch off.
    switches_[i] = text.empty() ? kDefaults[i] : std::atoi(text.c_str()) != 0;
  }
  engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kChangedEvent);
}

bool BattleSetting::getSwitch(int n) const { return n >= 1 && n <= kSwitchCount && switches_[n - 1]; }
