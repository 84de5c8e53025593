/*
 * Checks that settings survive on disk and that a failed or interrupted write cannot damage the
 * ones already there. A store reads its file when it is opened, keeps changes in memory as
 * pending, and on flush writes a .tmp file beside the target, which then replaces it. To see what
 * really reached the disk, the tests open a second store on the same path. The last test does the
 * same with the shared instance, whose place depends on the writable path.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/platform/FileUtils.h"
#include "engine/platform/SettingsStore.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using engine::SettingsStore;

// A store whose last step of the flush fails, as when the process dies or the
// disk gives out between writing the new file and renaming it into place.
class StoreThatCannotRename : public SettingsStore {
 public:
  using SettingsStore::SettingsStore;
  std::string temporaryContent;

 protected:
  // Called by flush once the temporary file is written. It copies the content while the file still
  // exists, since flush deletes it after the failure, and then reports false. A missing file
  // leaves temporaryContent empty, so the test would notice that nothing was written.
  bool replaceFile(const std::string& temporaryPath, const std::string& /*filePath*/) override {
    std::FILE* file = std::fopen(temporaryPath.c_str(), "rb");
    if (!file) return false;
    char buffer[256];
    size_t count;
    while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0) temporaryContent.append(buffer, count);
    std::fclose(file);
    return false;
  }
};

class Settings : public ::testing::Test {
 protected:
  // The folder belongs to the fixture, and each test gets a new fixture, so no test sees the
  // settings of another.
  std::string path() const { return dir.file("settings.json"); }
  testsupport::TempDir dir;
};

TEST_F(Settings, ValuesOfEveryKindSurviveANewInstanceOnTheSameFile) {
  {
    SettingsStore store(path());
    // The quote and the newline need escaping in JSON, and the last three bytes are one UTF-8
    // character, so damage from escaping or encoding would show.
    store.setStringForKey("account", "player \"one\"\n\xe4\xb8\xad");
    store.setStringForKey("empty", "");
    store.setIntegerForKey("version_s1_7", INT_MAX);
    store.setIntegerForKey("negative", INT_MIN);
    store.setBoolForKey("music", true);
    store.setBoolForKey("sound", false);
    store.setFloatForKey("volume", 0.1f);
    store.setDoubleForKey("ratio", 1.0 / 3.0);
    // The smallest normal double, about 2.2e-308, is lost if numbers are written with a fixed
    // count of decimals.
    store.setDoubleForKey("tiny", DBL_MIN);
    ASSERT_TRUE(store.flush());
    EXPECT_FALSE(store.hasPendingChanges());
  }
  SettingsStore reopened(path());
  EXPECT_EQ(reopened.getStringForKey("account"), "player \"one\"\n\xe4\xb8\xad");
  EXPECT_TRUE(reopened.hasKey("empty"));
  EXPECT_EQ(reopened.getStringForKey("empty", "default"), "");
  EXPECT_EQ(reopened.getIntegerForKey("version_s1_7"), INT_MAX);
  EXPECT_EQ(reopened.getIntegerForKey("negative"), INT_MIN);
  EXPECT_TRUE(reopened.getBoolForKey("music"));
  // The default is the opposite of the stored value, so a lost key would fail the check.
  EXPECT_FALSE(reopened.getBoolForKey("sound", true));
  EXPECT_EQ(reopened.getFloatForKey("volume"), 0.1f) << "floats come back bit for bit";
  EXPECT_EQ(reopened.getDoubleForKey("ratio"), 1.0 / 3.0);
  EXPECT_EQ(reopened.getDoubleForKey("tiny"), DBL_MIN);
}

TEST_F(Settings, MissingOrMistypedValuesGiveTheDefault) {
  SettingsStore store(path());
  store.setStringForKey("text", "abc");
  // Above INT_MAX, so it gives the default as an integer instead of a wrapped number. It is left
  // out of the second loop because it is a valid float and double.
  store.setStringForKey("big", "99999999999");
  // Starts like a number, but the whole text has to parse: the result is the default, not 12.
  store.setStringForKey("partly", "12abc");
  for (const char* key : {"absent", "text", "big", "partly"}) {
    EXPECT_EQ(store.getIntegerForKey(key, -7), -7) << key;
    EXPECT_TRUE(store.getBoolForKey(key, true)) << key;
  }
  for (const char* key : {"absent", "text", "partly"}) {
    EXPECT_EQ(store.getFloatForKey(key, 2.5f), 2.5f) << key;
    EXPECT_EQ(store.getDoubleForKey(key, 4.5), 4.5) << key;
  }
  EXPECT_EQ(store.getStringForKey("absent", "fallback"), "fallback");
  store.deleteValueForKey("text");
  EXPECT_FALSE(store.hasKey("text"));
}

TEST_F(Settings, FailureBetweenWritingAndRenamingLeavesThePreviousFileWhole) {
  {
    SettingsStore first(path());
    first.setIntegerForKey("level", 3);
    first.setStringForKey("name", "old");
    ASSERT_TRUE(first.flush());
  }
  const std::string before = dir.read("settings.json");
  ASSERT_FALSE(before.empty());
  {
    testsupport::LogCapture log;
    // Opens the good file normally; just the last step of its flush fails.
    StoreThatCannotRename store(path());
    EXPECT_EQ(store.getIntegerForKey("level"), 3);
    store.setIntegerForKey("level", 4);
    store.setStringForKey("name", "new");
    EXPECT_FALSE(store.flush());
    EXPECT_NE(store.temporaryContent.find("new"), std::string::npos) << "the new file was written in full first";
    EXPECT_TRUE(store.hasPendingChanges()) << "the values stay pending for the next flush";
    EXPECT_EQ(dir.read("settings.json"), before);
    EXPECT_FALSE(std::filesystem::exists(path() + ".tmp")) << "the half-done file is cleaned away";
    EXPECT_TRUE(log.contains("previous settings stay"));
    EXPECT_FALSE(log.contains("new")) << "values are never logged";

    // The next run of the process (the failed one never got further).
    SettingsStore afterRestart(path());
    // The failed store is still open with level 4 pending, so reading 3 here shows that the new
    // store takes its values from the file.
    EXPECT_EQ(afterRestart.getIntegerForKey("level"), 3);
    EXPECT_EQ(afterRestart.getStringForKey("name"), "old");
  }
}

TEST_F(Settings, AStaleTemporaryFileFromACrashIsIgnoredAndReplaced) {
  {
    SettingsStore store(path());
    store.setIntegerForKey("level", 3);
    ASSERT_TRUE(store.flush());
  }
  // Uses the name a flush gives its temporary file. Opening must not read it, so level stays 3 and
  // not 9, and the next flush must be able to write over it.
  dir.write("settings.json.tmp", "{\"level\":\"9");  // the write was cut off
  SettingsStore store(path());
  EXPECT_EQ(store.getIntegerForKey("level"), 3);
  store.setIntegerForKey("level", 5);
  ASSERT_TRUE(store.flush());
  EXPECT_EQ(SettingsStore(path()).getIntegerForKey("level"), 5);
}

TEST_F(Settings, ACorruptFileStartsEmptyWithALogLine) {
  // The level entry is complete and the text breaks off after it. Nothing is salvaged from a file
  // that does not parse, so level is missing too.
  dir.write("settings.json", "{\"level\": \"3\", \"cut");
  testsupport::LogCapture log;
  SettingsStore store(path());
  EXPECT_FALSE(store.hasKey("level"));
  EXPECT_TRUE(log.contains("not a settings file"));
  store.setIntegerForKey("level", 1);
  ASSERT_TRUE(store.flush());
  EXPECT_EQ(SettingsStore(path()).getIntegerForKey("level"), 1);
}

TEST_F(Settings, FlushWritesOnlyWhenSomethingChanged) {
  SettingsStore store(path());
  // With nothing pending, flush succeeds without touching the disk.
  EXPECT_TRUE(store.flush());
  EXPECT_FALSE(std::filesystem::exists(path())) << "nothing to write yet";
  store.setIntegerForKey("a", 1);
  // Has to come before the second set: it clears the pending mark, so the check below tells
  // whether an equal value sets it again.
  ASSERT_TRUE(store.flush());
  store.setIntegerForKey("a", 1);
  EXPECT_FALSE(store.hasPendingChanges()) << "setting the same value changes nothing";
}

TEST_F(Settings, FlushMakesAMissingFolderOnTheFirstRun) {
  const std::string nested = dir.file("not/made/yet/settings.json");
  {
    SettingsStore store(nested);
    store.setIntegerForKey("a", 1);
    ASSERT_TRUE(store.flush());
  }
  EXPECT_EQ(SettingsStore(nested).getIntegerForKey("a"), 1);
}

TEST_F(Settings, SharedStoreLivesInTheWritableFolderAndReadsBackAfterARestart) {
  engine::FileUtils& files = engine::FileUtils::getInstance();
  const std::string savedWritable = files.getWritablePath();
  // Drops a shared store that may exist already, so the next getInstance builds one while the
  // writable path points at the test folder.
  SettingsStore::destroyInstance();
  files.setWritablePath(dir.path());
  SettingsStore::getInstance().setStringForKey("measure_point", "1234");
  SettingsStore::destroyInstance();  // flushes, as at the end of the process
  EXPECT_TRUE(std::filesystem::exists(path()));
  EXPECT_EQ(SettingsStore::getInstance().getStringForKey("measure_point"), "1234");
  // Dropped before the old path is restored, so later users of the shared store do not get the one
  // tied to the test folder.
  SettingsStore::destroyInstance();
  files.setWritablePath(savedWritable);
}

}  // namespace
