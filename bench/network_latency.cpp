// Latency of one frame from a loopback server's write to the handler on the
// main thread: through a connection's socket thread, receive ring and pump
// (BM_FrameLatencyThroughTheConnection), and, as the floor it is compared
// with, through a bare thread that waits on the same kind of socket and hands
// the frame over by the same main-thread queue (BM_FrameLatencyBareSocket).
// The main thread does nothing but run its queue, so the figures are the
// socket layer's own; a game's main thread adds up to one frame of its own.
// Each iteration is one frame; the time reported is the mean, the counters
// give the median and the 99th percentile in microseconds.
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "BenchLoopback.h"
#include "engine/base/Director.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/base/Object.h"
#include "network/NetManager.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int32_t kStampId = 20002;
// [int32 length][int32 id][int64 write time in steady-clock nanoseconds]
constexpr int kStampPayloadBytes = 12;
constexpr int kStampFrameBytes = 4 + kStampPayloadBytes;

int64_t nowNanoseconds() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

engine::MainThreadQueue& mainQueue() { return *engine::Director::getInstance()->getMainThreadQueue(); }

// Accepts one connection and writes one stamped frame each time it is asked;
// the stamp is taken just before the write.
class StampServer {
 public:
  StampServer() : listener_(benchnet::listenOnLoopback(port_)) { thread_ = std::thread([this] { serve(); }); }
  ~StampServer() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
    ::close(listener_);
  }
  unsigned short port() const { return port_; }
  void writeOneFrame() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      ++asked_;
    }
    wake_.notify_one();
  }

 private:
  void serve() {
    pollfd entry{listener_, POLLIN, 0};
    while (::poll(&entry, 1, 10) == 0) {
      std::lock_guard<std::mutex> lock(mutex_);
      if (stop_) return;
    }
    const int connection = ::accept(listener_, nullptr, nullptr);
    const int yes = 1;
    ::setsockopt(connection, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    int written = 0;
    while (true) {
      {
        std::unique_lock<std::mutex> lock(mutex_);
        wake_.wait(lock, [&] { return stop_ || asked_ > written; });
        if (stop_) break;
      }
      ++written;
      char frame[kStampFrameBytes];
      const int32_t length = kStampPayloadBytes;
      const int64_t stamp = nowNanoseconds();
      std::memcpy(frame, &length, 4);
      std::memcpy(frame + 4, &kStampId, 4);
      std::memcpy(frame + 8, &stamp, 8);
      if (::send(connection, frame, sizeof frame, MSG_NOSIGNAL) != static_cast<ssize_t>(sizeof frame)) break;
    }
    ::close(connection);
  }

  uint16_t port_ = 0;
  const int listener_;
  std::mutex mutex_;
  std::condition_variable wake_;
  int asked_ = 0;
  bool stop_ = false;
  std::thread thread_;
};

// What the handler saw: the latency of each frame.
struct Latencies {
  std::vector<double> microseconds;
  void record(const void* payload) {
    int64_t stamp = 0;
    std::memcpy(&stamp, static_cast<const char*>(payload) + 4, 8);
    microseconds.push_back(static_cast<double>(nowNanoseconds() - stamp) / 1000.0);
  }
  void report(benchmark::State& state) {
    if (microseconds.empty()) return;
    std::sort(microseconds.begin(), microseconds.end());
    state.counters["median_us"] = microseconds[microseconds.size() / 2];
    state.counters["p99_us"] = microseconds[std::min(microseconds.size() - 1, microseconds.size() * 99 / 100)];
  }
};

class StampHandler : public engine::Object {
 public:
  explicit StampHandler(Latencies* latencies) : latencies_(latencies) {}
  void onStamp(void* payload, unsigned length) {
    if (length == kStampPayloadBytes) latencies_->record(payload);
  }

 private:
  Latencies* latencies_;
};

// The main thread: runs its queue until `done` holds or the time is up.
template <class Predicate>
bool runMainQueueUntil(Predicate done, std::chrono::milliseconds limit = std::chrono::milliseconds(5000)) {
  const auto end = Clock::now() + limit;
  while (!done()) {
    if (Clock::now() >= end) return false;
    mainQueue().runPending();
  }
  return true;
}

// Frames are asked for one at a time, each after the previous one was handled,
// so no frame waits behind another.
template <class Received>
void measure(benchmark::State& state, StampServer& server, Latencies& latencies, Received received) {
  for (auto _ : state) {
    const size_t before = received();
    server.writeOneFrame();
    if (!runMainQueueUntil([&] { return received() > before; })) {
      state.SkipWithError("a frame did not arrive");
      return;
    }
    state.SetIterationTime(latencies.microseconds.back() / 1e6);
  }
  latencies.report(state);
}

void BM_FrameLatencyThroughTheConnection(benchmark::State& state) {
  StampServer server;
  Latencies latencies;
  StampHandler handler(&latencies);
  NetManager net("Latency");
  bool connected = false;
  net.setConnectedCallback([&] { connected = true; });
  net.addCallback(kStampId, &handler, &StampHandler::onStamp);
  net.setServer("127.0.0.1", server.port());
  net.start();
  if (!runMainQueueUntil([&] { return connected; })) {
    state.SkipWithError("no loopback connection");
    return;
  }
  measure(state, server, latencies, [&] { return latencies.microseconds.size(); });
  net.stop();
  mainQueue().clear();
}
BENCHMARK(BM_FrameLatencyThroughTheConnection)->UseManualTime()->Iterations(2000);

void BM_FrameLatencyBareSocket(benchmark::State& state) {
  StampServer server;
  Latencies latencies;
  const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(server.port());
  if (::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    state.SkipWithError("no loopback connection");
    ::close(socket);
    return;
  }
  std::atomic<bool> stop{false};
  // Reads whole stamped frames and hands each to the main thread.
  std::thread reader([&] {
    char frame[kStampFrameBytes];
    size_t filled = 0;
    while (!stop.load()) {
      pollfd entry{socket, POLLIN, 0};
      if (::poll(&entry, 1, 10) <= 0) continue;
      const ssize_t got = ::recv(socket, frame + filled, sizeof frame - filled, 0);
      if (got <= 0) break;
      filled += static_cast<size_t>(got);
      if (filled < sizeof frame) continue;
      filled = 0;
      char payload[kStampPayloadBytes];
      std::memcpy(payload, frame + 4, sizeof payload);
      int64_t stamp = 0;
      std::memcpy(&stamp, payload + 4, 8);
      mainQueue().post([&latencies, stamp] {
        char copy[kStampPayloadBytes] = {};
        std::memcpy(copy + 4, &stamp, 8);
        latencies.record(copy);
      });
    }
  });
  measure(state, server, latencies, [&] { return latencies.microseconds.size(); });
  stop.store(true);
  reader.join();
  ::close(socket);
  mainQueue().clear();
}
BENCHMARK(BM_FrameLatencyBareSocket)->UseManualTime()->Iterations(2000);

}  // namespace
