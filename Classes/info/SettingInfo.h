#pragma once
// Settings that come from the servers or from the build: the server time and
// time zone of the login reply, the visual-effects switch, and the key of the
// enciphered configuration tables. While it exists it is the settings source
// the utilities read (the time zone of TimeUtils, the key of the CSV reader).
#include <cstdint>

#include "foundation/SettingSource.h"
#include "foundation/Singleton.h"
#include "foundation/TeaCipher.h"

class SettingInfo : public Singleton<SettingInfo>, public SettingSource {
 public:
  using TableKey = SettingSource::TableKey;

  // Starts from the defaults: no server time, time zone 0, effects on, and the
  // table key built into this build.
  SettingInfo();
  virtual ~SettingInfo();

  virtual double getServerTime() const;
  virtual void setServerTime(double serverTime);
  int32_t getTimeZone() const override;
  virtual void setTimeZone(int32_t timeZone);
  virtual bool getEffectsOpen() const;
  virtual void setEffectsOpen(bool effectsOpen);

  // The 16 key bytes of the enciphered tables.
  const TableKey& getTableKey() const { return tableKey_; }
  // The same key as the four TEA key words (little-endian from the bytes).
  TeaKey getTableTeaKey() const override;

 private:
  double serverTime_ = 0.0;
  int32_t timeZone_ = 0;
  TableKey tableKey_{};
  bool effectsOpen_ = true;
};
