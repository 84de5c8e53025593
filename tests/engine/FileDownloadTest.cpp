// Files fetched straight to disk against a real loopback server: what is kept,
// resuming a cut transfer with a range request, servers that ignore ranges,
// short bodies, refused answers and peers, and the byte count.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "engine/http/FileDownload.h"
#include "engine/http/HttpTransfer.h"
#include "support/HttpTestServer.h"
#include "support/TempDir.h"

namespace {

using engine::FileDownload;
using testsupport::HttpTestServer;
using Reply = HttpTestServer::Reply;

// 100 000 bytes that differ along the way, so a misplaced part shows.
std::string sourceBytes() {
  // The term i * 7 alone repeats every 256 bytes, so a part shifted by 256 would look right.
  // Adding i / 251 breaks that: byte 0 is 0, while byte 256 is (1792 + 1) & 0xFF = 1.
  std::string bytes(100000, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
  return bytes;
}

// Builds the 200 answer that the cases vary. `cutAfter` ends the body early, `ranges` set to false
// makes the server send the whole body even to a range request, and empty `headers` take away the
// ETag that a resume needs as its validator.
Reply whole(size_t cutAfter = HttpTestServer::kWholeBody, bool ranges = true,
            HttpTestServer::Headers headers = {{"ETag", "\"v1\""}}) {
  Reply reply{200, sourceBytes()};
  reply.contentType = "application/zip";
  reply.headers = std::move(headers);
  reply.cutAfterBytes = cutAfter;
  reply.honourRange = ranges;
  return reply;
}

// One scripted exchange: the replies the server gives in order, and what the fetch must report
// after them.
struct FetchCase {
  const char* name;
  std::vector<Reply> replies;
  bool succeeded;
  // Counts the further requests after a break, including those that fetch the whole file again
  // without a Range header.
  int resumes;
  // The Range and If-Range headers of the second request ("" when none was made).
  const char* secondRange;
  const char* secondIfRange;
  // The status of the last answer: 206 after a resumed part, but 200 when the server ignored the
  // range.
  long code;
  // A fragment that the error text must contain. An empty one is found in any string, so it checks
  // nothing.
  const char* error;
};

// GoogleTest finds this by argument-dependent lookup and shows the row's name in its messages;
// without it, it would dump the raw bytes of the struct.
void PrintTo(const FetchCase& row, std::ostream* out) { *out << row.name; }

class FileDownloadTableTest : public ::testing::TestWithParam<FetchCase> {};

TEST_P(FileDownloadTableTest, KeepsOnlyTheWholeFile) {
  const FetchCase& row = GetParam();
  HttpTestServer server;
  ASSERT_TRUE(server.start());
  for (const Reply& reply : row.replies) server.queueReply(reply);
  // Answers any request beyond the queued replies, so an unexpected extra attempt shows up as code
  // 500 in the row's checks.
  server.setDefaultReply({500, "no more"});
  testsupport::TempDir folder;
  const std::string path = folder.file("file.zip");

  size_t counted = 0;
  FileDownload::Options options;
  options.url = server.url("/csv_3.zip");
  // Runs during the fetch and adds to a local, which is fine because fetch has returned before
  // `counted` is read.
  options.onNewBytes = [&](size_t bytes) { counted += bytes; };
  const FileDownload::Outcome outcome = FileDownload::fetch(path, options);

  EXPECT_EQ(outcome.succeeded, row.succeeded) << outcome.error;
  EXPECT_EQ(outcome.resumes, row.resumes);
  EXPECT_EQ(outcome.code, row.code);
  EXPECT_NE(outcome.error.find(row.error), std::string::npos) << outcome.error;
  const auto requests = server.requests();
  // Has to stop the test on failure, since the next line indexes the first request.
  ASSERT_GE(requests.size(), 1u);
  EXPECT_EQ(requests[0].header("Range"), "");
  // An empty expectation covers two cases: no second request was made, or it was made without the
  // header.
  EXPECT_EQ(requests.size() > 1 ? requests[1].header("Range") : "", std::string(row.secondRange));
  EXPECT_EQ(requests.size() > 1 ? requests[1].header("If-Range") : "", std::string(row.secondIfRange));
  // A success keeps a file only from a 200, or from the 206 to its own range request.
  EXPECT_EQ(outcome.kept, row.succeeded && (row.code == 200 || row.resumes > 0));
  // `kept` is narrower than `succeeded`: a 204 or 201 succeeds, yet no file may appear.
  if (outcome.kept) {
    // In the range_ignored row 50000 bytes arrive and then all 100000 again, so appending the
    // second body to the first would give 150000 bytes and fail here.
    EXPECT_EQ(folder.read("file.zip"), sourceBytes());
    EXPECT_EQ(outcome.bytes, 100000);
    // Every byte of the file counted once, also when it was fetched twice.
    EXPECT_EQ(counted, 100000u);
  } else {
    EXPECT_FALSE(std::ifstream(path).good()) << "a failed fetch, or one of no content, leaves no file";
  }
}

Reply status(int code, const char* body) { return Reply{code, body}; }

// The range 10-13 fits the four bytes of the body, so the only thing wrong is the start: the row
// that uses this asked for the bytes from 50000 on.
Reply wrongPlace() {
  Reply reply{206, "xxxx"};
  reply.headers = {{"Content-Range", "bytes 10-13/100000"}};
  return reply;
}

// A cut after 50000 bytes leads to "bytes=50000-" with the strong ETag as If-Range; with a weak
// tag or none, the second request carries neither header. In always_cut the fetch gives up after
// three resumes, so four of the five replies are used. In cut_before_any_byte nothing arrived, and
// the fetch fails without a second request. The row names become test names, so they must be
// unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Fetches, FileDownloadTableTest,
    ::testing::Values(
        FetchCase{"whole", {whole()}, true, 0, "", "", 200, ""},
        FetchCase{"cut_then_rest", {whole(50000), whole()}, true, 1, "bytes=50000-", "\"v1\"", 206, ""},
        FetchCase{"cut_twice", {whole(30000), whole(30000), whole()}, true, 2, "bytes=30000-", "\"v1\"", 206, ""},
        // The whole body again answers the range request: the file starts over.
        FetchCase{"range_ignored",
                  {whole(50000, false), whole(HttpTestServer::kWholeBody, false)},
                  true,
                  1,
                  "bytes=50000-",
                  "\"v1\"",
                  200,
                  ""},
        FetchCase{"always_cut",
                  {whole(1000), whole(1000), whole(1000), whole(1000), whole(1000)},
                  false,
                  3,
                  "bytes=1000-",
                  "\"v1\"",
                  206,
                  ""},
        FetchCase{"not_found", {status(404, "missing")}, false, 0, "", "", 404, "status 404"},
        // Done, with nothing to keep.
        FetchCase{"no_content", {status(204, "")}, true, 0, "", "", 204, ""},
        // Without a validator the rest might be another version's: whole again.
        FetchCase{"cut_without_a_validator_fetched_whole",
                  {whole(50000, true, {}), whole(HttpTestServer::kWholeBody, true, {})},
                  true,
                  1,
                  "",
                  "",
                  200,
                  ""},
        FetchCase{"cut_with_only_a_weak_tag_fetched_whole",
                  {whole(50000, true, {{"ETag", "W/\"v1\""}}), whole(HttpTestServer::kWholeBody, true, {})},
                  true,
                  1,
                  "",
                  "",
                  200,
                  ""},
        FetchCase{"created", {status(201, "made")}, true, 0, "", "", 201, ""},
        // A part nobody asked for is no file either.
        FetchCase{"partial_content_unasked", {status(206, "part")}, true, 0, "", "", 206, ""},
        FetchCase{"rest_from_the_wrong_place",
                  {whole(50000), wrongPlace()},
                  false,
                  1,
                  "bytes=50000-",
                  "\"v1\"",
                  206,
                  "wrong place"},
        FetchCase{"cut_before_any_byte", {whole(0)}, false, 0, "", "", 200, ""}),
    [](const ::testing::TestParamInfo<FetchCase>& info) { return std::string(info.param.name); });

TEST(FileDownloadTest, AnAnnouncedLengthTheBodyDoesNotReachFails) {
  // A range answer that says the whole is longer than what it brings.
  HttpTestServer server;
  ASSERT_TRUE(server.start());
  server.queueReply(whole(40000));
  // Brings the 60000 bytes from offset 40000, exactly as its range says. Only the total of 200000
  // is untrue, so the start and part length match and the final length check has to catch it.
  Reply lying{206, sourceBytes().substr(40000)};
  lying.headers = {{"Content-Range", "bytes 40000-99999/200000"}};
  server.queueReply(lying);
  testsupport::TempDir folder;
  FileDownload::Options options;
  options.url = server.url("/f");
  // One resume uses up both queued replies, so the fetch has to judge the 100000 bytes it holds
  // instead of asking for more.
  options.resumeAttempts = 1;
  const FileDownload::Outcome outcome = FileDownload::fetch(folder.file("f"), options);
  EXPECT_FALSE(outcome.succeeded);
  EXPECT_EQ(outcome.announcedLength, 200000);
  EXPECT_NE(outcome.error.find("100000 of 200000"), std::string::npos) << outcome.error;
  EXPECT_FALSE(std::ifstream(folder.file("f")).good());
}

TEST(FileDownloadTest, PostBodyValidatorAndDigestOfTheWholeAnswer) {
  HttpTestServer server;
  ASSERT_TRUE(server.start());
  // Breaks off after 10 bytes so that a second request is needed. The headers set next replace the
  // default ones, including the strong "v1" tag.
  Reply first = whole(10);
  first.headers = {{"ETag", "W/\"weak\""},
                   {"Last-Modified", "Tue, 06 Jan 2026 10:00:00 GMT"},
                   {"Content-MD5", "digest-of-the-whole"}};
  server.queueReply(first);
  Reply rest = whole();
  // This digest belongs to the partial answer alone; the outcome must keep the one from the first
  // answer, which describes the whole file.
  rest.headers = {{"Last-Modified", "Tue, 06 Jan 2026 10:00:00 GMT"}, {"Content-MD5", "digest-of-the-part"}};
  server.queueReply(rest);
  testsupport::TempDir folder;
  FileDownload::Options options;
  options.url = server.url("/update");
  // Setting a body turns the request into a POST, and the resumed request must carry the same body
  // again, as the checks on both requests show.
  options.body = "MSG=%7B%7D";
  const FileDownload::Outcome outcome = FileDownload::fetch(folder.file("u"), options);
  ASSERT_TRUE(outcome.succeeded) << outcome.error;
  const auto requests = server.requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].method, "POST");
  EXPECT_EQ(requests[1].body, "MSG=%7B%7D");
  // A weak tag cannot validate a range; the date can.
  EXPECT_EQ(requests[1].header("If-Range"), "Tue, 06 Jan 2026 10:00:00 GMT");
  EXPECT_EQ(outcome.contentMd5, "digest-of-the-whole");
}

TEST(FileDownloadTest, UnverifiablePeerAndUnopenableFileFailWithoutAFile) {
  testsupport::TempDir folder;
  std::string certificate, key;
  // When no certificate can be written the TLS half is skipped and only the file error below is
  // tested.
  if (testsupport::writeSelfSignedCertificate(folder.path(), certificate, key)) {
    HttpTestServer tlsServer(certificate, key);
    ASSERT_TRUE(tlsServer.start());
    tlsServer.setDefaultReply(whole());
    FileDownload::Options options;
    options.url = tlsServer.url("/f");
    const FileDownload::Outcome outcome = FileDownload::fetch(folder.file("tls"), options);
    EXPECT_FALSE(outcome.succeeded);
    // No HTTP status ever arrived, because the self-signed certificate ends the connection before
    // a request is sent; the request count of 0 confirms it.
    EXPECT_EQ(outcome.code, -1);
    EXPECT_EQ(tlsServer.requestCount(), 0u);
    EXPECT_FALSE(std::ifstream(folder.file("tls")).good());
  }
  FileDownload::Options options;
  options.url = "http://127.0.0.1:9/never";
  // The parent folders do not exist, so the target cannot be opened; `fileError` tells this apart
  // from a failed transfer.
  const FileDownload::Outcome outcome = FileDownload::fetch(folder.file("missing/folder/f"), options);
  EXPECT_TRUE(outcome.fileError);
  EXPECT_FALSE(outcome.succeeded);
}

TEST(FileDownloadTest, ACancelFlagEndsAHeldTransfer) {
  HttpTestServer server;
  ASSERT_TRUE(server.start());
  Reply held = whole();
  held.delay = std::chrono::milliseconds(20000);
  server.setDefaultReply(held);
  // Already set before the fetch starts, so no second thread is needed. Options holds only the
  // address, so the flag has to outlive the call.
  std::atomic<bool> cancel{true};
  testsupport::TempDir folder;
  FileDownload::Options options;
  options.url = server.url("/f");
  options.cancel = &cancel;
  const FileDownload::Outcome outcome = FileDownload::fetch(folder.file("f"), options);
  EXPECT_FALSE(outcome.succeeded);
  EXPECT_EQ(outcome.error, "cancelled");
  // The reply is held for 20 seconds, so a count of 0 proves that the fetch returned before it was
  // given.
  EXPECT_EQ(server.repliesGiven(), 0) << "the transfer waited for the held reply";
  server.stop();
}

TEST(HttpTransferTest, HeadReadsHeadersWithoutABody) {
  HttpTestServer server;
  ASSERT_TRUE(server.start());
  Reply reply{200, "body that is not sent"};
  // The same header twice in different case: the lookup ignores case and the later value wins,
  // hence "34" for a third spelling.
  reply.headers = {{"Accept-Length", "12"}, {"accept-length", "34"}};
  server.setDefaultReply(reply);
  engine::HttpTransfer transfer(engine::HttpTransfer::Method::Head, server.url("/size"));
  std::string body;
  transfer.setBodySink([&](const char* data, size_t size) {
    body.append(data, size);
    return true;
  });
  const engine::HttpTransfer::Result result = transfer.perform();
  EXPECT_TRUE(result.completed);
  EXPECT_EQ(result.code, 200);
  // The server was given a body for this reply, so an empty string shows that none of it reached
  // the sink.
  EXPECT_EQ(body, "");
  EXPECT_EQ(result.header("ACCEPT-LENGTH"), "34");
  ASSERT_EQ(server.requestCount(), 1u);
  EXPECT_EQ(server.requests()[0].method, "HEAD");
}

}  // namespace
