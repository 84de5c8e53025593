// Frames per second from a loopback server through a connection's socket
// thread, receive ring and pump to a registered handler.
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "BenchLoopback.h"
#include "engine/base/Object.h"
#include "network/NetManager.h"

namespace {

// Measures frame throughput by asking a server thread for a batch of frames and pumping the
// connection until the handler has counted them all. One request is outstanding at a time: the
// next iteration asks only after the previous batch has arrived. The wait for the connection comes
// before the timed loop, and both waits have a time limit, so a dead stream ends in an error and
// not a hang.
constexpr int32_t kBatchRequestId = 10001;
constexpr int32_t kFrameId = 20001;

// Answers every request frame [4][id][count][size] with `count` frames of
// `size` payload bytes.
class BlastServer {
 public:
  BlastServer() : listener_(benchnet::listenOnLoopback(port_)) { thread_ = std::thread([this] { serve(); }); }
  // The thread must be joined before the listener is closed, since it may still be polling or
  // accepting on it.
  ~BlastServer() {
    stop_.store(true);
    thread_.join();
    ::close(listener_);
  }
  unsigned short port() const { return port_; }

 private:
  // Polls in 10 ms slices so that a stop is noticed without traffic. A closed peer also counts as
  // readable; the short read that follows then ends the serving loop.
  bool waitReadable(int fd) {
    while (!stop_.load()) {
      pollfd entry{fd, POLLIN, 0};
      if (::poll(&entry, 1, 10) > 0) return true;
    }
    return false;
  }
  void serve() {
    if (!waitReadable(listener_)) return;
    const int connection = ::accept(listener_, nullptr, nullptr);
    std::vector<char> out;
    while (waitReadable(connection)) {
      int32_t request[4];
      if (::recv(connection, request, sizeof request, MSG_WAITALL) != sizeof request) break;
      const int32_t count = request[2];
      const int32_t size = request[3];
      // Each frame takes four bytes more than its payload: 20000 frames of 64 make 20000 * 68 =
      // 1,360,000 bytes. The id fills the first four payload bytes, so size must be at least 4.
      out.assign(static_cast<size_t>(count) * (4 + size), '\0');
      for (int32_t i = 0; i < count; ++i) {
        char* frame = out.data() + static_cast<size_t>(i) * (4 + size);
        std::memcpy(frame, &size, 4);
        std::memcpy(frame + 4, &kFrameId, 4);
      }
      size_t sent = 0;
      while (sent < out.size() && !stop_.load()) {
        // A send may take only part of the buffer, hence the loop. MSG_NOSIGNAL turns a closed
        // peer into an error result where SIGPIPE would end the process.
        const ssize_t result = ::send(connection, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
        if (result <= 0) break;
        sent += static_cast<size_t>(result);
      }
    }
    ::close(connection);
  }

  // Must stay declared before listener_: members initialise in this order, so the zero is set
  // before the listening call receives port_.
  uint16_t port_ = 0;
  const int listener_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

class FrameCounter : public engine::Object {
 public:
  void onFrame(void*, unsigned length) {
    ++frames;
    bytes += length;
  }
  int64_t frames = 0;
  int64_t bytes = 0;
};

void BM_LoopbackFramesPerSecond(benchmark::State& state) {
  const int32_t frameSize = static_cast<int32_t>(state.range(0));
  const int32_t batch = static_cast<int32_t>(state.range(1));
  BlastServer server;
  NetManager net("Bench");
  FrameCounter counter;
  bool connected = false;
  net.setConnectedCallback([&] { connected = true; });
  net.addCallback(kFrameId, &counter, &FrameCounter::onFrame);
  net.setServer("127.0.0.1", server.port());
  net.start();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!connected && std::chrono::steady_clock::now() < deadline) {
    net.recvData();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  if (!connected) {
    state.SkipWithError("no loopback connection");
    return;
  }
  for (auto _ : state) {
    // The counter is never reset, so the target is cumulative: with batches of 500, the third
    // iteration waits for 1500.
    const int64_t target = counter.frames + batch;
    // Holds three words, while the server reads four and takes count and size from the last two,
    // so it relies on the send putting one word in front.
    struct {
      int32_t id;
      int32_t count;
      int32_t size;
    } request{kBatchRequestId, batch, frameSize};
    net.send(reinterpret_cast<const ProtocolRequest*>(&request), sizeof request);
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (counter.frames < target && std::chrono::steady_clock::now() < limit) {
      net.recvData();
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    if (counter.frames < target) {
      state.SkipWithError("the loopback stream stalled");
      break;
    }
  }
  state.SetItemsProcessed(counter.frames);
  state.SetBytesProcessed(counter.bytes);
  net.stop();
}
// The arguments are payload size and frames per batch. Wall time is used because the main thread
// mostly sleeps while other threads work.
BENCHMARK(BM_LoopbackFramesPerSecond)->Args({64, 20000})->Args({1024, 4000})->Args({16384, 500})->UseRealTime();

}  // namespace
