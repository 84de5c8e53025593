/*
 * Turns raw push frames and reply text into plain values for the hall. A common push goes through
 * readCommonPush first; pushIdOf then tells its kind, and readInvitation or readSystemMessage
 * takes the parsed JSON. Kick-off frames are binary and have their own reader. No state is kept
 * between calls, and bad input comes back as false, 0, an empty optional or a default result.
 */
#include "ui/Panels/hallUI/HallMainUI/HallPushReaders.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstring>

#include "engine/base/JsonReader.h"
#include "foundation/JsonSafeGetUtil.h"
#include "foundation/TextBound.h"

namespace hallpush {

namespace {

// Both frame kinds start with 4 id bytes; a kick-off adds a 4-byte reason, which makes 8.
constexpr unsigned kIdBytes = 4;
constexpr unsigned kKickOffBytes = 8;

// An integer member, 0 when absent or of another kind.
int intOf(const rapidjson::Value& object, const char* name) {
  // IsInt also turns down numbers outside the 32-bit range, so 3000000000 reads as 0, as does the
  // text "3".
  const rapidjson::Value* member = jsonMember(object, name);
  return member != nullptr && member->IsInt() ? member->GetInt() : 0;
}

}  // namespace

bool readCommonPush(const void* msg, unsigned len, rapidjson::Document& document) {
  // Ruling out lengths up to 4 keeps the subtraction below from wrapping; a 5-byte frame leaves
  // one character to parse.
  if (msg == nullptr || len <= kIdBytes) return false;
  const std::string text(static_cast<const char*>(msg) + kIdBytes, len - kIdBytes);
  return engine::JsonReader::parse(text, document) && document.IsObject();
}

int pushIdOf(const rapidjson::Value& document) { return intOf(document, "PushId"); }

int32_t readKickOffReason(const void* msg, unsigned len) {
  if (msg == nullptr || len < kKickOffBytes) return 0;
  int32_t reason = 0;
  // Copied bytewise because the reason, in bytes 4 to 7, need not be aligned for an int32_t. It is
  // taken in the machine's own byte order.
  std::memcpy(&reason, static_cast<const uint8_t*>(msg) + kIdBytes, sizeof reason);
  return reason;
}

std::optional<HallInvateBattleUI::InvateInfo> readInvitation(const rapidjson::Value& body) {
  const rapidjson::Value* name = jsonMember(body, "NickName");
  // The name is the one required member; the numbers below fall back to 0 one by one.
  if (name == nullptr || !name->IsString()) return std::nullopt;
  HallInvateBattleUI::InvateInfo info;
  info.roomId = intOf(body, "RoomId");
  info.roomType = intOf(body, "RoomType");
  info.matchServerId = intOf(body, "MatchServerId");
  info.photo = intOf(body, "Photo");
  info.photoFrame = intOf(body, "PhotoFrame");
  info.phase = intOf(body, "Phase");
  info.nickName = kNicknameBound.cut(jsonStringView(*name));
  info.inviteType = static_cast<int16_t>(intOf(body, "InviteType"));
  info.playerNum = intOf(body, "PlayerNum");
  info.maxPlayerNum = static_cast<int16_t>(intOf(body, "MaxPlayerNum"));
  info.mapId = intOf(body, "MapId");
  return info;
}

std::optional<SystemMessage> readSystemMessage(const rapidjson::Value& document) {
  const rapidjson::Value* body = jsonObjectMember(document, "PushBody");
  if (body == nullptr) return std::nullopt;
  const rapidjson::Value* data = jsonObjectMember(*body, "MsgData");
  const rapidjson::Value* id = jsonMember(*body, "MsgId");
  if (data == nullptr || id == nullptr || !id->IsString()) return std::nullopt;
  rapidjson::Document content;
  // The push is const, so its content is copied before the change. Any "worldType" already there
  // is removed first, since AddMember does not look for duplicates: {"a":1} with MsgType 2 becomes
  // {"a":1,"worldType":2}.
  content.CopyFrom(*data, content.GetAllocator());
  content.RemoveMember("worldType");
  content.AddMember("worldType", intOf(*body, "MsgType"), content.GetAllocator());
  rapidjson::StringBuffer written;
  rapidjson::Writer<rapidjson::StringBuffer> writer(written);
  content.Accept(writer);
  SystemMessage message;
  message.id.assign(id->GetString(), id->GetStringLength());
  message.time = intOf(*body, "MsgTime");
  message.content.assign(written.GetString(), written.GetSize());
  return message;
}

DesignResult readDesignResult(const std::string& reply) {
  DesignResult result;
  rapidjson::Document document;
  const rapidjson::Value* data = nullptr;
  if (engine::JsonReader::parse(reply, document) && document.IsObject()) data = jsonMember(document, "data");
  if (data == nullptr) return result;
  // A new countdown wins over "PA", which is then not read and leaves waiting false. "DRW" with ID
  // 7 and TM 90 gives design 7 and 90 seconds.
  if (const rapidjson::Value* design = jsonMember(*data, "DRW")) {
    result.countdown = true;
    result.designId = JsonSafeGetUtil<int>::get(*design, "ID");
    result.secondsLeft = JsonSafeGetUtil<int>::get(*design, "TM");
    return result;
  }
  result.waiting = JsonSafeGetUtil<int>::get(*data, "PA") != 0;
  return result;
}

}  // namespace hallpush
