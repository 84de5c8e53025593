// Arbitrary bytes as the hall server's messages: the common push (20102)
// with each kind's reader, the kick-off (20104), the go-room reply (20303),
// and arbitrary text as the battle history's page ("10301") and the
// drawing-design result ("20007"). Nothing crashes or reads past the frame,
// and what was read stays consistent.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "foundation/JsonSafeGetUtil.h"
#include "info/MatchMessages.h"
#include "ui/Panels/hallUI/BattleRecordUI/BattleRecordUI.h"
#include "ui/Panels/hallUI/HallMainUI/HallPushReaders.h"
#include "support/WithinBound.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::setLogLevel(engine::LogLevel::Error);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The frame copied to its own buffer, so a read past it is caught.
  const std::vector<uint8_t> frame(data, data + size);
  const unsigned length = static_cast<unsigned>(frame.size());
  rapidjson::Document push;
  if (hallpush::readCommonPush(frame.data(), length, push)) {
    if (length <= 4 || !push.IsObject()) abort();
    hallpush::pushIdOf(push);
    if (const auto message = hallpush::readSystemMessage(push)) {
      if (message->content.find("\"worldType\":") == std::string::npos) abort();
    }
    if (const rapidjson::Value* body = jsonObjectMember(push, "PushBody")) {
      if (const auto invitation = hallpush::readInvitation(*body)) {
        fuzzsupport::requireWithin(invitation->nickName, kNicknameBound);
      }
    }
  }
  const int32_t reason = hallpush::readKickOffReason(frame.data(), length);
  if (length < 8 && reason != 0) abort();
  MatchMessages::RoomsAddress address;
  if (MatchMessages::readRoomsAddress(frame.data(), length, address)) {
    if (length < MatchMessages::kRoomsAddressSize || address.host.size() > 150 || address.token.size() > 200) abort();
  }
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<BattleRecordCell::BattleRecordCellInfo> records;
  if (!BattleRecordUI::readPage(text, records) && !records.empty()) abort();
  const hallpush::DesignResult design = hallpush::readDesignResult(text);
  if (design.countdown && design.waiting) abort();
  return 0;
}
