#pragma once
// What the utilities read of the settings: the server's time-zone offset and
// the key of the enciphered configuration tables. The data store's SettingInfo
// holds them and installs itself here while it exists; until then (and after
// it is cleared) the utilities read the same defaults it starts from: time
// zone 0 and the table key built into this build.
//
// Main thread only.
#include <array>
#include <cstdint>

#include "foundation/TeaCipher.h"

class SettingSource {
 public:
  using TableKey = std::array<unsigned char, 16>;

  virtual ~SettingSource() = default;

  // Seconds east of UTC of the server's time zone.
  virtual int32_t getTimeZone() const = 0;
  // The table key as the four TEA key words (little-endian from its bytes).
  virtual TeaKey getTableTeaKey() const = 0;

  // The installed settings, or the defaults when none are installed.
  static const SettingSource& current();
  // Installs `source` (not owned); null restores the defaults.
  static void install(const SettingSource* source);

  // The 16 key bytes of the tables that this build was configured with.
  static TableKey builtInTableKey();
};
