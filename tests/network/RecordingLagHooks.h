/*
 * Registers itself as the process-wide lag hooks for as long as it lives and turns each hook call
 * into a line of text, kept in call order. A mutex guards the list and events() returns a copy, so
 * a test can read it while another thread reports.
 */
#pragma once
// Lag hooks that record what the socket layer reported, installed while alive.
#include <mutex>
#include <string>
#include <vector>

#include "network/SocketLagHooks.h"

class RecordingLagHooks : public SocketLagHooks {
 public:
  RecordingLagHooks() { SocketLagHooks::install(this); }
  // Installs null, not the hooks that were there before, so the lifetimes of two recorders must
  // not overlap.
  ~RecordingLagHooks() override { SocketLagHooks::install(nullptr); }

  void addIpTask(NetManager*) override { record("addIpTask"); }
  void endIpTask(NetManager*, std::string address) override { record("endIpTask " + address); }
  void addSocketTask(NetManager*) override { record("addSocketTask"); }
  void endSocketTask(NetManager*) override { record("endSocketTask"); }

  std::vector<std::string> events() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return events_;
  }

 private:
  void record(const std::string& event) {
    std::lock_guard<std::mutex> lock(mutex_);
    events_.push_back(event);
  }
  mutable std::mutex mutex_;
  std::vector<std::string> events_;
};
