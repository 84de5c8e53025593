#pragma once
// Measures how long the network takes and reports it to the game server: the
// duration of every HTTP request made through Model, and for each socket
// connection how long resolving the server's address and connecting took.
// Every 2 s while reporting is on, the finished measurements go to the game
// server as one "99901" background request per kind, with the body
// {"ErrorContent": "http <url> <ms>,..."} or
// {"ErrorContent": "socket <host> <address> <port> <resolve ms> <connect ms>,..."}.
//
// HTTP tasks and the report loop live on the main thread. The socket records
// are written by the socket threads (through the socket layer's lag hooks,
// which this object installs while it lives) and read by the loop, under a lock.
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "engine/base/Object.h"
#include "foundation/Singleton.h"
#include "foundation/TimeLog.h"
#include "network/SocketLagHooks.h"

class Model;
class NetManager;

namespace engine {
class HttpRequest;
}

class LagReport : public engine::Object, public Singleton<LagReport>, public SocketLagHooks {
 public:
  static constexpr float kReportInterval = 2.0f;
  static constexpr const char* kReportRequest = "99901";

  struct HttpLagReport {
    const engine::HttpRequest* request;  // identity only
    std::string url;
    TimeLog stopwatch;
    int32_t elapsed = 0;    // milliseconds, once the response arrived
    bool finished = false;  // a response arrived (a reply within 1 ms is 0 ms)
  };
  struct SocketLagReport {
    const NetManager* manager;  // identity only
    std::string host;           // taken when the measurement starts
    int port = 0;
    std::string address;
    TimeLog resolveStopwatch;
    TimeLog connectStopwatch;
    int32_t resolveTime = 0;  // microseconds
    int32_t connectTime = 0;  // microseconds
    bool connectMeasured = false;
  };

  LagReport();
  ~LagReport() override;

  void setOpen(bool open);
  bool isOpen() const { return open_; }

  void addTask(engine::HttpRequest* request, Model* model);
  void endTask(engine::HttpRequest* request, Model* model);

  // Socket-layer hooks, called from the socket threads.
  void addIpTask(NetManager* manager) override;
  void endIpTask(NetManager* manager, std::string address) override;
  void addSocketTask(NetManager* manager) override;
  void endSocketTask(NetManager* manager) override;

  // Sends the report request with this JSON body.
  void pushReport(std::string json);
  // One turn of the report loop (scheduled every 2 s while open).
  void reportLoop(float dt = 0.0f);

  const std::vector<HttpLagReport>& httpTasks() const { return httpTasks_; }
  std::vector<SocketLagReport> socketTasks() const;

 private:
  SocketLagReport* findRecord(const NetManager* manager);
  SocketLagReport& recordFor(NetManager* manager);
  std::string httpReportText();
  std::string socketReportText();
  static std::string reportBody(const std::string& text);

  // Read by the socket threads too.
  std::atomic<bool> open_{false};
  std::vector<HttpLagReport> httpTasks_;
  mutable std::mutex socketMutex_;
  std::vector<SocketLagReport> socketTasks_;
};
