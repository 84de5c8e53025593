/*
 * Chooses between an installed settings source and built-in defaults. The default key starts as
 * hexadecimal text from the build, is checked at compile time, and is turned into bytes and then
 * TEA words when asked for.
 */
#include "foundation/SettingSource.h"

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

// The subtraction leaves out the terminating zero. Since this check stops a bad build,
// builtInTableKey never meets the -1 of hexDigitValue.
static_assert(isValidKeyText(kTableKeyHex, sizeof(kTableKeyHex) - 1),
              "IRONVALE_TABLE_KEY must be exactly 32 hexadecimal digits");

class DefaultSettings final : public SettingSource {
 public:
  int32_t getTimeZone() const override { return 0; }
  TeaKey getTableTeaKey() const override { return Util_tea_key(builtInTableKey().data()); }
};

const DefaultSettings g_defaultSettings;
const SettingSource* g_installed = nullptr;

}  // namespace

const SettingSource& SettingSource::current() { return g_installed != nullptr ? *g_installed : g_defaultSettings; }

// current() dereferences this pointer, so a source must be replaced or removed before it is
// destroyed.
void SettingSource::install(const SettingSource* source) { g_installed = source; }

SettingSource::TableKey SettingSource::builtInTableKey() {
  TableKey key{};
  for (size_t i = 0; i < key.size(); ++i) {
    // Two digits make one byte, the high one first: "1f" gives 1 * 16 + 15 = 31.
    key[i] = static_cast<unsigned char>(hexDigitValue(kTableKeyHex[2 * i]) * 16 + hexDigitValue(kTableKeyHex[2 * i + 1]));
  }
  return key;
}
