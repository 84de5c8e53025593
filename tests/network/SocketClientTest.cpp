/*
 * Drives SocketClient over real loopback connections against a scripted server: connecting,
 * sending, receiving into its buffer and the ways a link ends. A test scripts the server, starts
 * it, connects a client and then polls recv until enough bytes are readable or the link has
 * closed. Most waits are bounded by lack of progress, not by total time, so a slow machine does
 * not fail them. The connect time-out is the exception in using the engine clock, which that test
 * moves by hand.
 */
#include "network/SocketClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "RecordingLagHooks.h"
#include "engine/base/Clock.h"
#include "support/LoopbackTcpServer.h"
#include "support/ProgressWait.h"

namespace {

using testsupport::LoopbackTcpServer;
using namespace std::chrono_literals;

// Receives until `enough` holds or the link closes, while bytes come.
template <class Predicate>
int receiveUntil(SocketClient& client, bool& closed, Predicate enough) {
  // Returns the result of the last recv, which lets a caller tell how the link ended. Only
  // positive results count as progress, so a link that stays open but silent ends the wait at the
  // stall limit.
  int last = 0;
  int64_t received = 0;
  closed = false;
  testsupport::waitWithProgress([&] { return closed || enough(); }, [&received] { return received; },
                                testsupport::kStallLimit, [&] {
                                  last = client.recv(closed);
                                  if (last > 0) received += last;
                                });
  return last;
}

// No lag event at all shows that the port is rejected before the host is looked at, since a
// resolution would have recorded addIpTask.
TEST(SocketClientTest, PortZeroFailsWithoutResolving) {
  RecordingLagHooks hooks;
  SocketClient client;
  EXPECT_FALSE(client.connect("127.0.0.1", 0, nullptr));
  EXPECT_FALSE(client.isConnected());
  EXPECT_TRUE(hooks.events().empty());
}

// A client that never connected gives -1 from recv and sets `closed`; a link closed by the peer
// gives 0 instead, as PeerCloseIsReportedAsClosed shows.
TEST(SocketClientTest, RefusedConnectFailsAndLeavesTheClientClosed) {
  SocketClient client;
  EXPECT_FALSE(client.connect("127.0.0.1", LoopbackTcpServer::unusedPort(), nullptr));
  EXPECT_FALSE(client.isConnected());
  bool closed = false;
  EXPECT_EQ(client.recv(closed), -1);
  EXPECT_TRUE(closed);
  EXPECT_EQ(client.send("x", 1), -1);
}

TEST(SocketClientTest, UnresolvableHostFails) {
  SocketClient client;
  EXPECT_FALSE(client.connect("", 4000, nullptr));
  EXPECT_FALSE(client.isConnected());
}

// Connects, exchanges one frame each way and returns the lag events reported.
std::vector<std::string> exchangeOneFrame(LoopbackTcpServer& server) {
  // The script is queued before start. The checks in this helper are EXPECTs because gtest's
  // ASSERT macros need a function that returns void.
  server.expectFrame("ping").sendFrame("pong");
  server.start();
  RecordingLagHooks hooks;
  SocketClient client;
  EXPECT_TRUE(client.connect(server.host(), server.port(), nullptr));
  EXPECT_TRUE(client.isConnected());
  const std::string ping = LoopbackTcpServer::frame("ping");
  EXPECT_EQ(client.send(ping.data(), static_cast<unsigned>(ping.size())), static_cast<int>(ping.size()));
  bool closed = false;
  // A frame is four bytes of header and the text, so "pong" is complete at 8 readable bytes and
  // its text starts at offset 4.
  receiveUntil(client, closed, [&] { return client.getReadableBytes() >= 8; });
  char reply[8] = {};
  EXPECT_EQ(client.read(reply, 8), 8);
  EXPECT_EQ(std::string(reply + 4, 4), "pong");
  EXPECT_EQ(client.getReadableBytes(), 0);
  // The server works through its script on its own, so its failures are read only after the script
  // has finished.
  EXPECT_TRUE(server.waitForScript());
  EXPECT_TRUE(server.failures().empty());
  return hooks.events();
}

TEST(SocketClientTest, ConnectsOverIPv4AndMeasuresTheResolution) {
  LoopbackTcpServer server(LoopbackTcpServer::Family::IPv4);
  ASSERT_TRUE(server.listening());
  EXPECT_EQ(exchangeOneFrame(server), (std::vector<std::string>{"addIpTask", "endIpTask 127.0.0.1"}));
}

// With an IPv6 address the connection works without either resolution event. A machine without an
// IPv6 loopback skips the test.
TEST(SocketClientTest, ConnectsOverIPv6WithoutAResolutionMeasurement) {
  LoopbackTcpServer server(LoopbackTcpServer::Family::IPv6);
  if (!server.listening()) GTEST_SKIP() << "no IPv6 loopback on this machine";
  EXPECT_TRUE(exchangeOneFrame(server).empty());
}

TEST(SocketClientTest, GetChecksCapacityAndReadableBytes) {
  LoopbackTcpServer server;
  server.sendRaw("abcdef");
  server.start();
  SocketClient client;
  ASSERT_TRUE(client.connect(server.host(), server.port(), nullptr));
  bool closed = false;
  // TCP may deliver the six bytes in pieces, so the test waits for all of them before it checks
  // exact counts.
  receiveUntil(client, closed, [&] { return client.getReadableBytes() >= 6; });
  ASSERT_EQ(client.getReadableBytes(), 6);

  std::vector<char> out(SocketClient::kInitialReceiveCapacity + 1);
  // get copies without consuming. It gives -1 for a count above the buffer's capacity, 0 when
  // fewer bytes are readable than asked for (7 of 6), and otherwise the count, after which all 6
  // are still readable. skipBytes(2) then drops "ab", and read consumes "cdef".
  EXPECT_EQ(client.get(out.data(), static_cast<int>(out.size())), -1);
  EXPECT_EQ(client.get(out.data(), 7), 0);
  EXPECT_EQ(client.get(out.data(), 6), 6);
  EXPECT_EQ(client.getReadableBytes(), 6);
  client.skipBytes(2);
  EXPECT_EQ(client.read(out.data(), 4), 4);
  EXPECT_EQ(std::string(out.data(), 4), "cdef");
}

TEST(SocketClientTest, PeerCloseIsReportedAsClosed) {
  LoopbackTcpServer server;
  server.acceptConnection().disconnect();
  server.start();
  SocketClient client;
  ASSERT_TRUE(client.connect(server.host(), server.port(), nullptr));
  bool closed = false;
  // The predicate never holds, so the wait ends by the close or by the stall limit; checking
  // `closed` tells the two apart.
  const int result = receiveUntil(client, closed, [] { return false; });
  EXPECT_TRUE(closed);
  EXPECT_EQ(result, 0);
  EXPECT_FALSE(client.isConnected());
}

// Nothing is consumed here, so the buffer grows to its maximum and fills up while 65536 bytes are
// still to come. The client then ends the link itself, with the same result as a close by the
// peer: 0 and `closed` set. The server's pause keeps its end open, so the close cannot come from
// there.
TEST(SocketClientTest, ReceiveBufferGrowsOnceThenAFullBufferEndsTheLink) {
  LoopbackTcpServer server;
  server.sendRaw(std::string(SocketClient::kMaxReceiveCapacity + 65536, 'x')).pause(10s);
  server.start();
  SocketClient client;
  ASSERT_TRUE(client.connect(server.host(), server.port(), nullptr));
  bool closed = false;
  const int result = receiveUntil(client, closed, [] { return false; });
  EXPECT_TRUE(closed);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(client.getReceiveCapacity(), SocketClient::kMaxReceiveCapacity);
  EXPECT_FALSE(client.isConnected());
  server.stop();
}

// The data is 1000 bytes more than the initial capacity, so it fits only if the space of consumed
// bytes is used again. An unchanged capacity at the end shows that the buffer was compacted and
// not enlarged.
TEST(SocketClientTest, ConsumedBytesMoveDownWhenTheBufferIsFull) {
  const std::string bytes(SocketClient::kInitialReceiveCapacity + 1000, 'y');
  LoopbackTcpServer server;
  server.sendRaw(bytes).pause(10s);
  server.start();
  SocketClient client;
  ASSERT_TRUE(client.connect(server.host(), server.port(), nullptr));
  bool closed = false;
  size_t taken = 0;
  std::vector<char> chunk(4096);
  // Progress is measured in bytes taken out, not in bytes received, so a client that receives but
  // never frees space would stall.
  testsupport::waitWithProgress(
      [&] { return taken >= bytes.size() || closed; }, [&taken] { return static_cast<int64_t>(taken); },
      testsupport::kStallLimit, [&] {
        client.recv(closed);
        // Limits the read to what is there and to the 4096 bytes of `chunk`.
        const int available = std::min<int>(client.getReadableBytes(), static_cast<int>(chunk.size()));
        if (available > 0) taken += static_cast<size_t>(client.read(chunk.data(), available));
      });
  EXPECT_FALSE(closed);
  EXPECT_EQ(taken, bytes.size());
  EXPECT_EQ(client.getReceiveCapacity(), SocketClient::kInitialReceiveCapacity);
  server.stop();
}

TEST(SocketClientTest, SendThatWouldBlockWaitsForThePeer) {
  // Far more than the socket buffers hold: the send must wait, not drop the link.
  constexpr size_t kFrames = 256;
  // With its four-byte header a frame is 65540 bytes, so 256 of them make 16,778,240 bytes.
  const std::string frame = LoopbackTcpServer::frame(std::string(65536, 'z'));
  std::string bytes;
  for (size_t i = 0; i < kFrames; ++i) bytes += frame;
  LoopbackTcpServer server;
  // The server reads nothing for the first 300 ms, which fills the socket buffers and makes the
  // send wait. Its handler gives no replies, because this client never receives.
  server.acceptConnection().pause(300ms);
  server.setFrameHandler([](const std::string&) { return std::vector<std::string>(); });
  server.start();
  SocketClient client;
  ASSERT_TRUE(client.connect(server.host(), server.port(), nullptr));
  EXPECT_EQ(client.send(bytes.data(), static_cast<unsigned>(bytes.size())), static_cast<int>(bytes.size()));
  EXPECT_TRUE(client.isConnected());
  EXPECT_TRUE(server.waitForFrames(kFrames));
}

// The peer reads nothing for 10 s and 64 MiB do not fit into the socket buffers, so the send is
// still blocked when the check turns true after 200 ms. An aborted send gives a negative result
// and also closes the link.
TEST(SocketClientTest, AbortCheckEndsABlockedSend) {
  const std::string bytes(64 << 20, 'q');
  LoopbackTcpServer server;
  server.acceptConnection().pause(10s);
  server.start();
  SocketClient client;
  ASSERT_TRUE(client.connect(server.host(), server.port(), nullptr));
  const auto abortAt = std::chrono::steady_clock::now() + 200ms;
  client.setAbortCheck([abortAt] { return std::chrono::steady_clock::now() >= abortAt; });
  EXPECT_LT(client.send(bytes.data(), static_cast<unsigned>(bytes.size())), 0);
  EXPECT_FALSE(client.isConnected());
  server.stop();
}

TEST(SocketClientTest, ConnectTimesOutAfterThreeSecondsOfTheEngineClock) {
  testsupport::StalledTcpListener listener;
  ASSERT_TRUE(listener.ready());
  engine::ManualClock clock;
  engine::setWallClock(&clock);
  std::atomic<bool> finished{false};
  // Starts as true, so the false at the end can only come from connect. The thread writes it
  // before it sets `finished`, and the test reads it after the join.
  bool connected = true;
  std::thread connecting([&] {
    SocketClient client;
    connected = client.connect("127.0.0.1", listener.port(), nullptr);
    finished.store(true);
  });
  // The attempt stays pending while the clock stands still ...
  std::this_thread::sleep_for(150ms);
  EXPECT_FALSE(finished.load());
  // ... and ends once three seconds have passed on it (one event for the
  // connecting thread, nothing to watch before it).
  testsupport::waitWithProgress([&finished] { return finished.load(); }, testsupport::nothingToWatch(),
                                testsupport::kLoneEventLimit, [&clock] { clock.advanceMilliseconds(500); }, 30ms);
  // The connecting thread uses the manual clock, a local of this test, so it has to be joined
  // before the clock is uninstalled and destroyed.
  connecting.join();
  engine::setWallClock(nullptr);
  EXPECT_TRUE(finished.load());
  EXPECT_FALSE(connected);
}

}  // namespace
