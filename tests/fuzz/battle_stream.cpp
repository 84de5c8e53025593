// The whole stream a battle client receives on the battle socket: check-battle
// and ready replies, the start message, command echoes and frame ends with
// their frame numbers and battle times, recovery replies and every other server
// message, in any order and with any bytes. The input is a recording
// ([uint32 LE length][payload] per message; a length past the end takes the
// rest), so the bundled recording is a seed. Each message goes through the
// battle link as the receive pump hands it over, and after each one the logic
// runs every frame the known battle time allows, with real units on the
// packaged tables (at most kMostFrames in all). Nothing may crash or read out
// of bounds, and the same stream must reach the same state hash twice.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "battle/logic/BattleLogic.h"
#include "battle/logic/BattleNetwork.h"
#include "battle/logic/BattleNetworkHost.h"
#include "battle/logic/BattleStateHash.h"
#include "battle/unit/BattleUnitManager.h"
#include "battle/unit/ReplayBattleServices.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/FileUtils.h"
#include "network/NetManager.h"

namespace {

constexpr int kMostFrames = 2400;
constexpr int64_t kOwnPlayer = 71001;  // a player of the bundled recording

class HeadlessHost final : public BattleNetworkHost {
 public:
  bool runsDelaysAtOnce() const override { return true; }
};

std::vector<std::vector<uint8_t>> split(const uint8_t* data, size_t size) {
  std::vector<std::vector<uint8_t>> messages;
  size_t at = 0;
  while (size - at >= 4) {
    uint32_t length = 0;
    std::memcpy(&length, data + at, 4);
    at += 4;
    const size_t taken = length < size - at ? length : size - at;
    messages.emplace_back(data + at, data + at + taken);
    at += taken;
  }
  return messages;
}

uint64_t play(const std::vector<std::vector<uint8_t>>& messages) {
  uint64_t hash = 0;
  {
    ReplayBattleServices services;
    BattleLogic logic;
    logic.setServices(&services);
    NetManager socket("FuzzBattle");  // never started: the input stands in for the server
    HeadlessHost host;
    BattleNetwork network(&logic, socket, &host);
    network.setOwnPlayerId(kOwnPlayer);
    int frames = 0;
    for (const std::vector<uint8_t>& message : messages) {
      // A buffer of exactly the bytes received, so any read past the end is caught.
      std::unique_ptr<uint8_t[]> exact(new uint8_t[message.empty() ? 1 : message.size()]);
      if (!message.empty()) std::memcpy(exact.get(), message.data(), message.size());
      network.deliver(message.empty() ? nullptr : exact.get(), static_cast<unsigned>(message.size()));
      while (frames < kMostFrames && logic.isStarted() &&
             static_cast<int64_t>(logic.getBattleTime()) + BattleLogic::kFrameMs <= logic.getServerTime() &&
             logic.runOneFrame()) {
        ++frames;
      }
      engine::AutoreleasePool::getInstance().drain();
    }
    hash = BattleStateHash::compute(logic);
    BattleUnitManager::instance(true)->unSelectAllUnits();
    BattleUnitManager::instance(true)->setBattleLogic(nullptr);
  }
  engine::AutoreleasePool::getInstance().drain();
  return hash;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  engine::FileUtils::getInstance().setSearchPaths({IRONVALE_BUILD_RESOURCES});
  if (!ReplayBattleServices::loadBattleTables()) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::vector<uint8_t>> messages = split(data, size);
  if (play(messages) != play(messages)) std::abort();
  return 0;
}
