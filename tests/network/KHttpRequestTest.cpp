// The download queue against a real loopback server: results in order on the
// main thread, one per frame; failing files; the speed report; resumed,
// refused and damaged files; purges in the middle of a transfer; and no
// worker thread left after shutdown.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/base/Director.h"
#include "engine/base/Scheduler.h"
#include "engine/events/CustomEvent.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "foundation/Base64.h"
#include "foundation/Md5.h"
#include "foundation/Md5Digest.h"
#include "network/KHttpRequest.h"
#include "support/BodyBound.h"
#include "support/FrameStepping.h"
#include "support/HttpTestServer.h"
#include "support/TempDir.h"

namespace {

using namespace std::chrono_literals;
using testsupport::HttpTestServer;
using Reply = HttpTestServer::Reply;

// One callback as the receiver saw it. The values are copied out of the packet, so a test can
// check them after later frames. When the packet was null, the fields taken from it keep their
// defaults.
struct Seen {
  bool finished = false;  // a final result (else a file's progress result)
  bool null = false;
  bool succeeded = false;
  int32_t code = 0;
  std::string data;
  std::string url;
  std::thread::id thread;
};

// The object that adds tasks; it writes down what reaches it.
class Receiver : public engine::Object {
 public:
  void onFinish(KHttpRequest*, HttpResponsePacket* result) { record(true, result); }
  void onFile(KHttpRequest*, HttpResponsePacket* result) { record(false, result); }

  std::vector<Seen> seen;
  std::function<void()> afterEach;

 private:
  void record(bool finished, HttpResponsePacket* result) {
    Seen entry;
    entry.finished = finished;
    entry.null = result == nullptr;
    if (result) {
      entry.succeeded = result->succeeded;
      entry.code = result->responseCode;
      entry.data = result->responseData;
      entry.url = result->request->url;
    }
    // Taken inside the callback, so a test can compare it with its own thread and prove where the
    // result was delivered.
    entry.thread = std::this_thread::get_id();
    seen.push_back(entry);
    if (afterEach) afterEach();
  }
};

// Makes the same bytes for the same size and seed. The i / 97 term breaks the 256-byte period that
// i * 13 alone would have, so a block written at a wrong offset shows up. With seed 1, byte 0 is
// 1, byte 1 is 14 and byte 97 is (1261 + 1 + 1) & 0xFF = 239.
std::string fileBytes(size_t size, int seed) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 13 + seed + i / 97) & 0xFF);
  return bytes;
}

// Gives the value of a Content-MD5 header: Base64 of the 16 raw digest bytes, not of their
// hexadecimal text.
std::string contentMd5(const std::string& bytes) {
  Md5Digest digest;
  digest.update(bytes.data(), bytes.size());
  std::string text;
  const std::string raw = digest.finishRaw();
  Util_Base64_Encode(reinterpret_cast<const unsigned char*>(raw.data()), raw.size(), text);
  return text;
}

class KHttpRequestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::setWallClock(&clock_);
    engine::FileUtils::getInstance().setWritablePath(folder_.path());
    ASSERT_TRUE(server_.start());
    // Starts with the fixture's own reference, which TearDown() releases. Tests that expect a
    // count of 1 check that the queue has given back whatever it took.
    receiver_ = new Receiver;
    director().getEventDispatcher()->addCustomEventListener(
        KHttpRequest::kDownloadSpeedEvent,
        [this](engine::CustomEvent* event) { speedReports_.push_back(*static_cast<int32_t*>(event->getUserData())); });
  }
  // The order matters: the shutdown joins the workers while the server and the receiver still
  // exist, and the wall clock is unset before the clock_ member goes away. The thread count is
  // checked here so that every test of this fixture also proves that it leaves no worker behind.
  void TearDown() override {
    KHttpRequest::shutdown();
    EXPECT_EQ(KHttpRequest::workerThreadCount(), 0u);
    server_.stop();
    receiver_->release();
    director().reset();
    engine::setWallClock(nullptr);
  }

  static engine::Director& director() { return *engine::Director::getInstance(); }
  // Asks for the shared queue at each call instead of keeping a pointer, as a test may purge it
  // midway.
  static KHttpRequest* queue() { return KHttpRequest::sharedHttpRequest(); }
  static SEL_KHttpResponse finish() { return KHttpRequest::handler(&Receiver::onFinish); }
  static SEL_KHttpResponse file() { return KHttpRequest::handler(&Receiver::onFile); }

  // Steps frames until `done` holds, while the server sees the downloads'
  // requests and gives its replies.
  bool stepUntil(const std::function<bool()>& done) {
    return testsupport::stepFramesUntil(done, [this] { return server_.traffic(); });
  }
  // Counts final results only; the progress results of single files do not end the wait. It counts
  // from the start of seen, so a test that runs several tasks in turn has to clear the list
  // between them. Returns false when stepping gave up first.
  bool finishedCount(size_t count) {
    return stepUntil([&] {
      size_t finished = 0;
      for (const Seen& entry : receiver_->seen) finished += entry.finished ? 1 : 0;
      return finished >= count;
    });
  }
  // Downloads land in zipPack/ below the writable path, which SetUp() points at the temporary
  // folder.
  std::string downloaded(const std::string& name) const { return folder_.read("zipPack/" + name); }
  bool downloadedExists(const std::string& name) const { return std::ifstream(folder_.file("zipPack/" + name)).good(); }

  engine::ManualClock clock_;
  testsupport::TempDir folder_;
  HttpTestServer server_;
  Receiver* receiver_ = nullptr;
  std::vector<int32_t> speedReports_;
};

TEST_F(KHttpRequestTest, GetAndPostAnswersArriveOnTheMainThreadAfterTheirRequests) {
  // Queued replies are used up in request order, so the GET gets the 404 and the POST the 200.
  server_.queueReply({404, "missing"});
  server_.queueReply({200, "posted"});
  queue()->addGetTask(server_.url("/missing"), receiver_, finish());
  queue()->addPostTask(server_.url("/form"), "a=1&b=2", receiver_, finish());
  // No frame has run yet, so both tasks must still count as pending, however fast the worker is.
  EXPECT_EQ(KHttpRequest::pendingCount(), 2);
  ASSERT_TRUE(finishedCount(2));

  const auto& seen = receiver_->seen;
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_FALSE(seen[0].succeeded);
  EXPECT_EQ(seen[0].code, 404);
  EXPECT_TRUE(seen[1].succeeded);
  EXPECT_EQ(seen[1].code, 200);
  EXPECT_EQ(seen[1].data, "posted");
  for (const Seen& entry : seen) EXPECT_EQ(entry.thread, std::this_thread::get_id());
  const auto requests = server_.requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].method, "GET");
  EXPECT_EQ(requests[1].method, "POST");
  EXPECT_EQ(requests[1].body, "a=1&b=2");
  EXPECT_EQ(KHttpRequest::pendingCount(), 0);
  // With nothing pending, the per-frame callback has to be off the scheduler again.
  EXPECT_FALSE(director().getScheduler()->isScheduled(&KHttpRequest::httpRequestCallback, queue()));
}

// A GET or POST body is refused past 32 MiB, whether its length is announced
// (refused before it comes) or not (chunked: refused as it passes the
// bound); one of exactly 32 MiB arrives whole.
TEST_F(KHttpRequestTest, ABodyPastTheBoundFailsItsTaskWhetherItsLengthIsAnnouncedOrNot) {
  for (const testsupport::BodyBoundCase& c : testsupport::bodyBoundCases(32u << 20)) {
    // Without this, finishedCount(1) would be met at once by the previous case's result.
    receiver_->seen.clear();
    server_.queueReply(c.reply());
    queue()->addGetTask(server_.url("/big"), receiver_, finish());
    ASSERT_TRUE(finishedCount(1)) << c.name;
    const Seen& seen = receiver_->seen[0];
    EXPECT_EQ(seen.succeeded, c.accepted) << c.name;
    if (c.accepted) {
      EXPECT_EQ(seen.data.size(), c.bytes) << c.name;
      // Compared inside EXPECT_TRUE because EXPECT_EQ would print both bodies, up to 32 MiB each,
      // on a mismatch.
      EXPECT_TRUE(seen.data == c.body()) << c.name << ": the body is not the one sent";
    } else {
      EXPECT_EQ(seen.data, "body too large") << c.name;
    }
  }
}

TEST_F(KHttpRequestTest, TheSecondOfThreeFilesFailingEndsTheTask) {
  server_.queueReply({200, "first"});
  server_.queueReply({500, "broken"});
  // A working answer for the third file: if the queue went on after the failure, the request count
  // and an extra progress result would show it.
  server_.setDefaultReply({200, "third"});
  queue()->addDownloadTask({server_.url("/a/one.zip"), server_.url("/a/two.zip"), server_.url("/a/three.zip")},
                           receiver_, finish(), file());
  ASSERT_TRUE(finishedCount(1));

  const auto& seen = receiver_->seen;
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_FALSE(seen[0].finished);
  EXPECT_EQ(seen[0].code, KHttpRequest::kProgressCode);
  EXPECT_TRUE(seen[0].succeeded);
  // The progress text holds the file's index from 0 and the number of files, both as strings.
  EXPECT_EQ(seen[0].data, "{\"data\":[\"0\",\"3\"]}");
  EXPECT_EQ(seen[0].url, server_.url("/a/one.zip"));
  EXPECT_TRUE(seen[1].finished);
  EXPECT_FALSE(seen[1].succeeded);
  EXPECT_EQ(seen[1].code, 500);
  EXPECT_EQ(server_.requestCount(), 2u) << "the third file is never asked for";
  EXPECT_EQ(downloaded("one.zip"), "first");
  EXPECT_FALSE(downloadedExists("two.zip"));
}

// The first transfer breaks after 25000 of 40000 bytes and is resumed for the other 15000; the
// second file adds 30000. The speed reports must therefore sum to 25000 + 15000 + 30000 = 70000.
// Counting the first part again on the resume would give 95000.
TEST_F(KHttpRequestTest, NamedFilesWithBodiesAndTheSpeedReportCountingEachByteOnce) {
  const std::string first = fileBytes(40000, 1);
  const std::string second = fileBytes(30000, 2);
  Reply cut{200, first};
  cut.honourRange = true;
  cut.cutAfterBytes = 25000;
  // Both replies for the first file carry the same ETag, marking the rest as part of the same
  // content.
  cut.headers = {{"ETag", "\"a\""}};
  Reply rest = cut;
  rest.cutAfterBytes = HttpTestServer::kWholeBody;
  server_.queueReply(cut);
  server_.queueReply(rest);
  server_.queueReply({200, second});
  // The three lists run in parallel: address, file name and POST body at the same index belong
  // together. The addresses are equal here, so only the name and the body tell the two files
  // apart.
  queue()->addDownloadTask({server_.url("/update"), server_.url("/update")}, {"csv_3.zip", "res_4.zip"},
                           {"MSG=one", "MSG=two"}, receiver_, finish(), file());
  ASSERT_TRUE(finishedCount(1));
  // The last report goes out with the last result; then the report stops.
  director().step(1.0f);
  director().step(1.0f);

  const auto& seen = receiver_->seen;
  ASSERT_EQ(seen.size(), 3u);
  // When names are given, the progress text has the file's name as a third element.
  EXPECT_EQ(seen[0].data, "{\"data\":[\"0\",\"2\",\"csv_3.zip\"]}");
  EXPECT_EQ(seen[1].data, "{\"data\":[\"1\",\"2\",\"res_4.zip\"]}");
  EXPECT_TRUE(seen[2].succeeded);
  EXPECT_EQ(seen[2].code, 200);
  EXPECT_EQ(downloaded("csv_3.zip"), first);
  EXPECT_EQ(downloaded("res_4.zip"), second);
  const auto requests = server_.requests();
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[0].body, "MSG=one");
  // The resumed request has to repeat the POST body along with its Range header.
  EXPECT_EQ(requests[1].body, "MSG=one");
  EXPECT_EQ(requests[1].header("Range"), "bytes=25000-");
  EXPECT_EQ(requests[2].body, "MSG=two");
  int64_t reported = 0;
  // Only the sum is checked, as the split into reports depends on how the transfer falls across
  // frames.
  for (const int32_t bytes : speedReports_) reported += bytes;
  EXPECT_EQ(reported, 70000);
  EXPECT_FALSE(director().getScheduler()->isScheduled(&KHttpRequest::httpRequestDownLoadSpeedCallback, queue()));
}

TEST_F(KHttpRequestTest, ADownloadAddedBesideAPendingGetStartsNoSpeedReport) {
  // The 300 ms delay keeps the GET's transfer open while the download is added behind it.
  server_.queueReply({200, "slow", 300ms});
  server_.setDefaultReply({200, "file"});
  queue()->addGetTask(server_.url("/get"), receiver_, finish());
  queue()->addDownloadTask({server_.url("/f.zip")}, {"f.zip"}, {}, receiver_, finish(), file());
  EXPECT_FALSE(director().getScheduler()->isScheduled(&KHttpRequest::httpRequestDownLoadSpeedCallback, queue()));
  ASSERT_TRUE(finishedCount(2));
  // A progress result of the download would have finished == false, so this fails if the file
  // overtook the GET.
  EXPECT_TRUE(receiver_->seen.front().finished) << "the GET's answer comes first";
  EXPECT_EQ(downloaded("f.zip"), "file");
}

// One row of the file tests: the replies in request order and the outcome they must lead to.
// Success and keeping the file are separate, since a 204 or an unasked 206 ends the task well but
// leaves no file.
struct FileCase {
  // Also becomes part of the test's name, where GoogleTest accepts only letters, digits and
  // underscores, and must be unique among the rows.
  const char* name;
  std::vector<Reply> replies;
  // The task succeeded; the file stayed.
  bool succeeded;
  bool kept;
  const char* failure;  // part of the final result's text when it failed
};

// GoogleTest finds this by its name and signature and prints the row's name instead of the raw
// bytes of the struct.
void PrintTo(const FileCase& row, std::ostream* out) { *out << row.name; }

class KHttpRequestFileTest : public KHttpRequestTest, public ::testing::WithParamInterface<FileCase> {};

// Built once and shared, so the replies, the digests and the final comparison all refer to the
// same 120000 bytes.
const std::string& archiveBytes() {
  static const std::string bytes = fileBytes(120000, 7);
  return bytes;
}

// Builds a reply that sends the archive and breaks off after `cut` bytes, or sends it whole for
// kWholeBody. `ranges` decides whether a Range request is honoured. An empty digest leaves the
// Content-MD5 header out altogether.
Reply archive(size_t cut, bool ranges, const std::string& digest) {
  Reply reply{200, archiveBytes()};
  reply.cutAfterBytes = cut;
  reply.honourRange = ranges;
  reply.headers = {{"ETag", "\"e1\""}};
  if (!digest.empty()) reply.headers.push_back({"Content-MD5", digest});
  return reply;
}

TEST_P(KHttpRequestFileTest, KeepsOnlyAWholeAndMatchingFile) {
  const FileCase& row = GetParam();
  for (const Reply& reply : row.replies) server_.queueReply(reply);
  // Any request beyond the row's own replies gets a 503, so a row cannot pass by way of extra
  // attempts that happen to succeed.
  server_.setDefaultReply({503, "busy"});
  queue()->addDownloadTask({server_.url("/csv_1.zip")}, {"csv_1.zip"}, {}, receiver_, finish(), file());
  ASSERT_TRUE(finishedCount(1));
  const Seen& last = receiver_->seen.back();
  EXPECT_EQ(last.succeeded, row.succeeded) << last.data;
  // A file that succeeded has its progress result, kept or not.
  EXPECT_EQ(receiver_->seen.size(), row.succeeded ? 2u : 1u);
  if (row.kept) {
    // Comparing digests keeps a failure message to two short strings instead of two archives.
    EXPECT_EQ(getStrMD5(downloaded("csv_1.zip")), getStrMD5(archiveBytes()));
  } else {
    EXPECT_FALSE(downloadedExists("csv_1.zip"));
  }
  if (!row.succeeded) {
    EXPECT_NE(last.data.find(row.failure), std::string::npos) << last.data;
  }
}

const size_t kWhole = HttpTestServer::kWholeBody;

// The resumed row has its digest only on the first reply, which is cut at 60000 of 120000 bytes.
// In the row that ignores ranges, the second reply starts again at byte 0, so the file must be
// rewritten: appending would give 60000 + 120000 = 180000 bytes and another MD5. The row that is
// short every time must end with the error of a cut transfer, not with the 503 that a fifth
// request would get.
INSTANTIATE_TEST_SUITE_P(
    Files, KHttpRequestFileTest,
    ::testing::Values(
        FileCase{"whole_with_digest", {archive(kWhole, true, contentMd5(archiveBytes()))}, true, true, ""},
        FileCase{"cut_halfway_then_resumed",
                 {archive(60000, true, contentMd5(archiveBytes())), archive(kWhole, true, "")},
                 true, true,
                 ""},
        FileCase{"range_ignored_whole_again", {archive(60000, false, ""), archive(kWhole, false, "")}, true, true, ""},
        FileCase{"wrong_digest", {archive(kWhole, true, contentMd5("other bytes"))}, false, false, "Content-MD5"},
        FileCase{"digest_not_base64", {archive(kWhole, true, "####")}, false, false, "Content-MD5"},
        FileCase{"short_every_time",
                 {archive(5000, true, ""), archive(5000, true, ""), archive(5000, true, ""), archive(5000, true, "")},
                 false, false,
                 "transfer closed"},
        FileCase{"no_content", {Reply{204, ""}}, true, false, ""},
        FileCase{"partial_content_unasked", {Reply{206, "part"}}, true, false, ""}),
    [](const ::testing::TestParamInfo<FileCase>& info) { return std::string(info.param.name); });

// The certificate is self-signed, so the handshake has to fail before any HTTP is spoken: the
// result has code 0 and the server counts no request. The test is skipped where the certificate
// cannot be made.
TEST_F(KHttpRequestTest, AnUntrustedTlsServerIsRefused) {
  std::string certificate, key;
  if (!testsupport::writeSelfSignedCertificate(folder_.path(), certificate, key)) GTEST_SKIP() << "no openssl tool";
  HttpTestServer tlsServer(certificate, key);
  ASSERT_TRUE(tlsServer.start());
  tlsServer.setDefaultReply({200, "archive"});
  queue()->addDownloadTask({tlsServer.url("/cfg_2.zip")}, receiver_, finish(), file());
  ASSERT_TRUE(finishedCount(1));
  EXPECT_FALSE(receiver_->seen.back().succeeded);
  EXPECT_EQ(receiver_->seen.back().code, 0);
  EXPECT_EQ(tlsServer.requestCount(), 0u);
  EXPECT_FALSE(downloadedExists("cfg_2.zip"));
  tlsServer.stop();
}

// With no file to fetch there is no progress result, only a successful final one. Its code stays 0
// because no server answered.
TEST_F(KHttpRequestTest, ADownloadWithoutAddressesEndsAtOnce) {
  queue()->addDownloadTask({}, {}, {}, receiver_, finish(), file());
  ASSERT_TRUE(finishedCount(1));
  ASSERT_EQ(receiver_->seen.size(), 1u);
  EXPECT_TRUE(receiver_->seen[0].succeeded);
  EXPECT_EQ(receiver_->seen[0].code, 0);
}

// Three files give three progress results and one final result, hence four frames. All of them
// must be waiting beforehand, or a frame with an empty queue would break the exact count.
TEST_F(KHttpRequestTest, OneResultPerFrame) {
  server_.setDefaultReply({200, "x"});
  queue()->addDownloadTask({server_.url("/1"), server_.url("/2"), server_.url("/3")}, receiver_, finish(), file());
  ASSERT_TRUE(server_.waitForRequests(3));
  // Let the worker queue all four results before the first frame looks: the
  // files are written (while the server answers), then a moment for the
  // results that follow each file.
  ASSERT_TRUE(testsupport::waitWithProgress(
      [this] { return downloadedExists("1") && downloadedExists("2") && downloadedExists("3"); },
      [this] { return server_.traffic(); }));
  std::this_thread::sleep_for(200ms);
  for (size_t frame = 1; frame <= 4; ++frame) {
    director().step(0.0f);
    EXPECT_EQ(receiver_->seen.size(), frame);
  }
  EXPECT_TRUE(receiver_->seen.back().finished);
}

TEST_F(KHttpRequestTest, APurgeMidTransferDropsItsResultsAndTheNextTaskIsDelivered) {
  server_.queueReply({200, "held", 20s});
  server_.setDefaultReply({200, "fresh"});
  queue()->addDownloadTask({server_.url("/old.zip")}, {"old.zip"}, {}, receiver_, finish(), file());
  // Makes sure that the worker is inside its transfer when the purge comes; a task purged earlier
  // would not test this path.
  ASSERT_TRUE(server_.waitForRequests(1));
  KHttpRequest::purgeSharedHttpRequest();
  EXPECT_EQ(KHttpRequest::pendingCount(), 0);
  EXPECT_EQ(KHttpRequest::workerThreadCount(), 1u) << "the old worker ends after its transfer";

  // Added while the old worker still waits on its transfer.
  queue()->addGetTask(server_.url("/new"), receiver_, finish());
  ASSERT_TRUE(finishedCount(1));
  ASSERT_EQ(receiver_->seen.size(), 1u);
  EXPECT_EQ(receiver_->seen[0].data, "fresh");
  // The old worker still sits in the held transfer while a second one has served the GET.
  EXPECT_EQ(KHttpRequest::workerThreadCount(), 2u);

  // The old transfer ends; nothing of it is delivered, and its worker is joined.
  server_.releaseHeld();
  // Frames are stepped here because the finished worker is joined from the main thread's side, not
  // by the purge itself.
  ASSERT_TRUE(stepUntil([] { return KHttpRequest::workerThreadCount() == 1; }));
  // Twenty more frames give a stray result of the old task the chance to show itself.
  for (int frame = 0; frame < 20; ++frame) director().step(0.0f);
  EXPECT_EQ(receiver_->seen.size(), 1u);
  EXPECT_EQ(receiver_->getReferenceCount(), 1) << "the dropped task released its target";
}

// Unlike the purge, a shutdown must break off the transfer and return with no worker left. The
// reply is held for 20 s, so a server that has given no reply yet proves that the shutdown did not
// sit it out.
TEST_F(KHttpRequestTest, ShutdownCancelsARunningTransferAndJoinsEveryWorker) {
  server_.setDefaultReply({200, "held", 20s});
  queue()->addDownloadTask({server_.url("/big.zip")}, receiver_, finish(), file());
  ASSERT_TRUE(server_.waitForRequests(1));
  KHttpRequest::shutdown();
  EXPECT_EQ(server_.repliesGiven(), 0) << "the shutdown waited for the held transfer";
  EXPECT_EQ(KHttpRequest::workerThreadCount(), 0u);
  EXPECT_TRUE(receiver_->seen.empty());
  EXPECT_EQ(receiver_->getReferenceCount(), 1);
}

// The length comes from Accept-Length alone: a Content-Length of 5 still gives 0. Of repeated
// headers the last one counts, so 1 and then 77 give 77, and a negative value gives 0.
TEST_F(KHttpRequestTest, AnnouncedLengthOfAHeadRequest) {
  const struct {
    std::vector<std::pair<std::string, std::string>> headers;
    long length;
  } rows[] = {
      {{{"Accept-Length", "123456"}}, 123456},
      {{{"Accept-Length", "1"}, {"Accept-Length", "77"}}, 77},
      {{{"Content-Length", "5"}}, 0},
      {{{"Accept-Length", "-4"}}, 0},
  };
  for (const auto& row : rows) {
    Reply reply{200, "x"};
    reply.headers = row.headers;
    server_.setDefaultReply(reply);
    // The call returns the length directly, with no task, receiver or frame involved.
    EXPECT_EQ(KHttpRequest::getDownloadFileLenth(server_.url("/size")), row.length);
  }
  EXPECT_EQ(server_.requests().back().method, "HEAD");
  // A failed connection gives 0 as well, so callers cannot tell it from a missing header.
  EXPECT_EQ(KHttpRequest::getDownloadFileLenth("http://127.0.0.1:9/closed"), 0);
}

}  // namespace
