#pragma once
// A send sink that keeps a copy of every request, in order.
#include <cstdint>
#include <vector>

#include "battle/logic/BattleSendSink.h"

class RecordingSendSink final : public BattleSendSink {
 public:
  void sendToBattleServer(const void* data, size_t length) override;

  const std::vector<std::vector<uint8_t>>& sent() const { return sent_; }
  // The message ids (first int32, little-endian) of the requests, in order.
  std::vector<int32_t> messageIds() const;
  void clear() { sent_.clear(); }

 private:
  std::vector<std::vector<uint8_t>> sent_;
};
