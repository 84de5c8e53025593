#pragma once
// Helpers of the socket-layer tests: a handler target that records messages,
// a connection watcher, and a pump loop bounded by the link's progress.
#include <chrono>
#include <cstdint>
#include <cstring>
#include <dirent.h>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Object.h"
#include "network/NetManager.h"
#include "support/ProgressWait.h"

namespace nettest {

struct Received {
  int32_t id;
  std::string payload;
};

class MessageRecorder : public engine::Object {
 public:
  MessageRecorder() = default;
  ~MessageRecorder() override = default;
  void onMessage(void* payload, unsigned length) { record(payload, length); }
  void onOther(void* payload, unsigned length) { record(payload, length); }

  std::vector<Received> messages;
  std::function<void()> sideEffect;

 private:
  void record(void* payload, unsigned length) {
    int32_t id = 0;
    if (length >= 4) std::memcpy(&id, payload, 4);
    messages.push_back({id, std::string(static_cast<const char*>(payload), length)});
    if (sideEffect) sideEffect();
  }
};

// Counts the connection notices of one manager.
struct NoticeCounter {
  int connected = 0;
  int disconnected = 0;
  std::function<void()> onConnected;
  std::function<void()> onDisconnected;

  void attach(NetManager& net) {
    net.setConnectedCallback([this] {
      ++connected;
      if (onConnected) onConnected();
    });
    net.setDisconnectedCallback([this] {
      ++disconnected;
      if (onDisconnected) onDisconnected();
    });
  }
};

// Runs the receive pump until `done` holds; false once `progress` (what the
// awaited link has done: messages received, bytes the server moved) has stood
// still for `stall` of real time.
inline bool pumpUntil(NetManager& net, const std::function<bool()>& done, const testsupport::ProgressProbe& progress,
                      std::chrono::milliseconds stall = testsupport::kStallLimit) {
  return testsupport::waitWithProgress(done, progress, stall, [&net] { net.recvData(); },
                                       std::chrono::milliseconds(2));
}
// The same for one event (a notice, a first message) with nothing to watch before it.
inline bool pumpUntil(NetManager& net, const std::function<bool()>& done) {
  return pumpUntil(net, done, testsupport::nothingToWatch(), testsupport::kLoneEventLimit);
}

// Pumps for a while, for checks that something does not happen.
inline void pumpFor(NetManager& net, std::chrono::milliseconds duration) {
  testsupport::runFor(duration, [&net] { net.recvData(); });
}

// A packed request: the int32 id, then `body`.
inline std::string request(int32_t id, const std::string& body = std::string()) {
  std::string bytes(4, '\0');
  std::memcpy(&bytes[0], &id, 4);
  return bytes + body;
}

inline int sendBytes(NetManager& net, const std::string& bytes) {
  return net.send(reinterpret_cast<const ProtocolRequest*>(bytes.data()), static_cast<unsigned>(bytes.size()));
}

// Threads of this process, from /proc.
inline int threadCount() {
  int count = 0;
  if (DIR* tasks = opendir("/proc/self/task")) {
    while (const dirent* entry = readdir(tasks)) {
      if (entry->d_name[0] != '.') ++count;
    }
    closedir(tasks);
  }
  return count;
}

}  // namespace nettest
