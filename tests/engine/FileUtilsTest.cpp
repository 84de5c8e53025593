/*
 * Runs the process-wide file access object against a real temporary folder: lookup through ordered
 * search paths and its cache, whole-file reads, and creating, listing and removing below the
 * writable folder. The fixture moves the writable path into the temporary folder, so relative
 * names in the folder operations land there. Trees are mostly built with the TempDir helper, and
 * removals are mostly checked through std::filesystem, so those checks do not lean on the code
 * under test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using engine::FileEntry;
using engine::FileUtils;

// The file system is process-wide: every test leaves the search paths, the
// cache and the writable folder as it found them.
class Files : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both values have to be saved before the writable path is changed, since TearDown puts them
    // back for tests that run later in the same process.
    savedSearchPaths = files().getSearchPaths();
    savedWritablePath = files().getWritablePath();
    files().setWritablePath(dir.file("writable"));
    fs::create_directories(dir.file("writable"));
  }
  void TearDown() override {
    files().setSearchPaths(savedSearchPaths);
    files().setWritablePath(savedWritablePath);
  }
  static FileUtils& files() { return FileUtils::getInstance(); }
  // Looks at the entry itself and does not follow a link, so a link left behind counts as existing
  // even when its target is gone.
  bool exists(const std::string& relative) const { return fs::exists(fs::symlink_status(dir.file(relative))); }

  testsupport::TempDir dir;
  std::vector<std::string> savedSearchPaths;
  std::string savedWritablePath;
};

TEST_F(Files, SearchPathsAreTriedInOrder) {
  dir.write("patch/ui/title.json", "patched");
  dir.write("base/ui/title.json", "shipped");
  dir.write("base/ui/only-base.json", "base");
  files().setSearchPaths({dir.file("patch"), dir.file("base")});

  EXPECT_EQ(files().getStringFromFile("ui/title.json"), "patched");
  EXPECT_EQ(files().getStringFromFile("ui/only-base.json"), "base");
  EXPECT_EQ(files().fullPathForFilename("ui/only-base.json"), dir.file("base/ui/only-base.json"));
  // A name found in none of the search paths gives an empty string, not a guessed path.
  EXPECT_EQ(files().fullPathForFilename("ui/missing.json"), "");
  EXPECT_EQ(files().fullPathForFilename(""), "");

  // The title was resolved to the patch folder above, so an answer cached from that lookup must
  // not survive this change. The base folder is already in the list and still has to move ahead.
  files().addSearchPath(dir.file("base"), true);
  EXPECT_EQ(files().getStringFromFile("ui/title.json"), "shipped") << "a path added in front wins";
  ASSERT_FALSE(files().getSearchPaths().empty());
  // The folder was given without a trailing slash; the stored path has one.
  EXPECT_EQ(files().getSearchPaths().front().back(), '/');
}

TEST_F(Files, ResolvedPathsAreCachedUntilPurged) {
  dir.write("patch/a.txt", "new");
  dir.write("base/a.txt", "old");
  files().setSearchPaths({dir.file("patch"), dir.file("base")});
  ASSERT_EQ(files().fullPathForFilename("a.txt"), dir.file("patch/a.txt"));

  // Deleted behind the back of FileUtils, so the cached path now names a file that is gone. Only
  // the purge makes the next lookup search again and fall through to the base folder.
  fs::remove(dir.file("patch/a.txt"));
  EXPECT_EQ(files().fullPathForFilename("a.txt"), dir.file("patch/a.txt")) << "the cached answer stands";
  files().purgeCachedEntries();
  EXPECT_EQ(files().fullPathForFilename("a.txt"), dir.file("base/a.txt"));
  EXPECT_EQ(files().getStringFromFile("a.txt"), "old");
}

TEST_F(Files, AbsoluteNamesAndWholeFileReads) {
  // The length is passed because the literal contains a zero byte; without it the string would end
  // after four bytes. The zero and the line break bytes would expose a read that stops early or
  // translates text.
  const std::string bytes("\x89PNG\0\r\n\xff", 8);
  dir.write("blob.bin", bytes);
  EXPECT_EQ(files().fullPathForFilename(dir.file("blob.bin")), dir.file("blob.bin"));
  EXPECT_EQ(files().fullPathForFilename(dir.file("nothing.bin")), "");

  // Filled beforehand so that a read that appends instead of replacing would show.
  std::string read = "stale";
  ASSERT_TRUE(files().getContents(dir.file("blob.bin"), &read));
  EXPECT_EQ(read, bytes) << "reads are binary and whole";
  EXPECT_EQ(files().getDataFromFile(dir.file("blob.bin")), std::vector<uint8_t>(bytes.begin(), bytes.end()));

  EXPECT_FALSE(files().getContents(dir.file("nothing.bin"), &read));
  EXPECT_TRUE(read.empty()) << "a failed read leaves nothing behind";
  EXPECT_TRUE(files().isFileExist(dir.file("blob.bin")));
  EXPECT_FALSE(files().isFileExist(dir.path())) << "a folder is not a file";
}

TEST_F(Files, FolderOperationsWorkUnderTheWritableFolder) {
  files().setWritablePath(dir.file("writable"));  // no trailing slash given
  EXPECT_EQ(files().getWritablePath(), dir.file("writable/"));

  // Creates the missing parents as well. Writing a file does not, which is why the write into
  // no-such-folder below fails.
  ASSERT_TRUE(files().createDirectory("save/slot1/maps"));
  EXPECT_TRUE(files().isDirectoryExist("save/slot1/maps"));
  EXPECT_TRUE(files().isDirectoryExist(dir.file("writable/save/slot1")));
  EXPECT_TRUE(files().createDirectory("save/slot1")) << "an existing folder is fine";

  ASSERT_TRUE(files().writeStringToFile("12345", "save/slot1/a.dat"));
  ASSERT_TRUE(files().writeStringToFile("", "save/slot1/empty.dat"));
  EXPECT_FALSE(files().writeStringToFile("x", "save/no-such-folder/a.dat"));

  const std::vector<FileEntry> listed = files().listFiles("save/slot1");
  ASSERT_EQ(listed.size(), 3u);
  // Entries are expected in name order, files and folders mixed, with names relative to the listed
  // folder.
  EXPECT_EQ(listed[0].name, "a.dat");
  EXPECT_EQ(listed[0].size, 5u);
  EXPECT_FALSE(listed[0].isDirectory);
  EXPECT_EQ(listed[1].name, "empty.dat");
  EXPECT_EQ(listed[1].size, 0u);
  EXPECT_EQ(listed[2].name, "maps");
  EXPECT_TRUE(listed[2].isDirectory);
  EXPECT_TRUE(files().listFiles("save/none").empty());

  EXPECT_FALSE(files().removeFile("save/slot1/maps")) << "removeFile does not take folders";
  EXPECT_TRUE(files().removeFile("save/slot1/a.dat"));
  EXPECT_FALSE(files().removeFile("save/slot1/a.dat"));
  EXPECT_TRUE(files().removeDirectory("save"));
  EXPECT_FALSE(files().isDirectoryExist("save"));
  EXPECT_FALSE(files().removeDirectory("save"));
}

TEST_F(Files, RemovingAFolderRemovesLinksWithoutFollowingThem) {
  dir.write("outside/precious.txt", "keep me");
  dir.write("writable/cache/a.txt", "a");
  fs::create_directory_symlink(dir.file("outside"), dir.file("writable/cache/link"));
  // The refusal must also leave the link in place, because the next step needs it inside the
  // folder being removed.
  EXPECT_FALSE(files().removeDirectory("cache/link")) << "a link is not a folder to empty";
  EXPECT_TRUE(files().removeDirectory("cache"));
  EXPECT_FALSE(exists("writable/cache"));
  EXPECT_EQ(dir.read("outside/precious.txt"), "keep me");
}

TEST_F(Files, RemoveAllButTheseKeepsTheListedPathsAndTheFoldersLeadingToThem) {
  for (const char* file : {"Resources/version.txt", "Resources/universal/csv/unit.csv", "Resources/universal/csv/a/b.csv",
                           "Resources/universal/ui/panel.json", "Resources/maps/m1.map", "Resources/keep.txt"}) {
    dir.write(std::string("writable/server1/") + file, "x");
  }
  dir.write("outside/precious.txt", "keep me");
  fs::create_directory_symlink(dir.file("outside"), dir.file("writable/server1/Resources/universal/linked"));

  // The keep list mixes a relative folder with a trailing slash and an absolute file path, and
  // both forms must match. The folder `universal` survives because it leads to `csv`, while `ui`
  // and the link beside it go.
  ASSERT_TRUE(files().removeDirectoryExcept(
      "server1/Resources", {"server1/Resources/universal/csv/", dir.file("writable/server1/Resources/keep.txt")}));

  EXPECT_TRUE(exists("writable/server1/Resources/universal/csv/unit.csv"));
  EXPECT_TRUE(exists("writable/server1/Resources/universal/csv/a/b.csv"));
  EXPECT_TRUE(exists("writable/server1/Resources/keep.txt"));
  EXPECT_FALSE(exists("writable/server1/Resources/version.txt"));
  EXPECT_FALSE(exists("writable/server1/Resources/universal/ui"));
  EXPECT_FALSE(exists("writable/server1/Resources/universal/linked"));
  EXPECT_FALSE(exists("writable/server1/Resources/maps"));
  EXPECT_EQ(dir.read("outside/precious.txt"), "keep me") << "links are removed, never followed";

  // Nothing kept inside: the folder goes too.
  ASSERT_TRUE(files().removeDirectoryExcept("server1/Resources", {"server1/elsewhere"}));
  EXPECT_FALSE(exists("writable/server1/Resources"));
  // Only the named folder is removed once it is empty; its parent stays.
  EXPECT_TRUE(exists("writable/server1"));
  EXPECT_FALSE(files().removeDirectoryExcept("server1/Resources", {})) << "no such folder";
}

TEST_F(Files, RemoveAllButTheseDoesNotTreatANamePrefixAsAParent) {
  dir.write("writable/data/csv/a.csv", "x");
  dir.write("writable/data/csv-old/b.csv", "x");
  // "data/csv" is also the beginning of the text "data/csv-old", so paths have to be compared by
  // whole components; a plain prefix test would keep the old folder too.
  ASSERT_TRUE(files().removeDirectoryExcept("data", {"data/csv"}));
  EXPECT_TRUE(exists("writable/data/csv/a.csv"));
  EXPECT_FALSE(exists("writable/data/csv-old"));
}

}  // namespace
