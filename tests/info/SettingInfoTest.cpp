/*
 * Checks that SettingInfo starts from its defaults, takes new values, and is back at the defaults
 * after the singleton clear list has run, with the same table key. The list runs before and after
 * each test, so settings do not carry over.
 */
#include <string>

#include <gtest/gtest.h>

#include "foundation/SingletonClear.h"
#include "info/SettingInfo.h"

namespace {

// Writes the high half of each byte first, so the byte 0x3a becomes "3a".
std::string hexOf(const SettingInfo::TableKey& key) {
  static const char digits[] = "0123456789abcdef";
  std::string text;
  for (unsigned char byte : key) {
    text.push_back(digits[byte >> 4]);
    text.push_back(digits[byte & 15]);
  }
  return text;
}

// Lets a key written with capital hex digits match the output of hexOf.
std::string lower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'F') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

class SettingInfoTest : public ::testing::Test {
 protected:
  void SetUp() override { SingletonClear::singleton_clear_funs.run(); }
  void TearDown() override { SingletonClear::singleton_clear_funs.run(); }
};

TEST_F(SettingInfoTest, StartsFromDefaultsWithTheBuildsTableKey) {
  SettingInfo* settings = SettingInfo::instance(true);
  EXPECT_EQ(settings->getServerTime(), 0.0);
  EXPECT_EQ(settings->getTimeZone(), 0);
  EXPECT_TRUE(settings->getEffectsOpen());
  EXPECT_EQ(hexOf(settings->getTableKey()), lower(IRONVALE_TABLE_KEY));
  const TeaKey words = settings->getTableTeaKey();
  const SettingInfo::TableKey& bytes = settings->getTableKey();
  // The first word takes its bytes lowest first: 1, 2, 3, 4 give 0x04030201.
  EXPECT_EQ(words[0], static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
                          static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24);
}

TEST_F(SettingInfoTest, ClearListBringsBackTheDefaultsButKeepsTheKey) {
  SettingInfo* settings = SettingInfo::instance(true);
  // A copy, so the comparison at the end does not depend on the instance that the clear list
  // drops.
  const SettingInfo::TableKey key = settings->getTableKey();
  settings->setServerTime(1767139200.5);
  settings->setTimeZone(8);
  settings->setEffectsOpen(false);
  EXPECT_EQ(settings->getServerTime(), 1767139200.5);
  EXPECT_EQ(settings->getTimeZone(), 8);
  EXPECT_FALSE(settings->getEffectsOpen());

  SingletonClear::singleton_clear_funs.run();
  // The instance is fetched again because the old pointer must not be used once the list has run.
  SettingInfo* fresh = SettingInfo::instance(true);
  EXPECT_EQ(fresh->getTimeZone(), 0);
  EXPECT_EQ(fresh->getServerTime(), 0.0);
  EXPECT_TRUE(fresh->getEffectsOpen());
  EXPECT_EQ(fresh->getTableKey(), key);
}

}  // namespace
