/*
 * Checks how CSVReader turns bytes into rows of cells, from memory and from files, plain and
 * enciphered. Most tests feed a text through parse or readFromData and compare the whole table
 * that rowsOf copies out, so a lost or extra cell shows up as well as a wrong one. Two
 * parameterised suites hold the parsing rules and the number conversions as tables, and a new rule
 * is usually just a new row there. Log captures have to be alive before the read, because
 * malformed quoting is reported while the text is being split.
 */
#include <cfloat>
#include <climits>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/CSVReader.h"
#include "foundation/TeaCipher.h"
#include "info/SettingInfo.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

// Asks for cells until getItem answers null, which it does past the end of a row when the last
// argument is false. An empty cell comes back as "" and not null, so it is kept, and a blank line
// becomes a row with no cells.
Rows rowsOf(const CSVReader& reader) {
  Rows rows;
  for (int row = 0; row < reader.rowsNum(); ++row) {
    std::vector<std::string> cells;
    for (int column = 0; reader.getItem(row, column, false) != nullptr; ++column) {
      cells.push_back(reader.getItem(row, column, false));
    }
    rows.push_back(cells);
  }
  return rows;
}

// Passes the length explicitly, so zero bytes inside the text reach the reader. The cells are
// copied into strings before the local reader goes away with its cell pointers.
Rows parse(const std::string& text) {
  CSVReader reader;
  EXPECT_EQ(reader.readFromData(text.data(), static_cast<int>(text.size()), false), 1);
  return rowsOf(reader);
}

// The text is a std::string and not a C string, because some cases contain zero bytes.
struct ParseCase {
  const char* name;
  std::string text;
  Rows rows;
  // How many malformed quoting messages the text must produce, with 0 asserting that well-formed
  // text stays silent.
  size_t quotingReports;
};

class CSVReaderParse : public ::testing::TestWithParam<ParseCase> {};

// The capture is created before parse runs, otherwise the reports would be missed.
TEST_P(CSVReaderParse, SplitsRowsAndCells) {
  const ParseCase& c = GetParam();
  testsupport::LogCapture log;
  EXPECT_EQ(parse(c.text), c.rows);
  EXPECT_EQ(log.count("malformed quoting"), c.quotingReports);
}

// Literals such as "\xEF" "a" are split because a hex escape takes every hex digit after it, and
// the a would be read as part of the byte. Texts with zero bytes give their length, since the C
// string constructor would stop at the first one. A comma ends the cell before it, so "," is one
// empty cell and "a,b," has two cells, not three. In "\"a\"\tb" the quote before the tab does not
// close the cell, so the tab stays as text, giving one cell and two reports.
const ParseCase kParseCases[] = {
    {"ByteOrderMark", "\xEF\xBB\xBF" "a,b\n", {{"a", "b"}}, 0},
    {"ByteOrderMarkBytesInAnyOrder", "\xBF\xEF\xBB" "a\n", {{"a"}}, 0},
    {"MarkByteAfterTheFirstThreeIsText", "\xEF\xBB\xBF\xEF" "a", {{"\xEF" "a"}}, 0},
    // Each of the first three bytes is tested on its own, also after other text.
    {"MarkByteAmongFirstThreeIsDroppedAfterText", "x\xEF\n", {{"x"}}, 0},
    {"CarriageReturnLineFeedIsOneLineEnd", "a\r\nb", {{"a"}, {"b"}}, 0},
    {"LineFeedCarriageReturnGivesBlankRow", "a\n\rb", {{"a"}, {}, {"b"}}, 0},
    {"TwoCarriageReturnsGiveBlankRow", "a\r\rb", {{"a"}, {}, {"b"}}, 0},
    {"FinalLineEndAddsNoRow", "a\nb\n", {{"a"}, {"b"}}, 0},
    {"LastLineWithoutLineEnd", "a\nb", {{"a"}, {"b"}}, 0},
    {"FinalCarriageReturn", "a\r", {{"a"}}, 0},
    {"BlankLineIsRowWithoutCells", "a\n\nb\n", {{"a"}, {}, {"b"}}, 0},
    {"BlankLinesInCarriageReturnLineFeedText", "a\r\n\r\n", {{"a"}, {}}, 0},
    {"EmptyText", "", {}, 0},
    {"QuotedCellHoldsComma", "x,\"a,b\",y", {{"x", "a,b", "y"}}, 0},
    {"DoubledQuotesInQuotedCell", "\"\"\"hi\"\"\"", {{"\"hi\""}}, 0},
    {"QuotedEmptyCell", "\"\",x", {{"", "x"}}, 0},
    {"OnlyLineEndsAreTrimmed", " a , b ", {{"a ", " b"}}, 0},
    {"LeadingTabIsTrimmed", "\tb", {{"b"}}, 0},
    {"TabSeparates", "a\tb", {{"a", "b"}}, 0},
    {"TrailingCommaAddsNoCell", "a,b,", {{"a", "b"}}, 0},
    {"SingleCommaIsOneEmptyCell", ",", {{""}}, 0},
    {"LeadingCommaGivesEmptyFirstCell", ",a", {{"", "a"}}, 0},
    {"TwoCommasGiveEmptyMiddleCell", "a,,b", {{"a", "", "b"}}, 0},
    {"ClosingQuoteBeforeTabKeepsCellOpen", "\"a\"\tb", {{"a\tb"}}, 2},
    {"UnterminatedQuoteEndsWithLine", "\"abc", {{"abc"}}, 1},
    {"StrayQuoteInPlainCellIsDropped", "ab\"c", {{"abc"}}, 1},
    {"DoubledQuoteInPlainCell", "ab\"\"c", {{"ab\"c"}}, 0},
    {"QuotedCellCannotHoldLineEnd", "\"a\nb\"", {{"a"}, {"b"}}, 2},
    {"ZeroByteCutsTheLine", std::string("ab\0cd,e\nf", 9), {{"ab"}, {"f"}}, 0},
    {"LineOfZeroBytesIsBlankRow", std::string("\0\0\nx", 4), {{}, {"x"}}, 0},
    {"ZeroFillerAfterLastLine", std::string("a\n\0\0\0", 5), {{"a"}, {}}, 0},
};

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Rules, CSVReaderParse, ::testing::ValuesIn(kParseCases),
                         [](const ::testing::TestParamInfo<ParseCase>& info) { return info.param.name; });

// The row count belongs to the latest read, but the column count is a maximum that later reads and
// clear do not lower. Here it stays 3 after a table one column wide and after clear, so it cannot
// be used as the width of the current table.
TEST(CSVReader, ColumnCountIsTheWidestRowAndSurvivesClear) {
  CSVReader reader;
  const std::string wide = "a,b,c\nd\n";
  reader.readFromData(wide.data(), static_cast<int>(wide.size()), false);
  EXPECT_EQ(reader.colsNum(), 3u);
  EXPECT_EQ(reader.rowsNum(), 2);

  const std::string narrow = "x\n";
  reader.readFromData(narrow.data(), static_cast<int>(narrow.size()), false);
  EXPECT_EQ(reader.rowsNum(), 1);
  EXPECT_EQ(reader.colsNum(), 3u);
  reader.clear();
  EXPECT_EQ(reader.rowsNum(), 0);
  EXPECT_EQ(reader.colsNum(), 3u);
}

// The last argument chooses the answer for a missing cell: true gives "", false gives null. Row 1
// is the blank line, which counts as a row although even its column 0 is missing.
TEST(CSVReader, GetItemOutOfRange) {
  CSVReader reader;
  const std::string text = "a,b\n\nc\n";
  reader.readFromData(text.data(), static_cast<int>(text.size()), false);
  EXPECT_STREQ(reader.getItem(0, 1, false), "b");
  EXPECT_STREQ(reader.getItem(-1, 0, true), "");
  EXPECT_EQ(reader.getItem(-1, 0, false), nullptr);
  EXPECT_EQ(reader.getItem(0, 2, false), nullptr);
  EXPECT_STREQ(reader.getItem(0, 2, true), "");
  EXPECT_EQ(reader.getItem(1, 0, false), nullptr);
  EXPECT_EQ(reader.getItem(0, -1, false), nullptr);
  EXPECT_EQ(reader.getItem(3, 0, false), nullptr);
  // The lowest int would overflow in a range check that negates or multiplies the index first.
  EXPECT_EQ(reader.getItem(INT_MIN, INT_MIN, false), nullptr);
}

TEST(CSVReader, NonPositiveLengthGivesEmptyReader) {
  CSVReader reader;
  const std::string text = "a,b\n";
  // Fills the reader first, so that the zero rows below show the old table being dropped, not just
  // a reader that never held one.
  reader.readFromData(text.data(), static_cast<int>(text.size()), false);
  EXPECT_EQ(reader.readFromData(text.data(), 0, false), 1);
  EXPECT_EQ(reader.rowsNum(), 0);
  EXPECT_EQ(reader.readFromData(text.data(), -4, true), 1);
  EXPECT_EQ(reader.rowsNum(), 0);
  // A null pointer with a positive length is also an empty table and still returns 1, even when
  // deciphering is asked for.
  EXPECT_EQ(reader.readFromData(nullptr, 8, true), 1);
  EXPECT_EQ(reader.rowsNum(), 0);
}

// One cell per case, read into values that start at 77 (int, short) and 7.5.
struct NumberCase {
  const char* name;
  const char* line;  // column 0 of this line is read; null: the cell is missing
  int asInt;
  short asShort;
  float asFloat;
};

class CSVReaderNumbers : public ::testing::TestWithParam<NumberCase> {};

// The starting values 77 and 7.5 tell a cell that was skipped from one that was read as 0. A null
// line turns into a lone line end, which is a row without cells.
TEST_P(CSVReaderNumbers, CopyItemReadsCell) {
  const NumberCase& c = GetParam();
  const std::string text = c.line != nullptr ? std::string(c.line) + "\n" : std::string("\n");
  CSVReader reader;
  reader.readFromData(text.data(), static_cast<int>(text.size()), false);
  int asInt = 77;
  short asShort = 77;
  float asFloat = 7.5f;
  // The type of the first argument selects the conversion, and the value is written through it.
  reader.copyItem(asInt, 0, 0);
  reader.copyItem(asShort, 0, 0);
  reader.copyItem(asFloat, 0, 0);
  EXPECT_EQ(asInt, c.asInt);
  EXPECT_EQ(asShort, c.asShort);
  EXPECT_EQ(asFloat, c.asFloat);
}

// A cell that is missing, empty or blank leaves the value alone, while text without a number
// writes 0. Integers stop at the first character that is not a decimal digit, so "1e3" is 1 as an
// int but 1000 as a float. Values out of range go to the nearest limit and do not wrap: 40000
// becomes 32767 as a short, where wrapping would give -25536. A float too large becomes FLT_MAX,
// not infinity.
const NumberCase kNumberCases[] = {
    {"MissingCellLeavesValue", nullptr, 77, 77, 7.5f},
    {"EmptyCellLeavesValue", ",x", 77, 77, 7.5f},
    {"BlankCellLeavesValue", "\"  \",x", 77, 77, 7.5f},
    {"Plain", "42", 42, 42, 42.0f},
    {"LeadingSpaceSkipped", "\" 42\"", 42, 42, 42.0f},
    {"Negative", "-5", -5, -5, -5.0f},
    {"PlusSign", "+7", 7, 7, 7.0f},
    {"NumericPrefix", "12abc", 12, 12, 12.0f},
    {"NotANumber", "abc", 0, 0, 0.0f},
    {"SignAlone", "-", 0, 0, 0.0f},
    {"HexIsNotDecimal", "0x1A", 0, 0, 0.0f},
    {"Fraction", "2.5", 2, 2, 2.5f},
    {"FractionWithoutIntegerPart", ".5", 0, 0, 0.5f},
    {"Exponent", "1e3", 1, 1, 1000.0f},
    {"ExponentWithoutDigits", "1e", 1, 1, 1.0f},
    {"ShortOverflowsToLimit", "40000", 40000, 32767, 40000.0f},
    {"ShortUnderflowsToLimit", "-40000", -40000, -32768, -40000.0f},
    {"IntOverflowsToLimit", "2147483648", INT_MAX, SHRT_MAX, 2147483648.0f},
    {"IntUnderflowsToLimit", "-2147483649", INT_MIN, SHRT_MIN, -2147483648.0f},
    {"LongDigitRunSaturates", "99999999999999999999999", INT_MAX, SHRT_MAX, 1e23f},
    {"IntLimitsExactly", "-2147483648", INT_MIN, SHRT_MIN, -2147483648.0f},
    {"FloatOverflowsToLargest", "1e999", 1, 1, FLT_MAX},
    {"FloatUnderflowsToZero", "1e-999", 1, 1, 0.0f},
};

INSTANTIATE_TEST_SUITE_P(Cells, CSVReaderNumbers, ::testing::ValuesIn(kNumberCases),
                         [](const ::testing::TestParamInfo<NumberCase>& info) { return info.param.name; });

// The trimmed set is space, tab, carriage return and line feed, and only at the ends: " a b\t"
// keeps its inner space.
TEST(CSVReader, Trims) {
  struct TrimCase {
    std::string text, left, right, both;
  };
  const TrimCase cases[] = {
      {"", "", "", ""},
      {" \t\r\n", "", "", ""},
      {" a b\t", "a b\t", " a b", "a b"},
      {"\n\rx", "x", "\n\rx", "x"},
      {"\vx\v", "\vx\v", "\vx\v", "\vx\v"},  // vertical tab is not trimmed
  };
  for (const TrimCase& c : cases) {
    EXPECT_EQ(CSVReader::lTrim(c.text), c.left) << c.text;
    EXPECT_EQ(CSVReader::rTrim(c.text), c.right) << c.text;
    EXPECT_EQ(CSVReader::trim(c.text), c.both) << c.text;
  }
}

TEST(CSVReader, ReadsPlainFile) {
  testsupport::TempDir dir;
  dir.write("table.csv", "\xEF\xBB\xBF" "a,b\r\nc\n");
  CSVReader reader(dir.file("table.csv").c_str());
  // The extra parentheses keep the commas of the braced list from being taken as macro argument
  // separators.
  EXPECT_EQ(rowsOf(reader), (Rows{{"a", "b"}, {"c"}}));

  // A failed open returns 0 and also empties the reader, so the rows of the table read before do
  // not linger.
  EXPECT_EQ(reader.readFromFile(dir.file("missing.csv").c_str()), 0);
  EXPECT_EQ(reader.rowsNum(), 0);
  EXPECT_EQ(reader.readFromFile(nullptr), 0);
}

TEST(CSVReader, AFileThatCannotBeReadIsNamedInTheLog) {
  testsupport::TempDir dir;
  // Kept in a named string because the table below stores only its character pointer.
  const std::string missing = dir.file("missing.csv");
  dir.write("table.csv", "a,b\n");
  const struct {
    const char* name;
    const char* path;
    int status;
    std::string line;
  } cases[] = {
      {"missing", missing.c_str(), 0, "table file " + missing + " could not be opened: No such file or directory"},
      // A folder opens but cannot be read: the rows read so far (none) stay.
      {"folder", dir.path().c_str(), 1, "table file " + dir.path() + " could not be read past byte 0"},
      {"unnamed", nullptr, 0, "no table file named to read"},
  };
  for (const auto& c : cases) {
    // A new capture for each case, so that the single expected line can only come from this read.
    testsupport::LogCapture log;
    CSVReader reader;
    EXPECT_EQ(reader.readFromFile(c.path), c.status) << c.name;
    EXPECT_EQ(reader.rowsNum(), 0) << c.name;
    const std::vector<testsupport::LogCapture::Line> lines = log.lines();
    // An assertion that ends the test, since the next check indexes the first line.
    ASSERT_EQ(lines.size(), 1u) << c.name;
    EXPECT_EQ(lines[0].message, c.line) << c.name;
  }
}

TEST(CSVReader, ReadsLargeFileAcrossBufferBoundaries) {
  // A line end split as "\r" | "\n" across the reader's file buffer must
  // still count once.
  std::string text;
  while (text.size() < 16383) text += "x";
  // After 16383 filler bytes the "\r" is byte 16384 and the "\n" the byte after it, so a
  // 16384-byte buffer ends between them. The filler length has to follow the reader's buffer size,
  // or the split is no longer exercised.
  text += "\r\ny\n";
  testsupport::TempDir dir;
  dir.write("big.csv", text);
  CSVReader reader(dir.file("big.csv").c_str());
  // Counting the split line end twice would put a blank row between the two and make three.
  ASSERT_EQ(reader.rowsNum(), 2);
  EXPECT_STREQ(reader.getItem(1, 0, false), "y");
}

// Deciphering: whole blocks with the settings key, a partial last block
// handed on as it is.
TEST(CSVReader, DeciphersWithTableKey) {
  const TeaKey key = SettingInfo::instance(true)->getTableTeaKey();
  // The cipher works on 8-byte blocks. The texts are 12, 8, 9 and 9 bytes long, which leaves tails
  // of 4, 0, 1 and 1 bytes.
  const std::string plains[] = {"id,name\n1,a\n", "12345678", "123456789", "a,b\n\n\n\n\n\n"};
  for (const std::string& plain : plains) {
    const std::string enciphered = Util_string_encrypt(plain.data(), static_cast<int>(plain.size()), key.data());
    // Shows that the first block really was changed, because a cipher that did nothing would pass
    // the round trip below.
    ASSERT_NE(enciphered.substr(0, 8), plain.substr(0, 8));
    EXPECT_EQ(CSVReader::decryptCSV(enciphered.data(), static_cast<int>(enciphered.size())), plain);
    CSVReader reader;
    reader.readFromData(enciphered.data(), static_cast<int>(enciphered.size()), true);
    EXPECT_EQ(rowsOf(reader), parse(plain)) << plain;
  }
  EXPECT_EQ(CSVReader::decryptCSV("abc", 0), "");
}

// A deciphered table's text may hold what the plain one hides, so a
// malformed line is named by table, line number and length, not shown.
TEST(CSVReader, MalformedLinesAreLoggedByPlaceNotByText) {
  const TeaKey key = SettingInfo::instance(true)->getTableTeaKey();
  const std::string plain = "id,name\r\n1,a\r\n2,\"secret\r\n3,c\"\n";
  const std::string enciphered = Util_string_encrypt(plain.data(), static_cast<int>(plain.size()), key.data());
  testsupport::LogCapture log;
  CSVReader reader;
  // The name has to be set before the read, since the messages are written during it.
  reader.setTableName("csv/CFGUnit.data");
  reader.readFromData(enciphered.data(), static_cast<int>(enciphered.size()), true);
  // parse logs the same two bad lines into this capture, but without a table name, so the counts
  // below still come to one each.
  EXPECT_EQ(rowsOf(reader), parse(plain));
  EXPECT_EQ(log.count("malformed quoting in csv/CFGUnit.data line 3 (9 bytes)"), 1u);
  EXPECT_EQ(log.count("malformed quoting in csv/CFGUnit.data line 4 (4 bytes)"), 1u);
  for (const auto& line : log.lines()) EXPECT_EQ(line.message.find("secret"), std::string::npos) << line.message;

  // A file is named by its path; text without a name says so.
  testsupport::TempDir dir;
  dir.write("broken.csv", "ok\n\"open\n");
  // Drops the earlier messages so that the next check can only match the file read.
  log.clear();
  CSVReader fromFile(dir.file("broken.csv").c_str());
  EXPECT_TRUE(log.contains("malformed quoting in " + dir.file("broken.csv") + " line 2 (5 bytes)"));
  log.clear();
  parse("\"open");
  EXPECT_TRUE(log.contains("malformed quoting in table text line 1 (5 bytes)"));
}

// Many rows of random cells written as a table (quoted where they must be,
// CRLF and LF lines) come back cell for cell, plain and enciphered, and every
// cell pointer stays good until the next read.
TEST(CSVReader, ManyRowsOfRandomCellsComeBackCellForCell) {
  // A fixed seed with a generator defined by the standard gives the same table on every run, so a
  // failure can be repeated.
  std::mt19937 random(20240607u);
  // Six characters and the terminating zero; the remainder by 6 keeps the terminator from being
  // picked.
  const char alphabet[] = "ab1,\"x";
  Rows expected;
  std::string text;
  for (int row = 0; row < 300; ++row) {
    std::vector<std::string> cells(random() % 6);
    for (size_t column = 0; column < cells.size(); ++column) {
      std::string& cell = cells[column];
      for (size_t length = random() % 5; length > 0; --length) cell.push_back(alphabet[random() % 6]);
      // An empty cell must be quoted: at the end of a row it would add no cell, and alone on a
      // line it would read as a blank row.
      const bool mustQuote = cell.empty() || cell.find_first_of(",\"") != std::string::npos;
      if (column > 0) text += ',';
      // The random draw happens only for cells that may stay plain, so reordering this condition
      // changes the whole table that follows.
      if (!mustQuote && random() % 2 == 0) {
        text += cell;
        continue;
      }
      text += '"';
      // A quote inside a quoted cell is written twice, so the cell a" becomes "a""".
      for (const char c : cell) text += c == '"' ? std::string("\"\"") : std::string(1, c);
      text += '"';
    }
    text += random() % 2 == 0 ? "\r\n" : "\n";
    expected.push_back(cells);
  }
  const TeaKey key = SettingInfo::instance(true)->getTableTeaKey();
  const std::string enciphered = Util_string_encrypt(text.data(), static_cast<int>(text.size()), key.data());
  testsupport::LogCapture log;
  CSVReader reader;
  // One reader serves both passes, so the second also shows that a new read replaces the old rows.
  for (const bool decrypt : {false, true}) {
    const std::string& bytes = decrypt ? enciphered : text;
    reader.readFromData(bytes.data(), static_cast<int>(bytes.size()), decrypt);
    // Collected before rowsOf makes many more getItem calls. The comparison afterwards is of
    // addresses, not of text, so a cell that had moved would fail even with equal content.
    std::vector<const char*> pointers;
    for (int row = 0; row < reader.rowsNum(); ++row) pointers.push_back(reader.getItem(row, 0, true));
    EXPECT_EQ(rowsOf(reader), expected) << (decrypt ? "enciphered" : "plain");
    for (int row = 0; row < reader.rowsNum(); ++row) EXPECT_EQ(pointers[row], reader.getItem(row, 0, true));
  }
  EXPECT_EQ(log.count("malformed quoting"), 0u);
}

// The reader does not notice a wrong key: the read still returns 1 and only the rows differ. The
// text is 16 bytes, two whole blocks, so no tail is left readable.
TEST(CSVReader, WrongKeyGivesGarbageRowsWithoutFailing) {
  const std::string plain = "id,name\n1,a\n2,b\n";
  const uint32_t otherKey[4] = {1, 2, 3, 4};
  const std::string enciphered = Util_string_encrypt(plain.data(), static_cast<int>(plain.size()), otherKey);
  CSVReader reader;
  EXPECT_EQ(reader.readFromData(enciphered.data(), static_cast<int>(enciphered.size()), true), 1);
  EXPECT_NE(rowsOf(reader), parse(plain));
}

}  // namespace
