// Playback of a recorded battle stream through the handler table.
#include <gtest/gtest.h>

#include "NetTestSupport.h"
#include "engine/platform/FileUtils.h"
#include "network/NetManager.h"
#include "support/LogCapture.h"
#include "support/LoopbackTcpServer.h"
#include "support/TempDir.h"

namespace {

using nettest::MessageRecorder;
using nettest::request;
using testsupport::LoopbackTcpServer;

std::string lengthField(uint32_t length) {
  std::string bytes(4, '\0');
  std::memcpy(&bytes[0], &length, 4);
  return bytes;
}

TEST(NetManagerPlaybackTest, WholeRecordsAreDispatchedAndACutRecordEndsThePlayback) {
  const std::vector<std::string> records = {request(80101, "move"), request(80102, std::string(5000, 'b')),
                                            request(80101, "")};
  std::string whole;
  for (const std::string& record : records) whole += LoopbackTcpServer::frame(record);
  const std::string cutRecord = LoopbackTcpServer::frame(request(80101, "cut short"));

  struct Case {
    const char* name;
    std::string file;
    size_t dispatched;
    const char* logText;  // expected in the log, or null
  };
  const Case cases[] = {
      {"empty file", "", 0, nullptr},
      {"three records", whole, 3, nullptr},
      {"a fourth record cut short", whole + cutRecord.substr(0, cutRecord.size() - 3), 3, "cut short"},
      {"a length cut short", whole + cutRecord.substr(0, 2), 3, "inside a record length"},
      {"a length beyond any frame", whole + lengthField(0x7FFFFFF0u) + "xxxx", 3, "impossible length"},
      {"a negative length", whole + lengthField(0xFFFFFFFFu), 3, "impossible length"},
      {"a record without a message id", whole + lengthField(2) + "ab" + LoopbackTcpServer::frame(records[0]), 3,
       "impossible length"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::TempDir dir;
    dir.write("rec.data", c.file);
    NetManager net("Playback");
    MessageRecorder recorder;
    net.addCallback(80101, &recorder, &MessageRecorder::onMessage);
    net.addCallback(80102, &recorder, &MessageRecorder::onOther);
    net.setHeadCallback([](void*, unsigned) { return true; });  // playback never asks it
    testsupport::LogCapture log;
    EXPECT_EQ(net.playbackFile(dir.file("rec.data")), static_cast<int>(c.dispatched));
    ASSERT_EQ(recorder.messages.size(), c.dispatched);
    for (size_t i = 0; i < c.dispatched; ++i) EXPECT_EQ(recorder.messages[i].payload, records[i]);
    if (c.logText) {
      EXPECT_TRUE(log.contains(c.logText)) << c.logText;
    }
  }
}

TEST(NetManagerPlaybackTest, PlaybackReadsTheRecordingOfTheWritableFolder) {
  testsupport::TempDir dir;
  engine::FileUtils& files = engine::FileUtils::getInstance();
  const std::string previous = files.getWritablePath();
  files.setWritablePath(dir.path());
  NetManager net("Playback");
  MessageRecorder recorder;
  net.addCallback(80101, &recorder, &MessageRecorder::onMessage);

  net.playback();  // no recording yet: nothing happens
  EXPECT_TRUE(recorder.messages.empty());

  dir.write(NetManager::kRecordingFile,
            LoopbackTcpServer::frame(request(80101, "a")) + LoopbackTcpServer::frame(request(80101, "b")));
  net.playback();
  files.setWritablePath(previous);
  ASSERT_EQ(recorder.messages.size(), 2u);
  EXPECT_EQ(recorder.messages[1].payload, request(80101, "b"));
}

}  // namespace
