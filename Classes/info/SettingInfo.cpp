#include "info/SettingInfo.h"

#include <cstddef>

#ifndef IRONVALE_TABLE_KEY
#error "IRONVALE_TABLE_KEY (32 hex digits) must be defined by the build"
#endif

namespace {

// The build's table key as text: 32 hexadecimal digits for 16 bytes.
constexpr char kTableKeyHex[] = IRONVALE_TABLE_KEY;

constexpr int hexDigitValue(char c) {
  return (c >= '0' && c <= '9')   ? c - '0'
         : (c >= 'a' && c <= 'f') ? c - 'a' + 10
         : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                  : -1;
}

constexpr bool isValidKeyText(const char* text, size_t length) {
  if (length != 32) return false;
  for (size_t i = 0; i < length; ++i) {
    if (hexDigitValue(text[i]) < 0) return false;
  }
  return true;
}

static_assert(isValidKeyText(kTableKeyHex, sizeof(kTableKeyHex) - 1),
              "IRONVALE_TABLE_KEY must be exactly 32 hexadecimal digits");

SettingInfo::TableKey builtInTableKey() {
  SettingInfo::TableKey key{};
  for (size_t i = 0; i < key.size(); ++i) {
    key[i] = static_cast<unsigned char>(hexDigitValue(kTableKeyHex[2 * i]) * 16 + hexDigitValue(kTableKeyHex[2 * i + 1]));
  }
  return key;
}

}  // namespace

SettingInfo::SettingInfo() : tableKey_(builtInTableKey()) {}

SettingInfo::~SettingInfo() = default;

double SettingInfo::getServerTime() const { return serverTime_; }
void SettingInfo::setServerTime(double serverTime) { serverTime_ = serverTime; }
int32_t SettingInfo::getTimeZone() const { return timeZone_; }
void SettingInfo::setTimeZone(int32_t timeZone) { timeZone_ = timeZone; }
bool SettingInfo::getEffectsOpen() const { return effectsOpen_; }
void SettingInfo::setEffectsOpen(bool effectsOpen) { effectsOpen_ = effectsOpen; }

TeaKey SettingInfo::getTableTeaKey() const { return Util_tea_key(tableKey_.data()); }
