/*
 * Checks loading, lookup, placeholder filling and dumping of the language table, using real files.
 * A typical test writes a pack into a temporary resource folder, loads it with initLanguage, then
 * reads it back with getLanguage or dumps it with writeText; others skip the file and fill the
 * table with setLanguage. The manager is a singleton and the file paths are global, so the fixture
 * replaces both before a test and puts the paths back afterwards. A load discards what the table
 * held, which lets one manager serve many cases in a loop.
 */
#include "foundation/LanguageManager.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "support/TempDir.h"

namespace {

// A fresh manager per test, with the file utilities pointed at a temporary
// resource folder and writable folder (restored afterwards).
class LanguageManagerTest : public ::testing::Test {
 protected:
  // The old paths must be saved before they are overwritten, since TearDown has no other source
  // for them. Clearing the singleton before instance(false) keeps entries loaded by an earlier
  // test out of this one.
  void SetUp() override {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    savedSearchPaths_ = files.getSearchPaths();
    savedWritablePath_ = files.getWritablePath();
    files.setSearchPaths({resources_.path()});
    files.setWritablePath(writable_.path());
    Singleton<LanguageManager>::singletonClearFunc();
    language_ = Singleton<LanguageManager>::instance(false);
  }
  // The temporary folders are members and are destroyed after TearDown, so the global paths stop
  // pointing at them while they still exist.
  void TearDown() override {
    Singleton<LanguageManager>::singletonClearFunc();
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setSearchPaths(savedSearchPaths_);
    files.setWritablePath(savedWritablePath_);
  }

  // The new text counts only after a following initLanguage. The cache is purged after the write
  // so that file lookups made for an earlier case are not reused.
  void writePack(const std::string& text) {
    resources_.write("language/zh/language.csv", text);
    engine::FileUtils::getInstance().purgeCachedEntries();
  }

  testsupport::TempDir resources_;
  testsupport::TempDir writable_;
  LanguageManager* language_ = nullptr;

 private:
  std::vector<std::string> savedSearchPaths_;
  std::string savedWritablePath_;
};

// An absent key and an empty text both read as "", so the entry count is what tells a skipped line
// from one loaded with no text.
struct PackLineCase {
  const char* name;
  std::string pack;
  std::string key;
  size_t entries;  // entries the whole pack loads
  std::string text;
};

TEST_F(LanguageManagerTest, PackLinesFollowTheFileFormat) {
  // A line is trimmed as a whole, then split at its first and last comma, which must be different
  // ones: "inner,one, two,three," gives the key inner and the text "one, two,three", while
  // "single," has just one comma and is dropped. A final line without a newline is ignored even
  // when its commas are right.
  const std::vector<PackLineCase> cases = {
      {"plain entry", "hello,Hello,\n", "hello", 1, "Hello"},
      {"last line without newline is not read", "a,A,\nb,B,", "b", 1, ""},
      {"line before an unterminated last line", "a,A,\nb,B,", "a", 1, "A"},
      {"carriage return before newline", "crlf,Text,\r\n", "crlf", 1, "Text"},
      {"no comma after the text", "nocut,Text\n", "nocut", 0, ""},
      {"commas inside the text", "inner,one, two,three,\n", "inner", 1, "one, two,three"},
      {"key and two commas give an empty text", "empty,,\n", "empty", 1, ""},
      {"leading comma gives an empty key", ",Text,\n", "", 1, "Text"},
      {"space before the comma stays in the key", "spaced ,Text,\n", "spaced ", 1, "Text"},
      {"space after the comma stays in the text", "lead, Text,\n", "lead", 1, " Text"},
      {"quotes are ordinary characters", "quoted,\"a,b\",\n", "quoted", 1, "\"a,b\""},
      {"backslash n stays two characters", "escape,line\\nnext,\n", "escape", 1, "line\\nnext"},
      {"byte-order mark stays in the first key", "\xEF\xBB\xBF" "bom,Text,\n", "\xEF\xBB\xBF" "bom", 1, "Text"},
      {"byte-order mark key is not the bare key", "\xEF\xBB\xBF" "bom,Text,\n", "bom", 1, ""},
      {"later duplicate wins", "dup,First,\ndup,Second,\n", "dup", 1, "Second"},
      {"anything after the last comma is ignored", "tail,Text,ignored\n", "tail", 1, "Text"},
      {"blanks around the line are trimmed", "  \ttrim,Text, \t\r\n", "trim", 1, "Text"},
      {"line with one comma is skipped", "single,\n", "single", 0, ""},
      {"blank lines are skipped", "\n\n  \nk,V,\n", "k", 1, "V"},
  };
  for (const PackLineCase& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    writePack(testCase.pack);
    language_->initLanguage(LanguageManager::kChineseLanguage);
    EXPECT_EQ(language_->getLanguage(testCase.key), testCase.text);
    EXPECT_EQ(language_->size(), testCase.entries);
  }
}

TEST_F(LanguageManagerTest, EmptyTextAndMissingKeyDifferOnlyInPresence) {
  writePack("empty,,\n");
  language_->initLanguage(LanguageManager::kChineseLanguage);
  EXPECT_EQ(language_->size(), 1u);
  EXPECT_EQ(language_->getLanguage("empty"), "");
  EXPECT_EQ(language_->getLanguage("missing", 1, 2), "");
}

struct PlaceholderCase {
  const char* name;
  std::string text;
  std::vector<std::string> args;
  std::string expected;
};

// Arguments are applied one index at a time over the whole text: "[{S0}]" first becomes "[<{S1}>]"
// and then "[<two>]". Within one pass the inserted text is not scanned again, so an argument of
// "{S0}" cannot loop.
TEST_F(LanguageManagerTest, PlaceholdersAreFilledInOrder) {
  const std::vector<PlaceholderCase> cases = {
      {"one argument", "Level {S0}", {"5"}, "Level 5"},
      {"repeated placeholder", "{S0} and {S0}", {"x"}, "x and x"},
      {"missing argument stays literal", "{S0}/{S1}", {"a"}, "a/{S1}"},
      {"extra arguments have no effect", "{S0}", {"a", "b", "c"}, "a"},
      {"no arguments leaves every placeholder", "{S0}{S1}", {}, "{S0}{S1}"},
      {"argument holding a later placeholder is expanded", "[{S0}]", {"<{S1}>", "two"}, "[<two>]"},
      {"argument holding its own placeholder is not re-expanded", "{S0}", {"{S0}"}, "{S0}"},
      {"{S1} does not match inside {S10}",
       "{S1}-{S10}",
       {"a0", "a1", "a2", "a3", "a4", "a5", "a6", "a7", "a8", "a9", "a10"},
       "a1-a10"},
      {"placeholder without closing brace is text", "{S0", {"a"}, "{S0"},
  };
  for (const PlaceholderCase& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    language_->setLanguage("key", testCase.text.c_str());
    EXPECT_EQ(language_->getLanguage("key", testCase.args), testCase.expected);
  }
}

TEST_F(LanguageManagerTest, ArgumentKindsBecomeTheirDefaultText) {
  language_->setLanguage("two", "{S0}|{S1}");
  language_->setLanguage("four", "{S0}|{S1}|{S2}|{S3}");
  const char* nullText = nullptr;
  char mutableText[] = "mut";
  EXPECT_EQ(language_->getLanguage("two", -5, UINT_MAX), "-5|4294967295");
  EXPECT_EQ(language_->getLanguage("two", static_cast<short>(-1), std::string("s")), "-1|s");
  EXPECT_EQ(language_->getLanguage("four", 1, 2, 3, 4), "1|2|3|4");
  // The literal 0 has to be taken as an int and give "0", not be treated as a null pointer and
  // dropped.
  EXPECT_EQ(language_->getLanguage("four", std::string("a"), "b", mutableText, 0), "a|b|mut|0");
  // Empty arguments take no number: the next argument moves down.
  EXPECT_EQ(language_->getLanguage("two", std::string(), "second"), "second|{S1}");
  EXPECT_EQ(language_->getLanguage("two", nullText, "second"), "second|{S1}");
}

TEST_F(LanguageManagerTest, LoadingReplacesTheWholeTable) {
  writePack("a,A,\nb,B,\n");
  language_->initLanguage(LanguageManager::kChineseLanguage);
  language_->setLanguage("a", "changed");
  language_->setLanguage("extra", "E");
  language_->initLanguage(LanguageManager::kChineseLanguage);
  EXPECT_EQ(language_->getLanguage("a"), "A");
  EXPECT_EQ(language_->getLanguage("extra"), "");
  EXPECT_EQ(language_->size(), 2u);

  language_->initLanguage(LanguageManager::kChineseLanguage);
  EXPECT_EQ(language_->size(), 2u) << "loading twice gives the table of one load";

  language_->initLanguage(2);
  EXPECT_EQ(language_->size(), 0u) << "a language without a pack empties the table";
  EXPECT_EQ(language_->getLanguage("a"), "");
}

TEST_F(LanguageManagerTest, MissingPackLeavesTheTableEmpty) {
  language_->setLanguage("kept", "until the load");
  // No pack was written, so there is no file to load; the call still clears the entry set above.
  language_->initLanguage(LanguageManager::kChineseLanguage);
  EXPECT_EQ(language_->size(), 0u);
}

TEST_F(LanguageManagerTest, DumpWritesOneLinePerEntry) {
  writePack("k1,v1,\nk2,with,comma,\nk3,,\n");
  language_->initLanguage(LanguageManager::kChineseLanguage);
  language_->writeText();

  const std::string dump = writable_.read("lang.csv");
  // A map makes the comparison independent of the order in which entries are dumped.
  std::map<std::string, std::string> lines;
  size_t start = 0;
  for (size_t end = dump.find('\n'); end != std::string::npos; end = dump.find('\n', start)) {
    const std::string line = dump.substr(start, end - start);
    // The first comma ends the key, so "k2,with,comma" splits into k2 and "with,comma". Dumped
    // lines have no closing comma, unlike pack lines.
    const size_t comma = line.find(',');
    ASSERT_NE(comma, std::string::npos) << line;
    lines[line.substr(0, comma)] = line.substr(comma + 1);
    start = end + 1;
  }
  // start sits just past the last newline found, so it equals the size only if no unterminated
  // text follows.
  EXPECT_EQ(start, dump.size()) << "every line ends in a newline";
  const std::map<std::string, std::string> expected = {{"k1", "v1"}, {"k2", "with,comma"}, {"k3", ""}};
  EXPECT_EQ(lines, expected);

  // A second dump truncates the first.
  language_->initLanguage(2);
  language_->writeText();
  EXPECT_EQ(writable_.read("lang.csv"), "");
}

TEST(LanguageManagerStrings, ReplaceAndTrim) {
  // Matches are taken from the left without overlap and inserted text is not searched again: in
  // "aaa" the first "aa" becomes b and the last a stays. An empty search string leaves the text
  // unchanged.
  EXPECT_EQ(LanguageManager::replaceString("aXbXc", "X", "XX"), "aXXbXXc");
  EXPECT_EQ(LanguageManager::replaceString("abc", "", "z"), "abc");
  EXPECT_EQ(LanguageManager::replaceString("aaa", "aa", "b"), "ba");
  EXPECT_EQ(LanguageManager::trimString(" \t\r\n"), "");
  EXPECT_EQ(LanguageManager::trimString(""), "");
  EXPECT_EQ(LanguageManager::trimString("\t a b \n"), "a b");
}

}  // namespace
