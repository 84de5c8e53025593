// Update archives unpacked whole or not at all: entries that would leave
// their folder or replace reserved files refuse the archive before anything
// is written; damaged archives and a full disk leave the folder as it was.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "network/ArchiveUnpacker.h"
#include "support/TempDir.h"
#include "support/ZipWriter.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ZipEntry;

const std::vector<std::string> kReserved = {"settings.json", "db", "zipPack"};

// Every file and folder below `root`, as sorted relative paths.
std::vector<std::string> listing(const std::string& root) {
  std::vector<std::string> paths;
  std::error_code error;
  if (!fs::exists(root, error)) return paths;
  for (const auto& item : fs::recursive_directory_iterator(root, error)) {
    paths.push_back(fs::relative(item.path(), root).generic_string());
  }
  std::sort(paths.begin(), paths.end());
  return paths;
}

class ArchiveUnpackerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    destination_ = folder_.path() + "root/dest/";
    fs::create_directories(destination_);
    folder_.write("root/dest/old.csv", "old table");
  }
  std::string archive(const std::vector<ZipEntry>& entries) {
    const std::string path = folder_.file("update.zip");
    EXPECT_TRUE(testsupport::writeZip(path, entries));
    return path;
  }
  ArchiveUnpacker::Result unpack(const std::string& path) {
    return ArchiveUnpacker::unpack(path, destination_, folder_.path() + "root/staging", kReserved);
  }
  // The destination holds only what it held before.
  void expectUntouched() {
    EXPECT_EQ(listing(destination_), std::vector<std::string>{"old.csv"});
    EXPECT_TRUE(folder_.read("root/dest/old.csv") == "old table") << "the old file was changed";
    EXPECT_EQ(listing(folder_.path() + "root"), (std::vector<std::string>{"dest", "dest/old.csv"}));
  }

  testsupport::TempDir folder_;
  std::string destination_;
};

struct RefusedCase {
  const char* name;
  ZipEntry bad;
  const char* reason;
};

void PrintTo(const RefusedCase& row, std::ostream* out) { *out << row.name; }

class ArchiveRefusalTest : public ArchiveUnpackerTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(ArchiveRefusalTest, OneBadEntryRefusesTheWholeArchive) {
  const RefusedCase& row = GetParam();
  // A sound entry before and after the bad one: neither may be written.
  const std::string path = archive({{"good/first.csv", "1"}, row.bad, {"last.csv", "2"}});
  const ArchiveUnpacker::Result result = unpack(path);
  EXPECT_FALSE(result.unpacked);
  EXPECT_NE(result.reason.find(row.reason), std::string::npos) << result.reason;
  expectUntouched();
  EXPECT_FALSE(fs::exists(folder_.path() + "evil"));
}

INSTANTIATE_TEST_SUITE_P(
    Entries, ArchiveRefusalTest,
    ::testing::Values(RefusedCase{"parent", {"../evil", "x"}, "leaves its folder"},
                      RefusedCase{"absolute", {"/abs/evil", "x"}, "is absolute"},
                      RefusedCase{"climbs_inside", {"a/../../evil", "x"}, "leaves its folder"},
                      RefusedCase{"backslash_parent", {"a\\..\\..\\evil", "x"}, "leaves its folder"},
                      RefusedCase{"backslash_absolute", {"\\abs\\evil", "x"}, "is absolute"},
                      RefusedCase{"drive", {"C:/evil", "x"}, "carries a drive"},
                      RefusedCase{"drive_relative", {"c:evil", "x"}, "carries a drive"},
                      RefusedCase{"link", {"a/link", "/etc/passwd", ZipEntry::Kind::Link}, "is a link"},
                      RefusedCase{"settings", {"settings.json", "{}"}, "would replace \"settings.json\""},
                      RefusedCase{"databases", {"./db/chatList", "x"}, "would replace \"db\""},
                      RefusedCase{"downloads", {"zipPack/csv_1.zip", "x"}, "would replace \"zipPack\""}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

TEST_F(ArchiveUnpackerTest, FilesGetTheirFoldersAndOverwriteOldOnes) {
  const std::string path = archive({{"a/b/c.txt", "deep"},
                                    {"old.csv", "new table"},
                                    {"empty/", "", ZipEntry::Kind::Folder},
                                    {"./dot/./x.txt", "dot"},
                                    {"dbx/not-reserved.txt", "ok"},
                                    {"win\\style.txt", "slashes"}});
  const ArchiveUnpacker::Result result = unpack(path);
  ASSERT_TRUE(result.unpacked) << result.reason;
  EXPECT_EQ(folder_.read("root/dest/a/b/c.txt"), "deep");
  EXPECT_EQ(folder_.read("root/dest/old.csv"), "new table");
  EXPECT_TRUE(fs::is_directory(destination_ + "empty"));
  EXPECT_EQ(folder_.read("root/dest/dot/x.txt"), "dot");
  EXPECT_EQ(folder_.read("root/dest/dbx/not-reserved.txt"), "ok");
  EXPECT_EQ(folder_.read("root/dest/win/style.txt"), "slashes");
  EXPECT_FALSE(fs::exists(folder_.path() + "root/staging")) << "the staging folder goes afterwards";
}

TEST_F(ArchiveUnpackerTest, ReservedNamesApplyOnlyWhereTheCallerReservesThem) {
  const std::string path = archive({{"settings.json", "{}"}, {"db/x", "y"}});
  const ArchiveUnpacker::Result result =
      ArchiveUnpacker::unpack(path, destination_, folder_.path() + "root/staging", {});
  ASSERT_TRUE(result.unpacked) << result.reason;
  EXPECT_EQ(folder_.read("root/dest/settings.json"), "{}");
}

TEST_F(ArchiveUnpackerTest, ANulInsideANameRefusesTheArchive) {
  // The writer takes C strings: the NUL is put into both copies of the name afterwards.
  std::string bytes = testsupport::zipBytes({{"evilXname", "x"}});
  for (size_t at = bytes.find("evilXname"); at != std::string::npos; at = bytes.find("evilXname", at)) {
    bytes[at + 4] = '\0';
  }
  folder_.write("update.zip", bytes);
  const ArchiveUnpacker::Result result = unpack(folder_.file("update.zip"));
  EXPECT_FALSE(result.unpacked);
  EXPECT_NE(result.reason.find("holds a NUL"), std::string::npos) << result.reason;
  expectUntouched();
}

TEST_F(ArchiveUnpackerTest, TruncatedOrDamagedArchivesLeaveTheFolderAsItWas) {
  const std::string bytes =
      testsupport::zipBytes({{"old.csv", std::string(5000, 'n')}, {"b.csv", std::string(3000, 'b')}});
  ASSERT_FALSE(bytes.empty());
  std::string crcBroken = bytes;
  // The first entry's data begins after its 30-byte local header and its name.
  crcBroken[30 + 7 + 3] = static_cast<char>(crcBroken[30 + 7 + 3] ^ 0x55);
  const struct {
    const char* name;
    std::string bytes;
  } rows[] = {
      {"cut at half", bytes.substr(0, bytes.size() / 2)},
      {"cut inside the index", bytes.substr(0, bytes.size() - 40)},
      {"empty file", ""},
      {"not an archive", "plain text, no zip at all"},
      {"damaged data", crcBroken},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    folder_.write("update.zip", row.bytes);
    const ArchiveUnpacker::Result result = unpack(folder_.file("update.zip"));
    EXPECT_FALSE(result.unpacked);
    EXPECT_FALSE(result.reason.empty());
    expectUntouched();
  }
}

TEST_F(ArchiveUnpackerTest, AFullDiskLeavesTheFolderAsItWas) {
  const std::string path = archive({{"small.csv", "fits"}, {"big.csv", std::string(200000, 'x')}});
  // A fresh child process whose files may not grow past 64 KiB plays the
  // full disk; it says by its exit code whether the unpack failed on a write
  // and left the folder as it was.
  const auto unpackOnAFullDisk = [&] {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{65536, 65536};
    setrlimit(RLIMIT_FSIZE, &limit);
    const ArchiveUnpacker::Result result = unpack(path);
    const bool failedOnAWrite = !result.unpacked && result.reason.find("cannot write") != std::string::npos;
    const bool untouched = listing(destination_) == std::vector<std::string>{"old.csv"} &&
                           folder_.read("root/dest/old.csv") == "old table" &&
                           !fs::exists(folder_.path() + "root/staging");
    std::error_code error;
    fs::remove_all(folder_.path(), error);
    std::_Exit(failedOnAWrite && untouched ? 0 : 1);
  };
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(unpackOnAFullDisk(), ::testing::ExitedWithCode(0), "");
}

TEST(ArchiveEntryNameTest, RefusalsByName) {
  const struct {
    const char* name;
    bool refused;
  } rows[] = {
      {"csv/CFGUnit.data", false},
      {"a..b/c", false},
      {"..a/b", false},
      {"a/..", true},
      {"..", true},
      {"", true},
      {"/", true},
      {"1:x", false},
      {"zipPackX", false},
      {"zipPack", true},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(!ArchiveUnpacker::refusalOf(row.name, kReserved).empty(), row.refused) << row.name;
  }
}

}  // namespace
