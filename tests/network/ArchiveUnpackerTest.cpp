// Update archives unpacked whole or not at all: entries that would leave
// their folder or replace reserved files, or archives that unpack to too
// much, refuse the archive before anything is written; damaged archives, a
// full disk, entries the destination cannot take, a failed move and a kill at
// any step of the moves leave the folder old or new, never half of each.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "network/ArchiveUnpacker.h"
#include "support/TempDir.h"
#include "support/SingleThread.h"
#include "support/ZipWriter.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ZipEntry;

// Handed to unpack() by the fixture. A name is compared as a whole path part, so "db" covers
// "db/chatList" but not "dbx/not-reserved.txt".
const std::vector<std::string> kReserved = {"settings.json", "db", "zipPack"};

// Every file and folder below `root`, as sorted relative paths.
std::vector<std::string> listing(const std::string& root) {
  std::vector<std::string> paths;
  std::error_code error;
  // A missing root gives an empty list instead of an exception.
  if (!fs::exists(root, error)) return paths;
  // The iterator lists a link to a folder but does not enter it, so the case with a link to /tmp
  // does not walk through /tmp.
  for (const auto& item : fs::recursive_directory_iterator(root, error)) {
    paths.push_back(fs::relative(item.path(), root).generic_string());
  }
  // Directory order is unspecified; sorting lets the tests compare with a fixed list.
  std::sort(paths.begin(), paths.end());
  return paths;
}

// Keeps the destination and the work folder side by side below "root", and the archive outside it.
// A listing of "root" therefore shows whatever an unpack left behind, without the archive itself
// getting in the way.
class ArchiveUnpackerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The slash at the end is needed: isOld() and isNew() append file names directly to this
    // string.
    destination_ = folder_.path() + "root/dest/";
    fs::create_directories(destination_);
    folder_.write("root/dest/old.csv", "old table");
  }
  std::string archive(const std::vector<ZipEntry>& entries) {
    const std::string path = folder_.file("update.zip");
    // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and do not
    // compile in a function that returns a string.
    EXPECT_TRUE(testsupport::writeZip(path, entries));
    return path;
  }
  ArchiveUnpacker::Result unpack(const std::string& path) {
    return ArchiveUnpacker::unpack(path, destination_, work(), kReserved);
  }
  // Beside the destination, not in it, so a leftover work folder shows up in the listing of
  // "root".
  std::string work() const { return folder_.path() + "root/work"; }
  // The destination holds only what it held before.
  void expectUntouched() {
    EXPECT_EQ(listing(destination_), std::vector<std::string>{"old.csv"});
    EXPECT_TRUE(folder_.read("root/dest/old.csv") == "old table") << "the old file was changed";
    // Covers the work folder and files that escaped by one level, such as root/evil from
    // "../evil".
    EXPECT_EQ(listing(folder_.path() + "root"), (std::vector<std::string>{"dest", "dest/old.csv"}));
  }

  testsupport::TempDir folder_;
  std::string destination_;
};

struct RefusedCase {
  // Becomes part of the test's name, so it may hold letters, digits and underscores and must be
  // unique within the table.
  const char* name;
  ZipEntry bad;
  // Searched for as a part of the result's reason, so the words around it may change.
  const char* reason;
};

// gtest finds this by the type's namespace. Without it a failing case would be printed as raw
// bytes.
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
  // One level above "root", where the listing in expectUntouched() does not look.
  EXPECT_FALSE(fs::exists(folder_.path() + "evil"));
}

// The names are judged after backslashes count as slashes and "." parts are dropped, so
// "./db/chatList" falls under "db". In "a/../../evil" the depth goes 1, 0, -1, and the step below
// zero is what refuses it, although the name begins harmlessly.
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
  // The archive has no entries for the folders a, a/b, dot, dbx and win; they must come from the
  // file names. "./dot/./x.txt" ends up as dot/x.txt and "win\\style.txt" as win/style.txt.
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
  EXPECT_FALSE(fs::exists(work())) << "the work folder goes afterwards";
}

TEST_F(ArchiveUnpackerTest, ReservedNamesApplyOnlyWhereTheCallerReservesThem) {
  // The same kinds of names that the refusal cases reject; here the caller passes an empty list.
  const std::string path = archive({{"settings.json", "{}"}, {"db/x", "y"}});
  const ArchiveUnpacker::Result result =
      ArchiveUnpacker::unpack(path, destination_, work(), {});
  ASSERT_TRUE(result.unpacked) << result.reason;
  EXPECT_EQ(folder_.read("root/dest/settings.json"), "{}");
}

TEST_F(ArchiveUnpackerTest, ANulInsideANameRefusesTheArchive) {
  // The writer takes C strings: the NUL is put into both copies of the name afterwards.
  std::string bytes = testsupport::zipBytes({{"evilXname", "x"}});
  // A zip holds each name twice, in front of the data and in the index at the end. Once the X is
  // replaced the text at this position no longer matches, so searching on from the same place
  // finds the second copy.
  for (size_t at = bytes.find("evilXname"); at != std::string::npos; at = bytes.find("evilXname", at)) {
    // X is the fifth character of "evilXname". One byte replaces another, so the sizes and offsets
    // in the archive stay right, and the checksum covers the data and not the name.
    bytes[at + 4] = '\0';
  }
  folder_.write("update.zip", bytes);
  // Read as a C string the name would end at "evil" and look harmless, so the refusal has to come
  // from the full length of the name.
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
  // A zip's end record takes 22 bytes, so cutting off 40 removes it and also a part of the last
  // index entry. The damaged row keeps a whole index, and its fault shows up only when the data is
  // unpacked.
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

// The "threadsafe" style starts the test program anew and runs this test again up to EXPECT_EXIT.
// The child therefore has its own temporary folder and its own archive, written before the limit
// is set.
TEST_F(ArchiveUnpackerTest, AFullDiskLeavesTheFolderAsItWas) {
  const std::string path = archive({{"small.csv", "fits"}, {"big.csv", std::string(200000, 'x')}});
  // A fresh child process whose files may not grow past 64 KiB plays the
  // full disk; it says by its exit code whether the unpack failed on a write
  // and left the folder as it was.
  const auto unpackOnAFullDisk = [&] {
    // Going past the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets the
    // write fail with an error, as on a full disk.
    std::signal(SIGXFSZ, SIG_IGN);
    // small.csv fits and the 200000 bytes of big.csv do not, so the failure comes after one entry
    // could be written.
    const rlimit limit{65536, 65536};
    setrlimit(RLIMIT_FSIZE, &limit);
    const ArchiveUnpacker::Result result = unpack(path);
    // The parent sees just the exit code, so the findings are gathered in plain bools and not with
    // EXPECT.
    const bool failedOnAWrite = !result.unpacked && result.reason.find("cannot write") != std::string::npos;
    const bool untouched = listing(destination_) == std::vector<std::string>{"old.csv"} &&
                           folder_.read("root/dest/old.csv") == "old table" &&
                           !fs::exists(work());
    std::error_code error;
    // _Exit runs no destructors, so the child's temporary folder has to be removed by hand.
    fs::remove_all(folder_.path(), error);
    std::_Exit(failedOnAWrite && untouched ? 0 : 1);
  };
  // Must be set before EXPECT_EXIT reads it; gtest puts its flags back after the test.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(unpackOnAFullDisk(), ::testing::ExitedWithCode(0), "");
}

// What the destination holds decides too: a refused archive leaves every
// file as it was, also the ones of entries before the one that cannot go.
struct ConflictCase {
  const char* name;
  // Runs after a.txt has been written and before the listing is taken, so what it makes counts as
  // the old state.
  std::function<void(const std::string& destination)> arrange;
  std::vector<ZipEntry> entries;
  const char* reason;
};

void PrintTo(const ConflictCase& row, std::ostream* out) { *out << row.name; }

class ArchiveConflictTest : public ArchiveUnpackerTest, public ::testing::WithParamInterface<ConflictCase> {};

TEST_P(ArchiveConflictTest, AnEntryTheDestinationCannotTakeLeavesEveryFileAsItWas) {
  const ConflictCase& row = GetParam();
  // In the table below a.txt is the first entry of each archive and could be replaced without
  // trouble. If it still reads "old a", the conflict of the later entry was found before a file
  // was moved, or the move was undone.
  folder_.write("root/dest/a.txt", "old a");
  row.arrange(destination_);
  // The cases arrange different things, so the old state is recorded instead of written out.
  const std::vector<std::string> before = listing(destination_);
  const ArchiveUnpacker::Result result = unpack(archive(row.entries));
  EXPECT_FALSE(result.unpacked);
  EXPECT_NE(result.reason.find(row.reason), std::string::npos) << result.reason;
  EXPECT_EQ(listing(destination_), before);
  EXPECT_EQ(folder_.read("root/dest/a.txt"), "old a");
  EXPECT_FALSE(fs::exists(work()));
}

// The conflicts go both ways: a file where a folder stands, and a folder where a file stands,
// needed by "c/d" or named by "c/" itself. In the last case "l/x" would follow the link and land
// in /tmp, outside the destination.
INSTANTIATE_TEST_SUITE_P(
    Destinations, ArchiveConflictTest,
    ::testing::Values(
        ConflictCase{"file_over_a_folder",
                     [](const std::string& to) {
                       // The folder holds a file, so the listing would also show it if b were
                       // emptied.
                       fs::create_directories(fs::path(to) / "b");
                       std::ofstream(fs::path(to) / "b" / "keep") << "k";
                     },
                     {{"a.txt", "new a"}, {"b", "a file"}},
                     "would replace the folder b"},
        ConflictCase{"folder_over_a_file",
                     [](const std::string& to) { std::ofstream(fs::path(to) / "c") << "a file"; },
                     {{"a.txt", "new a"}, {"c/d", "inside"}},
                     "needs a folder where the destination holds the file c"},
        ConflictCase{"folder_entry_over_a_file",
                     [](const std::string& to) { std::ofstream(fs::path(to) / "c") << "a file"; },
                     {{"a.txt", "new a"}, {"c/", "", ZipEntry::Kind::Folder}},
                     "needs a folder where the destination holds the file c"},
        ConflictCase{"through_a_link",
                     [](const std::string& to) { fs::create_directory_symlink("/tmp", fs::path(to) / "l"); },
                     {{"a.txt", "new a"}, {"l/x", "outside"}},
                     "would be written through the link l"}),
    [](const ::testing::TestParamInfo<ConflictCase>& info) { return std::string(info.param.name); });

// The archive of the move tests: one old file replaced, two new ones, one in a new folder.
const std::vector<ZipEntry> kUpdate = {{"old.csv", "new table"}, {"sub/new.csv", "n"}, {"extra.csv", "e"}};

// Checks names and contents. The names alone would not tell old.csv from its replacement, and the
// contents alone would miss a leftover extra.csv.
bool isOld(const std::string& destination) {
  std::ifstream in(destination + "old.csv");
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return listing(destination) == std::vector<std::string>{"old.csv"} && text == "old table";
}

bool isNew(const std::string& destination) {
  const auto read = [&](const char* name) {
    std::ifstream in(destination + name);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  // The full list, with the folder "sub" itself; a missing or an additional file makes the state
  // neither old nor new.
  return listing(destination) == std::vector<std::string>{"extra.csv", "old.csv", "sub", "sub/new.csv"} &&
         read("old.csv") == "new table" && read("sub/new.csv") == "n" && read("extra.csv") == "e";
}

// Makes step 0 fail, then step 1 and so on, beginning from the old state in each round, until a
// round gets through without reaching the failing number.
TEST_F(ArchiveUnpackerTest, AFailedStepOfTheMovesPutsEveryOldFileBack) {
  const std::string path = archive(kUpdate);
  int steps = 0;
  for (int failing = 0;; ++failing) {
    SCOPED_TRACE("failing step " + std::to_string(failing));
    ArchiveUnpacker::setMoveHook([&, failing](int step) {
      // The hook gets the number of the step and answers whether it may go on. After a full run
      // `steps` is the number of steps: with 9 of them the last is 8, and the round with failing =
      // 9 ends the loop.
      steps = step + 1;
      return step != failing;
    });
    const ArchiveUnpacker::Result result = unpack(path);
    // Taken out at once, so that the recover() below does not run into the failing step.
    ArchiveUnpacker::setMoveHook(nullptr);
    if (failing >= steps) {
      // Past the last step: nothing failed.
      ASSERT_TRUE(result.unpacked) << result.reason;
      EXPECT_TRUE(isNew(destination_));
      break;
    }
    if (result.unpacked) {
      // Once the moves are marked done only the clean-up is left: the files
      // are in place, and a work folder left over goes at the next start.
      EXPECT_TRUE(isNew(destination_));
      // recover() clears away the work folder, but the destination is new by now and must be made
      // old again for the next round.
      ArchiveUnpacker::recover(work());
      fs::remove_all(destination_);
      fs::create_directories(destination_);
      folder_.write("root/dest/old.csv", "old table");
    } else {
      EXPECT_FALSE(result.reason.empty());
      // No recover() here: a failed unpack has to put the files back and remove its work folder on
      // its own.
      EXPECT_TRUE(isOld(destination_)) << result.reason;
    }
    EXPECT_FALSE(fs::exists(work()));
  }
  // The journal, the folder "sub", one move aside, three in, the marking, the clean-up, the end.
  EXPECT_EQ(steps, 9);
}

TEST_F(ArchiveUnpackerTest, AKillAtAnyStepOfTheMovesLeavesTheOldOrTheNewStateAfterTheNextStart) {
  const std::string path = archive(kUpdate);
  bool sawOld = false;
  bool sawNew = false;
  // Like the test above, but the process ends at the step, so nothing can be undone in it.
  // Whatever recover() needs must be on the disk already.
  for (int killed = 0;; ++killed) {
    SCOPED_TRACE("killed at step " + std::to_string(killed));
    // A child process unpacks and is killed by the hook at this step. This
    // process runs no other thread whose locks the child could inherit.
    ASSERT_TRUE(testsupport::onlyThisThreadRuns());
    // The child shares the temporary folder with this process, so what it leaves there is what
    // recover() finds below.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ArchiveUnpacker::setMoveHook([killed](int step) {
        // SIGKILL cannot be caught, so no handler or destructor tidies up.
        if (step == killed) std::raise(SIGKILL);
        return true;
      });
      // _Exit keeps the child from running the rest of the tests or deleting the folder that the
      // parent still needs.
      std::_Exit(unpack(path).unpacked ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The child exits by itself once `killed` lies past the last step, and that round ends the
    // loop.
    const bool finished = WIFEXITED(status);
    if (finished) {
      ASSERT_EQ(WEXITSTATUS(status), 0);
    } else {
      ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    }
    // The next start.
    ArchiveUnpacker::recover(work());
    EXPECT_FALSE(fs::exists(work()));
    // Both are asked for, because a mixture answers false to both.
    const bool old = isOld(destination_);
    const bool updated = isNew(destination_);
    ASSERT_TRUE(old || updated) << "half of each";
    // sawNew still speaks of the earlier rounds here. Up to the marking a kill leads back to the
    // old files and from there on to the new ones, so the results change sides once.
    EXPECT_FALSE(old && sawNew) << "once a kill leaves the new state, every later one does";
    sawOld = sawOld || old;
    sawNew = sawNew || updated;
    if (finished) break;
    // An old result is already the starting state of the next round.
    if (updated) {
      fs::remove_all(destination_);
      fs::create_directories(destination_);
      folder_.write("root/dest/old.csv", "old table");
    }
  }
  // Seeing both results shows that the kills fell on both sides of the marking.
  EXPECT_TRUE(sawOld);
  EXPECT_TRUE(sawNew);
}

TEST_F(ArchiveUnpackerTest, ArchivesThatUnpackToTooMuchAreRefusedBeforeAnythingIsWritten) {
  // A destination that does not exist yet. It lies below "root", so its creation would also show
  // in expectUntouched().
  const std::string missing = folder_.path() + "root/not-yet/";
  const struct {
    const char* name;
    // What the entry really holds; `declared` is the size its headers state. The last two rows
    // make them differ in either direction.
    uint64_t zeros;
    uint64_t declared;
    uint64_t freeBytes;  // 0: the disk's
    const char* reason;
  } rows[] = {
      // A 1 MiB download of 1 GiB of zeros.
      {"past_the_build_cap", 1ull << 30, 1ull << 30, 0, "it unpacks to 1073741824 bytes, more than the 536870912"},
      {"past_the_free_space", 1000, 5000, 4000, "it unpacks to 5000 bytes, more than the 4000 free"},
      {"inflates_past_its_declared_size", 1 << 20, 1000, 0, "inflates past the 1000 bytes it declares"},
      {"holds_less_than_it_declares", 1000, 5000, 0, "holds 1000 of the 5000 bytes it declares"},
  };
  // The first row needs a cap below 1 GiB to be refused for its size.
  EXPECT_LT(ArchiveUnpacker::buildMaxUnpackedBytes(), 1ull << 30);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string path = folder_.file("zeros.zip");
    ASSERT_TRUE(testsupport::writeZeroFilledZip(path, "big.data", row.zeros, row.declared));
    // Made anew for each row; just the free space is set, and the other limits keep their
    // defaults.
    ArchiveUnpacker::Limits limits;
    limits.freeBytes = row.freeBytes;
    // The free space has to be judged for a missing destination too, without making the folder
    // first.
    for (const std::string& destination : {destination_, missing}) {
      const ArchiveUnpacker::Result result = ArchiveUnpacker::unpack(path, destination, work(), kReserved, limits);
      EXPECT_FALSE(result.unpacked);
      EXPECT_NE(result.reason.find(row.reason), std::string::npos) << result.reason;
      expectUntouched();
      EXPECT_FALSE(fs::exists(missing)) << "not even the destination is made";
    }
    fs::remove(path);
  }
}

TEST(ArchiveEntryNameTest, RefusalsByName) {
  // Two dots refuse a name as a whole path part and not inside one: "a..b/c" and "..a/b" pass,
  // "a/.." does not. A drive is a letter before the colon, so "1:x" passes.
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
    // An empty answer means that the name is accepted.
    EXPECT_EQ(!ArchiveUnpacker::refusalOf(row.name, kReserved).empty(), row.refused) << row.name;
  }
  // "*" stands for any one leading part.
  const std::vector<std::string> anyServer = {"*/db"};
  // "*" takes key_3 and the second part equals db. The answer names the parts that matched, not
  // the pattern.
  EXPECT_EQ(ArchiveUnpacker::refusalOf("key_3/db/redPointList/7.db", anyServer), "would replace \"key_3/db\"");
  EXPECT_EQ(ArchiveUnpacker::refusalOf("./key_3//db", anyServer), "would replace \"key_3/db\"");
  // Here "*" takes db itself, and x is not db. In the last line db is the third part, where the
  // pattern no longer reaches.
  EXPECT_EQ(ArchiveUnpacker::refusalOf("db/x", anyServer), "");
  EXPECT_EQ(ArchiveUnpacker::refusalOf("key_3/Resources/db", anyServer), "");
}

}  // namespace
