#pragma once
// The public table of a test with one exchange band: 2 gold a diamond (the
// rate in ten-thousandths), enciphered with the table key as the game reads it.
#include <string>

#include "foundation/TeaCipher.h"
#include "info/SettingInfo.h"
#include "support/TempDir.h"

namespace screentest {

// Writes "csv/CFGPublic.data" into the folder, which must come first among the search paths.
inline void writeTwoGoldADiamondTable(const testsupport::TempDir& tables) {
  const std::string plain =
      "c0,c1,c2\nint,int,int\nmeaning,meaning,meaning\n0,1,2\n"
      "ExchangeToGCoin,\"{\"\"3\"\":[{\"\"Min\"\":0,\"\"Max\"\":-1,\"\"ExchangeRate\"\":20000}]}\",\n";
  const TeaKey key = SettingInfo::instance(true)->getTableTeaKey();
  tables.write("csv/CFGPublic.data", Util_string_encrypt(plain.data(), static_cast<int>(plain.size()), key.data()));
}

}  // namespace screentest
