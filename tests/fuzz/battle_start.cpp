// The battle start message from the battle server: any bytes are either refused
// or read within their length, and a message that was accepted survives a
// round trip through its encoding unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "battle/logic/BattleStart.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A buffer of exactly the bytes received, so any read past the end is caught.
  std::unique_ptr<uint8_t[]> exact(new uint8_t[size > 0 ? size : 1]);
  for (size_t i = 0; i < size; ++i) exact[i] = data[i];
  BattleStartMessage start;
  if (BattleStartMessage::parse(size > 0 ? exact.get() : nullptr, size, start) != BattleStartMessage::Status::Ok) {
    return 0;
  }
  const std::vector<uint8_t> encoded = start.encode();
  BattleStartMessage again;
  if (BattleStartMessage::parse(encoded.data(), encoded.size(), again) != BattleStartMessage::Status::Ok ||
      again.players.size() != start.players.size() || again.units.size() != start.units.size() ||
      again.roomId != start.roomId || again.encode() != encoded) {
    std::abort();
  }
  return 0;
}
