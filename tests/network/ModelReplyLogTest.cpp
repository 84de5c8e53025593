// What the reply path writes to the log: one line per failed reply (a failed
// status, an empty body, a body that is not JSON or not a JSON object), naming
// the request by message id or, without one, by the path of its address;
// nothing for the answers it understands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "HttpTestSupport.h"
#include "foundation/JsonSafeGetUtil.h"
#include "support/LogCapture.h"

namespace {

using namespace httptest;

struct ReplyLogCase {
  const char* name;
  int status;
  const char* body;
  bool freeHost;  // posted to an address with a query instead of as an envelope
  const char* expectedLine;  // "" for no line of the request layer
};

const ReplyLogCase kReplyLogCases[] = {
    {"failed_status", 500, "oops", false, "request \"10906\" failed with HTTP status 500"},
    {"empty_body", 200, "", false, "reply to \"10906\" is empty (HTTP status 200)"},
    {"not_json", 200, "hello", false, "reply to \"10906\" (5 bytes) is not JSON: "},
    {"not_an_object", 200, "[1,2]", false, "reply to \"10906\" (5 bytes) is not a JSON object"},
    {"account_code", 200, "-102", false, ""},
    {"hall_relogin_code", 200, "-201", false, ""},
    {"answer", 200, "{\"status\":{\"flag\":0}}", false, ""},
    {"free_host_failed", 502, "", true, "request \"/free\" failed with HTTP status 502"},
    {"free_host_empty", 200, "", true, "reply to \"/free\" is empty (HTTP status 200)"},
};

void PrintTo(const ReplyLogCase& row, std::ostream* out) { *out << row.name; }

class ModelReplyLogTest : public HttpEnvelopeTest, public ::testing::WithParamInterface<ReplyLogCase> {};

TEST_P(ModelReplyLogTest, OneLinePerFailureNamingTheRequest) {
  const ReplyLogCase& row = GetParam();
  server_.queueReply({row.status, row.body});
  // Whatever the reply sets off (a renewed hall login) is answered plainly.
  server_.setDefaultReply({200, "{\"status\":{\"flag\":0}}"});
  testsupport::LogCapture log;
  if (row.freeHost) {
    Model::RequestFreeHostWithCallBack(nullptr, server_.url("/free?token=do-not-log#part"), "a=1", nullptr,
                                       Model::SYNC_NONE);
  } else {
    Model::RequestWithCallBack(nullptr, "10906", "", nullptr, Model::SYNC_NONE);
  }
  ASSERT_TRUE(server_.waitForRequests(1));
  ASSERT_TRUE(settled());

  std::vector<std::string> lines;
  for (const testsupport::LogCapture::Line& line : log.lines()) {
    if (line.tag == "Model") lines.push_back(line.message);
    EXPECT_EQ(line.message.find("do-not-log"), std::string::npos) << line.message;
    EXPECT_EQ(line.message.find(kKey), std::string::npos) << line.message;
  }
  if (*row.expectedLine == '\0') {
    EXPECT_TRUE(lines.empty()) << lines.front();
  } else {
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind(row.expectedLine, 0), 0u) << lines[0];
  }
}

INSTANTIATE_TEST_SUITE_P(Replies, ModelReplyLogTest, ::testing::ValuesIn(kReplyLogCases),
                         [](const ::testing::TestParamInfo<ReplyLogCase>& info) { return info.param.name; });

}  // namespace

namespace {

using namespace httptest;

// Each member of a reply that sends its numbers as strings is told once, with
// the count of the rest when the reply's handling ends, however long its lists.
TEST_F(HttpEnvelopeTest, AReplyOfStringsForNumbersLogsEachMemberOnceWithItsCount) {
  std::string rows;
  for (int i = 0; i < 2000; ++i) {
    if (i > 0) rows += ",";
    rows += "{\"ID\":\"" + std::to_string(i) + "\",\"LV\":\"3\"}";
  }
  server_.queueReply({200, "{\"status\":{\"flag\":0},\"data\":{\"LS\":[" + rows + "]}}"});
  testsupport::LogCapture log;
  int read = 0;
  Model::RequestWithCallBack(
      nullptr, "10702", "",
      [&read](std::string reply) {
        rapidjson::Document document;
        document.Parse(reply.c_str());
        for (const rapidjson::Value& row : document["data"]["LS"].GetArray()) {
          read += 1 + JsonSafeGetUtil<int>::get(row, "ID") + JsonSafeGetUtil<int>::get(row, "LV");
        }
      },
      Model::SYNC_NONE);
  ASSERT_TRUE(server_.waitForRequests(1));
  ASSERT_TRUE(settled());
  EXPECT_EQ(read, 2000) << "every wrong kind still reads as the default";
  std::vector<std::string> lines;
  for (const testsupport::LogCapture::Line& line : log.lines()) {
    if (line.tag == "JsonSafeGetUtil") lines.push_back(line.message);
  }
  const std::vector<std::string> expected = {
      "member \"ID\": a JSON value of kind 5 read as int; using the default",
      "member \"LV\": a JSON value of kind 5 read as int; using the default",
      "reply to \"10702\": 1999 more values of the wrong kind in \"ID\", each read as the default",
      "reply to \"10702\": 1999 more values of the wrong kind in \"LV\", each read as the default",
  };
  EXPECT_EQ(lines, expected);
}

}  // namespace
