#pragma once
// Writes a battle recording as the server's messages reach a client:
// [int32 LE length][payload] records, the start message first, then command
// echoes and frame ends numbered from 1 in the order they are added.
#include <cstdint>
#include <vector>

#include "battle/logic/BattleWire.h"

class RecordingWriter {
 public:
  static constexpr int32_t kFrameEndId = 80800;

  void add(const std::vector<uint8_t>& payload) {
    const uint32_t length = static_cast<uint32_t>(payload.size());
    for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<uint8_t>(length >> (8 * i)));
    bytes_.insert(bytes_.end(), payload.begin(), payload.end());
  }
  // A frame end of battle time `time`.
  void frameEnd(int32_t time) {
    BattleWireWriter head(12);
    head.put<int32_t>(0, kFrameEndId).put<int32_t>(4, nextFpsId_++).put<int32_t>(8, time);
    add(head.bytes());
  }
  // A command echo stamped with the next frame end's time, as the server stamps them.
  void echo(int32_t requestId, int32_t nextFrameTime, int64_t sender, const BattleWireWriter& body) {
    BattleWireWriter head(20);
    head.put<int32_t>(0, requestId + 10000).put<int32_t>(4, nextFpsId_++).put<int32_t>(8, nextFrameTime);
    head.put<int64_t>(12, sender);
    std::vector<uint8_t> payload = head.bytes();
    payload.insert(payload.end(), body.bytes().begin(), body.bytes().end());
    add(payload);
  }
  const std::vector<uint8_t>& bytes() const { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
  int32_t nextFpsId_ = 1;
};
