/*
 * Copies the bytes of each request as it is sent and decodes the ids from those copies when asked.
 */
#include "battle/logic/RecordingSendSink.h"

void RecordingSendSink::sendToBattleServer(const void* data, size_t length) {
  const auto* bytes = static_cast<const uint8_t*>(data);
  sent_.emplace_back(bytes, bytes + length);
}

std::vector<int32_t> RecordingSendSink::messageIds() const {
  std::vector<int32_t> ids;
  ids.reserve(sent_.size());
  for (const std::vector<uint8_t>& request : sent_) {
    // A request too short for an id still gets an entry, so ids[i] keeps belonging to sent_[i].
    if (request.size() < 4) {
      ids.push_back(-1);
      continue;
    }
    const uint32_t value = static_cast<uint32_t>(request[0]) | (static_cast<uint32_t>(request[1]) << 8) |
                           (static_cast<uint32_t>(request[2]) << 16) | (static_cast<uint32_t>(request[3]) << 24);
    ids.push_back(static_cast<int32_t>(value));
  }
  return ids;
}
