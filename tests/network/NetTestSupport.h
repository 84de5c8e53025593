#pragma once
// Helpers of the socket-layer tests: a handler target that records messages,
// a connection watcher, and a bounded pump loop.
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

// Runs the receive pump until `done` holds, within a real-time bound.
inline bool pumpUntil(NetManager& net, const std::function<bool()>& done,
                      std::chrono::milliseconds limit = std::chrono::milliseconds(15000)) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= end) return false;
    net.recvData();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

// Pumps for a while, for checks that something does not happen.
inline void pumpFor(NetManager& net, std::chrono::milliseconds duration) {
  pumpUntil(net, [] { return false; }, duration);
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
