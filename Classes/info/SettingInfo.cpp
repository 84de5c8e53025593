/*
 * Holds the server-supplied settings in memory and registers itself as the current SettingSource
 * for as long as it lives.
 */
#include "info/SettingInfo.h"

SettingInfo::SettingInfo() : tableKey_(SettingSource::builtInTableKey()) { SettingSource::install(this); }

SettingInfo::~SettingInfo() {
  // Uninstalls only itself, so a source installed later stays in place when this one is destroyed.
  if (&SettingSource::current() == this) SettingSource::install(nullptr);
}

double SettingInfo::getServerTime() const { return serverTime_; }
void SettingInfo::setServerTime(double serverTime) { serverTime_ = serverTime; }
int32_t SettingInfo::getTimeZone() const { return timeZone_; }
void SettingInfo::setTimeZone(int32_t timeZone) { timeZone_ = timeZone; }
bool SettingInfo::getEffectsOpen() const { return effectsOpen_; }
void SettingInfo::setEffectsOpen(bool effectsOpen) { effectsOpen_ = effectsOpen; }

TeaKey SettingInfo::getTableTeaKey() const { return Util_tea_key(tableKey_.data()); }
