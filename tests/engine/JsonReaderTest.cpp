// The JSON reader of outside and stored text: what it accepts, how it refuses,
// and that every engine reader of such text goes through it, so a document
// nested 300,000 levels deep is a clear refusal and never a stack overflow.
#include <gtest/gtest.h>

#include <string>

#include <rapidjson/document.h>

#include "engine/base/JsonReader.h"
#include "engine/layout/LayoutDocument.h"
#include "engine/platform/SettingsStore.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"
#include "engine/base/MainThreadQueue.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using engine::JsonReader;

constexpr int kDeep = 300000;

// Puts `inner` inside `levels` arrays: nested(2) is [[1]]. The bracket at depth n stands at byte n
// - 1, which is where the offsets expected below come from.
std::string nested(int levels, const std::string& inner = "1") {
  return std::string(static_cast<size_t>(levels), '[') + inner + std::string(static_cast<size_t>(levels), ']');
}

// {"a":{"a":...{}...}} with `levels` objects.
std::string nestedObjects(int levels) {
  // The innermost {} counts as a level, so the loop adds levels - 1 wrappers: 3 gives
  // {"a":{"a":{}}}. `levels` must be at least 1, since 0 would turn the closing count into a huge
  // size_t and the string constructor would throw.
  std::string text;
  for (int i = 1; i < levels; ++i) text += "{\"a\":";
  return text + "{}" + std::string(static_cast<size_t>(levels - 1), '}');
}

// One text and its expected outcome. `name` also becomes the suffix of the test name, so it has to
// be unique and made of letters, digits and underscores.
struct ReadCase {
  const char* name;
  std::string text;
  bool validateUtf8;
  bool accepted;
  const char* error;  // part of the message, "" when accepted
};

// googletest finds this by argument-dependent lookup and prints the row's name in place of a dump
// of the struct's bytes.
void PrintTo(const ReadCase& row, std::ostream* out) { *out << row.name; }

// Offsets count from zero and point at the offending token. The 513th array opens at byte 512; an
// object level takes the five bytes {"a": so the 513th object opens at 512 * 5 = 2560. Depth is
// refused at the opening bracket, which is why the balanced and the unclosed deep texts give the
// same message. In the cut row the offset, 11, is the length of the text.
const ReadCase kReadCases[] = {
    {"object", R"({"a": [1, 2.5, "x", true, null], "b": {"c": -3}})", false, true, ""},
    {"bare_number", "-101", false, true, ""},
    {"at_the_limit", nested(512), false, true, ""},
    {"one_past_the_limit", nested(513), false, false, "nested deeper than 512 levels at byte 512"},
    {"objects_at_the_limit", nestedObjects(512), false, true, ""},
    {"objects_past_the_limit", nestedObjects(513), false, false, "nested deeper than 512 levels at byte 2560"},
    {"deep_and_balanced", nested(kDeep), false, false, "nested deeper than 512 levels at byte 512"},
    {"deep_and_open", std::string(kDeep, '['), false, false, "nested deeper than 512 levels at byte 512"},
    {"empty", "", false, false, "document is empty at byte 0"},
    {"cut", R"({"a": [1, 2)", false, false, "at byte 11"},
    {"trailing", "{} x", false, false, "root must not be followed by other values at byte 3"},
    {"not_json", "hello", false, false, "Invalid value at byte 0"},
    {"largest_double", "[1.7976931348623157e308, -1.7e308]", false, true, ""},
    {"exponent_too_big", "[1e400]", false, false, "Number too big to be stored in double at byte 1"},
    // These the library reads as infinities; they are refused the same way.
    {"digits_past_the_largest", "[18e307]", false, false, "number too big at byte 1"},
    {"negative_past_the_largest", "{\"a\": -18e307}", false, false, "number too big at byte 6"},
    {"long_mantissa_large_exponent", "[66666666666600000000000000000000000000000000007000e+264]", false, false,
     "number too big at byte 1"},
    {"bad_utf8_kept", "[\"\xC3\x28\"]", false, true, ""},
    {"bad_utf8_refused", "[\"\xC3\x28\"]", true, false, "Invalid encoding in string at byte 2"},
};

class JsonReaderCases : public ::testing::TestWithParam<ReadCase> {};

TEST_P(JsonReaderCases, AcceptsOrRefusesWithWhatAndWhere) {
  const ReadCase& row = GetParam();
  rapidjson::Document document;
  // Makes the document non-null beforehand, so that IsNull() after a refusal shows the reader
  // cleared it and not that it was untouched.
  document.SetObject();
  std::string error;
  engine::JsonReadOptions options;
  options.validateUtf8 = row.validateUtf8;
  EXPECT_EQ(JsonReader::parse(row.text, document, &error, options), row.accepted) << error;
  if (row.accepted) {
    EXPECT_TRUE(error.empty()) << error;
    EXPECT_FALSE(document.IsNull());
  } else {
    // A substring match: rows such as "at byte 11" pin the position and leave the library's
    // wording open.
    EXPECT_NE(error.find(row.error), std::string::npos) << error;
    EXPECT_TRUE(document.IsNull()) << "a refused text leaves no half-built document";
  }
}

INSTANTIATE_TEST_SUITE_P(Texts, JsonReaderCases, ::testing::ValuesIn(kReadCases),
                         [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

TEST(JsonReaderTest, ReadsWhatItWasGivenAndNotBeyond) {
  // A view into a larger buffer: only the view is read, embedded zeros included.
  const std::string buffer("[\"a\\u0000b\", 7]garbage", 22);
  rapidjson::Document document;
  ASSERT_TRUE(JsonReader::parse(std::string_view(buffer.data(), 15), document));
  ASSERT_TRUE(document.IsArray());
  // The string is a, a zero character and b; a length found by looking for the terminator would be
  // 1.
  EXPECT_EQ(document[0].GetStringLength(), 3u);
  EXPECT_EQ(document[1].GetInt(), 7);
  // A smaller limit of the caller's own.
  engine::JsonReadOptions shallow;
  // With a limit of 2, [[1]] just fits, and the third bracket of [[[1]]], at byte 2, is refused.
  shallow.maxDepth = 2;
  std::string error;
  EXPECT_TRUE(JsonReader::parse("[[1]]", document, &error, shallow));
  EXPECT_FALSE(JsonReader::parse("[[[1]]]", document, &error, shallow));
  EXPECT_EQ(error, "nested deeper than 2 levels at byte 2");
}

// Strings are written straight into the document's memory when long and
// through a small buffer when short: each comes out whole and decoded,
// values and keys alike, whatever its escapes and wherever it ends.
struct StringCase {
  const char* name;
  std::string written;  // between the quotes
  std::string decoded;
};

void PrintTo(const StringCase& row, std::ostream* out) { *out << row.name; }

// Has to be defined above kStringCases, whose initialiser copies it: objects in one source file
// are initialised in the order of their definitions.
const std::string kLong(100, 'x');

const StringCase kStringCases[] = {
    {"empty", "", ""},
    {"short", "abc", "abc"},
    {"at_the_short_bound", std::string(64, 's'), std::string(64, 's')},
    {"one_past_the_short_bound", std::string(65, 'l'), std::string(65, 'l')},
    {"long", kLong, kLong},
    {"long_with_escapes", kLong + R"(\n\t\"\\\/\b\f\r)" + kLong, kLong + "\n\t\"\\/\b\f\r" + kLong},
    {"long_with_unicode_escapes", kLong + R"(\u00e9\u4e2d\ud83d\ude00\u0000)" + kLong,
     kLong + "\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80" + std::string(1, '\0') + kLong},
    {"long_of_escapes_only", std::string(600, '\\'), std::string(300, '\\')},
    {"escaped_quotes_around_a_long_text", R"(\")" + kLong + R"(\")", "\"" + kLong + "\""},
    {"raw_utf8", kLong + "\xE4\xB8\xAD\xE6\x96\x87", kLong + "\xE4\xB8\xAD\xE6\x96\x87"},
};

class JsonReaderStrings : public ::testing::TestWithParam<StringCase> {};

// Passes the length explicitly because a decoded string may contain a zero character, at which a
// plain C string would end.
std::string textOf(const rapidjson::Value& value) { return std::string(value.GetString(), value.GetStringLength()); }

TEST_P(JsonReaderStrings, ComeOutWholeAsValuesAndKeys) {
  const StringCase& row = GetParam();
  const std::string quoted = "\"" + row.written + "\"";
  rapidjson::Document document;
  std::string error;
  // For the row "short" the text is {"abc":["abc","after"],"abc2":1}. The strings after the first
  // key and value would expose a wrong end position or an overwrite of what was stored before
  // them.
  ASSERT_TRUE(JsonReader::parse("{" + quoted + ":[" + quoted + ",\"after\"]," + "\"" + row.written + "2\":1}",
                                document, &error))
      << error;
  ASSERT_TRUE(document.IsObject());
  ASSERT_EQ(document.MemberCount(), 2u);
  const auto first = document.MemberBegin();
  EXPECT_EQ(textOf(first->name), row.decoded);
  ASSERT_TRUE(first->value.IsArray());
  EXPECT_EQ(textOf(first->value[0]), row.decoded);
  EXPECT_EQ(textOf(first->value[1]), "after");
  EXPECT_EQ(textOf((first + 1)->name), row.decoded + "2");
  // The same document read again holds only the second reading.
  ASSERT_TRUE(JsonReader::parse("[" + quoted + "]", document, &error)) << error;
  ASSERT_TRUE(document.IsArray());
  EXPECT_EQ(textOf(document[0]), row.decoded);
}

INSTANTIATE_TEST_SUITE_P(Strings, JsonReaderStrings, ::testing::ValuesIn(kStringCases),
                         [](const ::testing::TestParamInfo<StringCase>& info) { return std::string(info.param.name); });

// The opening [" and the 100 characters of kLong fill bytes 0 to 101, so the interesting byte is
// 102. A missing quote is reported at the end of the text, which is 104 when an escaped quote
// follows; a bad escape is reported at its backslash.
TEST(JsonReaderTest, AStringWithNoEndIsRefusedWhereverItStops) {
  const struct {
    const char* name;
    std::string text;
    const char* error;
  } cases[] = {
      {"long_at_the_end", "[\"" + kLong, "Missing a closing quotation mark in string at byte 102"},
      {"long_escaped_quote_at_the_end", "[\"" + kLong + "\\\"", "Missing a closing quotation mark in string at byte 104"},
      {"long_backslash_at_the_end", "[\"" + kLong + "\\", "Invalid escape character in string at byte 102"},
      {"long_unicode_cut", "[\"" + kLong + "\\u12\"]", "Incorrect hex digit after \\u escape in string at byte 102"},
      {"short_at_the_end", "[\"ab", "Missing a closing quotation mark in string at byte 4"},
      {"long_control_character", "[\"" + kLong + "\n\"]", "Invalid escape character in string at byte 102"},
  };
  for (const auto& c : cases) {
    rapidjson::Document document;
    std::string error;
    EXPECT_FALSE(JsonReader::parse(c.text, document, &error)) << c.name;
    // Compares the whole message, unlike the table of texts above, so wording and offset are both
    // fixed here.
    EXPECT_EQ(error, c.error) << c.name;
    EXPECT_TRUE(document.IsNull()) << c.name;
  }
}

// Every engine reader of outside or stored JSON, fed the same deep document.
class DeepDocumentTest : public ::testing::Test {
 protected:
  // googletest builds a new fixture for each test, so log and folder start fresh and exist before
  // the test body creates anything that logs.
  testsupport::LogCapture log;
  testsupport::TempDir dir;
};

TEST_F(DeepDocumentTest, ASpriteSheetIsRefusedWithItsName) {
  // Each object is handed the one before it. Destruction runs in reverse, so the queue outlives
  // the texture cache and the texture cache outlives the frame cache.
  engine::MainThreadQueue queue;
  engine::TextureCache textures{queue};
  engine::SpriteFrameCache frames{textures};
  for (const std::string& text : {nested(kDeep), nestedObjects(kDeep)}) {
    // Without this the second round could pass on the line logged by the first.
    log.clear();
    EXPECT_FALSE(frames.addSpriteFramesWithText(text, "panel/deep.plist", nullptr));
    // Stops before the offset because the two shapes differ there: arrays fail at byte 512,
    // objects at 2560.
    EXPECT_TRUE(log.contains("sheet \"panel/deep.plist\" is not JSON: nested deeper than 512 levels at byte"));
  }
  EXPECT_EQ(frames.frameCount(), 0u);
  textures.shutdown();
}

TEST_F(DeepDocumentTest, ASettingsFileStartsEmptyAndIsRewrittenWhole) {
  // The outer object is level 1, so the 512th array is the one refused. The prefix {"level": and
  // its space take 10 bytes, which puts that bracket at 10 + 511 = 521.
  dir.write("settings.json", "{\"level\": " + nested(kDeep, "\"3\"") + "}");
  {
    engine::SettingsStore store(dir.file("settings.json"));
    EXPECT_FALSE(store.hasKey("level"));
    EXPECT_TRUE(log.contains("is not a settings file (nested deeper than 512 levels at byte 521); starting empty"));
    store.setIntegerForKey("level", 4);
    ASSERT_TRUE(store.flush());
  }
  // A new store has to read the file again, so getting 4 shows that the flush replaced the deep
  // text with a readable one.
  EXPECT_EQ(engine::SettingsStore(dir.file("settings.json")).getIntegerForKey("level"), 4);
}

TEST_F(DeepDocumentTest, ALayoutAndASkeletonFileAreRefusedWithTheReason) {
  // Two objects enclose the arrays, so the 511th array is one level too deep. It follows 82 bytes
  // of prefix and 510 brackets: byte 592.
  const std::string layout = R"({"format": "ironvale-layout", "version": 1, "root": {"class": "Node", "children": )" +
                             nested(kDeep, "{\"class\": \"Node\"}") + "}}";
  std::string error;
  EXPECT_FALSE(engine::LayoutDocument::parse(layout, "ccbi/deep.ccbi", &error));
  EXPECT_EQ(error, "not a JSON document: nested deeper than 512 levels at byte 592");
  EXPECT_TRUE(log.contains("ccbi/deep.ccbi: cannot read the layout"));

  engine::SkeletonData skeleton;
  // One object and 13 bytes come first, so the refusal is at 13 + 511 = 524. `error` still holds
  // the layout's message and must be replaced, not appended to.
  EXPECT_FALSE(engine::SkeletonData::parse("{\"armature\": " + nested(kDeep) + "}", skeleton, error));
  EXPECT_EQ(error, "not JSON: nested deeper than 512 levels at byte 524");
}

}  // namespace
