#pragma once
// A temporary resource folder as the only search path, with helpers that write
// configuration tables into it (enciphered with the build's table key, or
// plain) and return every table to its unloaded state around each test.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/FileUtils.h"
#include "foundation/CFGBattleOther.h"
#include "foundation/TeaCipher.h"
#include "info/SettingInfo.h"
#include "network/UpdateResManager.h"
#include "support/TempDir.h"

namespace tabletest {

// The four header rows every table starts with, for a table of `columns`
// columns: names, types, meanings and column numbers.
inline std::string header(int columns) {
  std::string names, types, meanings, numbers;
  for (int i = 0; i < columns; ++i) {
    const std::string separator = i == 0 ? "" : ",";
    names += separator + "c" + std::to_string(i);
    types += separator + "int";
    meanings += separator + "meaning";
    numbers += separator + std::to_string(i);
  }
  return names + "\n" + types + "\n" + meanings + "\n" + numbers + "\n";
}

// `count` cells of "0", each preceded by a comma.
inline std::string zeros(int count) {
  std::string cells;
  for (int i = 0; i < count; ++i) cells += ",0";
  return cells;
}

inline std::string encipher(const std::string& plain) {
  const TeaKey key = SettingInfo::instance(true)->getTableTeaKey();
  return Util_string_encrypt(plain.data(), static_cast<int>(plain.size()), key.data());
}

// Empties every table: the table clear list, and the one table that stays
// loaded across it.
inline void resetTables() {
  UpdateResManager::instance(false)->toDoClearCallFun();
  CFGBattleOther::loaded = false;
  CFGBattleOther::single = CFGBattleOther();
}

class TableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    savedSearchPaths_ = files.getSearchPaths();
    files.setSearchPaths({resources_.path()});
    resetTables();
  }

  void TearDown() override {
    resetTables();
    engine::FileUtils::getInstance().setSearchPaths(savedSearchPaths_);
  }

  // Writes "csv/<name>.data" (enciphered) or "csv/<name>.csv" (plain) into
  // `folder`, by default the search path of the test.
  void writeTable(const std::string& name, const std::string& text, bool enciphered,
                  const testsupport::TempDir* folder = nullptr) const {
    const testsupport::TempDir& target = folder != nullptr ? *folder : resources_;
    if (enciphered) {
      target.write("csv/" + name + ".data", encipher(text));
    } else {
      target.write("csv/" + name + ".csv", text);
    }
  }

  void removeTable(const std::string& name, bool enciphered) const {
    engine::FileUtils::getInstance().removeFile(resources_.file("csv/" + name + (enciphered ? ".data" : ".csv")));
  }

  testsupport::TempDir resources_;

 private:
  std::vector<std::string> savedSearchPaths_;
};

}  // namespace tabletest
