// Check replies and progress texts read from outside: lists, sizes that do
// not fit, and texts that are not of their form.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "network/UpdateReplyReader.h"

namespace {

// Feeds rows of reply text to UpdateReplyReader's static readers and compares verdict, reason and
// parsed fields. A reply whose "data" is an object is accepted even when members inside it have
// the wrong type, which are then dropped; any other shape is refused and leaves the output at its
// defaults. The last test turns version lists into pairs of the version to ask for and the version
// to store.
TEST(UpdateReplyReaderTest, CheckReplies) {
  const struct {
    std::string text;
    bool valid;
    std::vector<int> tables;
    std::vector<int> resources;
    // CS and SS added and held at the int32_t limits: 2147483647 + 10 stays INT32_MAX, and a
    // string such as "5" counts as 0.
    int32_t size;
  } rows[] = {
      {"{\"data\":{\"CVer\":[3,0,7],\"SVer\":[1],\"CS\":100,\"SS\":50}}", true, {3, 0, 7}, {1}, 150},
      {"{\"data\":{\"CVer\":[\"3\",4.5,null,true,-2],\"CS\":\"5\"}}", true, {-2}, {}, 0},
      {"{\"data\":{\"CS\":2147483647,\"SS\":10}}", true, {}, {}, INT32_MAX},
      {"{\"data\":{\"CS\":-2147483648,\"SS\":-1}}", true, {}, {}, INT32_MIN},
      {"{\"data\":{\"CVer\":{\"0\":1},\"SVer\":7}}", true, {}, {}, 0},
      {"{\"data\":[1]}", false, {}, {}, 0},
      {"{\"data\":null}", false, {}, {}, 0},
      {"[{\"data\":{}}]", false, {}, {}, 0},
      {"", false, {}, {}, 0},
      {std::string(300000, '['), false, {}, {}, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text.substr(0, 60));
    UpdateReplyReader::CheckReply reply;
    std::string why;
    EXPECT_EQ(UpdateReplyReader::readCheckReply(row.text, &reply, &why), row.valid);
    EXPECT_EQ(why.empty(), row.valid);
    EXPECT_EQ(reply.tableVersions, row.tables);
    EXPECT_EQ(reply.resourceVersions, row.resources);
    EXPECT_EQ(reply.announcedSize, row.size);
  }
  EXPECT_EQ(UpdateReplyReader::addSizes(INT32_MAX, INT32_MAX), INT32_MAX);
}

TEST(UpdateReplyReaderTest, ProgressTexts) {
  const struct {
    const char* text;
    bool valid;
    // Numbers arrive as strings here; "99999999999" is held at INT32_MAX, while "x" gives 0.
    int32_t index;
    int32_t count;
    const char* name;
  } rows[] = {
      {"{\"data\":[\"1\",\"3\",\"csv_3.zip\"]}", true, 1, 3, "csv_3.zip"},
      {"{\"data\":[\"0\",\"2\"]}", true, 0, 2, ""},
      {"{\"data\":[\"99999999999\",\"x\",7]}", true, INT32_MAX, 0, ""},
      {"{\"data\":[1,2,\"a.zip\"]}", false, 0, 0, ""},
      {"{\"data\":[\"1\"]}", false, 0, 0, ""},
      {"{\"data\":\"1,2\"}", false, 0, 0, ""},
      {"not json", false, 0, 0, ""},
  };
  for (const auto& row : rows) {
    UpdateReplyReader::FileProgress progress;
    EXPECT_EQ(UpdateReplyReader::readFileProgress(row.text, &progress), row.valid) << row.text;
    EXPECT_EQ(progress.index, row.index) << row.text;
    EXPECT_EQ(progress.count, row.count) << row.text;
    EXPECT_EQ(progress.name, row.name) << row.text;
  }
}

TEST(UpdateReplyReaderTest, AnEntryZeroCarriesLaterVersionsForward) {
  using Archives = std::vector<std::pair<int, int>>;
  // The 0 swallows what follows it: 7 and 9 get no archive, and 9 is stored once archive 0 is in.
  // With false, each entry stands for itself.
  EXPECT_EQ(UpdateReplyReader::archiveVersions({3, 0, 7, 9}, true), (Archives{{3, 3}, {0, 9}}));
  EXPECT_EQ(UpdateReplyReader::archiveVersions({0}, true), (Archives{{0, 0}}));
  EXPECT_EQ(UpdateReplyReader::archiveVersions({0, 4}, false), (Archives{{0, 0}, {4, 4}}));
  EXPECT_EQ(UpdateReplyReader::archiveVersions({}, true), Archives{});
}

}  // namespace
