/*
 * Checks typed reads from parsed JSON, and rounding and ellipse helpers, against fixed inputs and
 * results. The JSON tests parse a literal or generated reply, read members through JsonSafeGetUtil
 * and compare the values; where warnings matter, a LogCapture created before the reads collects
 * the log lines. JsonReadScope objects sit in nested blocks because the end of the outer one
 * writes the summary that later assertions look for. The maths tests share no state with the JSON
 * ones.
 */
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include "foundation/JsonSafeGetUtil.h"
#include "foundation/MathUtils.h"
#include "support/LogCapture.h"

namespace {

// Malformed JSON fails the test but the document is still returned, since a fatal ASSERT needs a
// function returning void. A Document cannot be copied, so it is moved out to the caller.
rapidjson::Document parse(const char* json) {
  rapidjson::Document document;
  document.Parse(json);
  EXPECT_FALSE(document.HasParseError()) << json;
  return document;
}

const char kReply[] =
    R"({"int": 7, "neg": -3, "big": 5000000000, "huge": 18446744073709551615, "dbl": 2.5, "one": 1,)"
    R"( "yes": true, "no": false, "nul": null, "text": "a\u0000b", "zh": "中", "arr": [1],)"
    R"( "data": {"host": "127.0.0.1", "port": 9000, "inner": {"deep": 4}}})";

TEST(JsonSafeGet, AbsentMembersGiveDefaults) {
  const rapidjson::Document reply = parse(kReply);
  EXPECT_EQ(JsonSafeGetUtil<int>::get(reply, "missing"), 0);
  EXPECT_EQ(JsonSafeGetUtil<long long>::get(reply, "missing"), 0);
  EXPECT_FALSE(JsonSafeGetUtil<bool>::get(reply, "missing"));
  EXPECT_EQ(JsonSafeGetUtil<std::string>::get(reply, "missing"), "");
  EXPECT_EQ(JsonSafeGetUtil<float>::get(reply, "missing"), 0.0f);
  EXPECT_EQ(JsonSafeGetUtil<double>::get(reply, "missing"), 0.0);
}

TEST(JsonSafeGet, PresentMembersByKind) {
  const rapidjson::Document reply = parse(kReply);
  EXPECT_EQ(JsonSafeGetUtil<int>::get(reply, "int"), 7);
  EXPECT_EQ(JsonSafeGetUtil<int>::get(reply, "neg"), -3);
  EXPECT_EQ(JsonSafeGetUtil<long long>::get(reply, "big"), 5000000000LL);
  EXPECT_EQ(JsonSafeGetUtil<long long>::get(reply, "int"), 7);
  // The length 3 is needed: built from the literal alone, the string would end at the zero byte
  // and hold just "a".
  EXPECT_EQ(JsonSafeGetUtil<std::string>::get(reply, "text"), std::string("a\0b", 3));
  EXPECT_EQ(JsonSafeGetUtil<std::string>::get(reply, "zh"), "\xE4\xB8\xAD");

  // bool: only the literal true.
  struct BoolCase {
    const char* name;
    bool expected;
  };
  for (const BoolCase& c : {BoolCase{"yes", true}, BoolCase{"no", false}, BoolCase{"one", false},
                            BoolCase{"nul", false}, BoolCase{"text", false}}) {
    EXPECT_EQ(JsonSafeGetUtil<bool>::get(reply, c.name), c.expected) << c.name;
  }

  // float and double take any number.
  EXPECT_EQ(JsonSafeGetUtil<double>::get(reply, "int"), 7.0);
  EXPECT_EQ(JsonSafeGetUtil<double>::get(reply, "dbl"), 2.5);
  EXPECT_EQ(JsonSafeGetUtil<float>::get(reply, "dbl"), 2.5f);
  // Exact equality works because 5000000000 is 9765625 * 2^9, and 9765625 fits the 24-bit
  // significand of a float.
  EXPECT_EQ(JsonSafeGetUtil<float>::get(reply, "big"), 5000000000.0f);
  EXPECT_EQ(JsonSafeGetUtil<double>::get(reply, "huge"), 18446744073709551615.0);
}

TEST(JsonSafeGet, WrongKindsGiveDefaultsWithAWarning) {
  const rapidjson::Document reply = parse(kReply);
  testsupport::LogCapture log;
  EXPECT_EQ(JsonSafeGetUtil<int>::get(reply, "text"), 0);
  EXPECT_EQ(JsonSafeGetUtil<int>::get(reply, "big"), 0);  // does not fit 32 bits
  EXPECT_EQ(JsonSafeGetUtil<int>::get(reply, "dbl"), 0);
  EXPECT_EQ(JsonSafeGetUtil<long long>::get(reply, "huge"), 0);
  EXPECT_EQ(JsonSafeGetUtil<std::string>::get(reply, "int"), "");
  EXPECT_EQ(JsonSafeGetUtil<float>::get(reply, "arr"), 0.0f);
  EXPECT_EQ(JsonSafeGetUtil<double>::get(reply, "nul"), 0.0);
  EXPECT_EQ(log.count("using the default"), 7u);
}

// The kind is RapidJSON's Type number: 4 is an array, 5 a string, 6 a number. Nested names are
// joined with dots, while individualityGetValue receives a bare value and so has no member path to
// report.
TEST(JsonSafeGet, TheWarningNamesTheMemberPathRead) {
  const rapidjson::Document reply = parse(kReply);
  const struct {
    const char* name;
    std::function<void()> read;
    const char* line;
  } cases[] = {
      {"member", [&] { JsonSafeGetUtil<int>::get(reply, "text"); },
       "member \"text\": a JSON value of kind 5 read as int; using the default"},
      {"nested", [&] { JsonSafeGetUtil<long long>::get(reply, "data", "host"); },
       "member \"data.host\": a JSON value of kind 5 read as long long; using the default"},
      {"deeper", [&] { JsonSafeGetUtil<std::string>::get(reply, "data", "inner", "deep"); },
       "member \"data.inner.deep\": a JSON value of kind 6 read as string; using the default"},
      {"bare_value", [&] { JsonSafeGetUtil<double>::individualityGetValue(reply["arr"]); },
       "a JSON value of kind 4 read as double; using the default"},
  };
  for (const auto& c : cases) {
    testsupport::LogCapture log;
    c.read();
    const std::vector<testsupport::LogCapture::Line> lines = log.lines();
    // Fatal, because lines[0] below would be out of range if no warning was logged.
    ASSERT_EQ(lines.size(), 1u) << c.name;
    EXPECT_EQ(lines[0].message, c.line) << c.name;
  }
}

TEST(JsonSafeGet, NestedReadsStopAtTheFirstMissingLevel) {
  const rapidjson::Document reply = parse(kReply);
  EXPECT_EQ(JsonSafeGetUtil<std::string>::get(reply, "data", "host"), "127.0.0.1");
  EXPECT_EQ(JsonSafeGetUtil<int>::get(reply, "data", "port"), 9000);
  EXPECT_EQ(JsonSafeGetUtil<int>::get(reply, "data", "inner", "deep"), 4);
  EXPECT_EQ(JsonSafeGetUtil<int>::get(reply, "nothing", "port"), 0);
  EXPECT_EQ(JsonSafeGetUtil<int>::get(reply, "data", "nothing", "deep"), 0);
  // A level that is not an object counts as missing.
  EXPECT_EQ(JsonSafeGetUtil<int>::get(reply, "int", "port"), 0);
  // "0" is taken as a member name, not an index, so the element of "arr" is not returned.
  EXPECT_EQ(JsonSafeGetUtil<int>::get(reply, "arr", "0"), 0);
  const rapidjson::Document array = parse("[1, 2]");
  EXPECT_EQ(JsonSafeGetUtil<int>::get(array, "int"), 0);
}

// A reply of `rows` rows whose numbers all came as strings.
rapidjson::Document stringNumberRows(int rows) {
  std::string json = "{\"LS\": [";
  for (int i = 0; i < rows; ++i) {
    if (i > 0) json += ",";
    // ID and Score are quoted, so an int read of either meets a string and adds 0; Name adds its
    // length of 1. In readRows, 2000 rows therefore total 2000.
    json += "{\"ID\": \"" + std::to_string(i) + "\", \"Score\": \"9\", \"Name\": \"p\"}";
  }
  json += "]}";
  return parse(json.c_str());
}

// Reads every row as a screen's list reader would.
int readRows(const rapidjson::Document& reply) {
  int total = 0;
  for (const rapidjson::Value& row : reply["LS"].GetArray()) {
    total += JsonSafeGetUtil<int>::get(row, "ID") + JsonSafeGetUtil<int>::get(row, "Score");
    total += static_cast<int>(JsonSafeGetUtil<std::string>::get(row, "Name").size());
  }
  return total;
}

// ID is misread 2000 times by readRows and once more under the inner scope: 2001 in all, of which
// one is logged at once and 2000 are left for the summary. Score is misread 2000 times, leaving
// 1999.
TEST(JsonSafeGet, WithinOneScopeEachMemberIsWarnedOnceAndCountedAtTheEnd) {
  const rapidjson::Document reply = stringNumberRows(2000);
  testsupport::LogCapture log;
  {
    const JsonReadScope scope("reply to \"10702\"");
    EXPECT_EQ(readRows(reply), 2000);
    {
      // A reader inside the handling joins its scope.
      const JsonReadScope inner("reply to \"inner\"");
      EXPECT_EQ(JsonSafeGetUtil<int>::get(reply["LS"][0], "ID"), 0);
    }
    // The inner scope has already ended here, so a count of two also shows that its end wrote no
    // summary and its read of ID gave no new warning.
    EXPECT_EQ(log.lines().size(), 2u) << "the first wrong kind of each member, at once";
  }
  std::vector<std::string> lines;
  for (const testsupport::LogCapture::Line& line : log.lines()) lines.push_back(line.message);
  const std::vector<std::string> expected = {
      "member \"ID\": a JSON value of kind 5 read as int; using the default",
      "member \"Score\": a JSON value of kind 5 read as int; using the default",
      "reply to \"10702\": 2000 more values of the wrong kind in \"ID\", each read as the default",
      "reply to \"10702\": 1999 more values of the wrong kind in \"Score\", each read as the default",
  };
  EXPECT_EQ(lines, expected);

  // The next reply starts afresh; without a scope every read is told.
  log.clear();
  {
    const JsonReadScope socket("hall", 20601);
    readRows(stringNumberRows(3));
  }
  EXPECT_EQ(log.count("using the default"), 2u);
  EXPECT_EQ(log.count("hall message 20601: 2 more values of the wrong kind in \"ID\""), 1u);
  log.clear();
  readRows(stringNumberRows(3));
  EXPECT_EQ(log.count("using the default"), 6u);
  EXPECT_EQ(log.count("more values"), 0u);
}

TEST(MathUtilsRound, Cases) {
  struct Case {
    float x;
    int digits;
    float expected;
  };
  // Ties go away from zero, so -2.5 becomes -3. Negative digits round to the left of the decimal
  // point: 1234.5 with -2 goes to the nearest hundred, 1200.
  const Case cases[] = {
      {2.5f, 0, 3.0f},      {-2.5f, 0, -3.0f},  {1.2345f, 2, 1.23f}, {1.235f, 1, 1.2f},
      {1234.5f, -2, 1200.0f}, {-1.75f, 1, -1.8f}, {0.0f, 3, 0.0f}, {-0.4f, 0, -0.0f},
  };
  // EXPECT_FLOAT_EQ allows a few units in the last place and treats 0 and -0 as equal, so the sign
  // of the zero from -0.4 is not tested.
  for (const Case& c : cases) EXPECT_FLOAT_EQ(MathUtils::round(c.x, c.digits), c.expected) << c.x << " " << c.digits;
}

// The first two arguments are the full width and height, so 200 by 100 means half-axes of 100 and
// 50. The result is relative to the centre.
TEST(MathUtilsEllipse, AngleForm) {
  const engine::Vec2 right = MathUtils::ellipseXY(200, 100, 0.0f);
  EXPECT_FLOAT_EQ(right.x, 100.0f);
  EXPECT_FLOAT_EQ(right.y, 0.0f);
  // 45 degrees on a circle of radius 50: (50/sqrt2, 50/sqrt2).
  const engine::Vec2 diagonal = MathUtils::ellipseXY(100, 100, 0.78539816f);
  EXPECT_NEAR(diagonal.x, 35.355339f, 1e-4f);
  EXPECT_NEAR(diagonal.y, 35.355339f, 1e-4f);
  // The left half is never returned: 135 degrees gives the mirrored right point.
  const engine::Vec2 back = MathUtils::ellipseXY(100, 100, 2.3561945f);
  EXPECT_GT(back.x, 0.0f);
  EXPECT_LT(back.y, 0.0f);
}

// Here from is the centre and to only gives a direction. A target inside the ellipse, (-40, 20),
// and one outside, (300, 20), both land on the outline, at x = 10 - 100 and x = 10 + 100.
TEST(MathUtilsEllipse, RayForm) {
  const engine::Vec2 from(10, 20);
  struct Case {
    engine::Vec2 to;
    engine::Vec2 expected;
  };
  // The first three targets have no horizontal distance from the centre, so no slope exists for
  // them. With from = to, the expected point is the top one, y = 20 + 50.
  const Case cases[] = {
      {engine::Vec2(10, 90), engine::Vec2(10, 70)},    // straight above
      {engine::Vec2(10, -5), engine::Vec2(10, -30)},   // straight below
      {engine::Vec2(10, 20), engine::Vec2(10, 70)},    // from = to
      {engine::Vec2(-40, 20), engine::Vec2(-90, 20)},  // straight left
      {engine::Vec2(300, 20), engine::Vec2(110, 20)},  // straight right
  };
  for (const Case& c : cases) {
    const engine::Vec2 point = MathUtils::ellipseXY(200, 100, from, c.to);
    EXPECT_EQ(point.x, c.expected.x) << c.to.x << "," << c.to.y;
    EXPECT_EQ(point.y, c.expected.y) << c.to.x << "," << c.to.y;
  }
  // Down and to the left: the point lies on the ellipse in that quadrant.
  const engine::Vec2 point = MathUtils::ellipseXY(200, 100, from, engine::Vec2(0, 10));
  // Dividing by the half-axes 100 and 50 maps the ellipse to the unit circle, so the squares must
  // add up to 1; the point (-34.72, -24.72), for instance, gives about 0.2 + 0.8.
  const float dx = (point.x - from.x) / 100, dy = (point.y - from.y) / 50;
  EXPECT_LT(point.x, from.x);
  EXPECT_LT(point.y, from.y);
  EXPECT_NEAR(dx * dx + dy * dy, 1.0f, 1e-5f);
}

}  // namespace
