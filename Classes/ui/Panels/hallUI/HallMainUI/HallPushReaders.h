#pragma once
// Readers of the hall server's pushes and of the drawing-design result, apart
// from what the hall does with them: each takes outside bytes or text and
// reads only what the layouts say, checking lengths and kinds first.
#include <cstdint>
#include <optional>
#include <string>

#include <rapidjson/document.h>

#include "ui/Panels/hallUI/HallMainUI/HallInvateBattleUI.h"

namespace hallpush {

// 20102: the JSON object after the id. False for a frame without text, text
// that does not parse, or a root that is not an object.
bool readCommonPush(const void* msg, unsigned len, rapidjson::Document& document);
// Its "PushId", 0 when absent or not an integer.
int pushIdOf(const rapidjson::Value& document);
// 20104: the reason code; 0 (a reason without text) for a frame too short to hold one.
int32_t readKickOffReason(const void* msg, unsigned len);
// PushId 3: the invitation; empty when the inviter's name is not text.
std::optional<HallInvateBattleUI::InvateInfo> readInvitation(const rapidjson::Value& body);
// PushId 2: the message id, time and the content object with "worldType"
// added, as compact JSON; empty without a content object or a text id.
struct SystemMessage {
  std::string id;
  int32_t time = 0;
  std::string content;
};
std::optional<SystemMessage> readSystemMessage(const rapidjson::Value& document);

// The "20007" reply: a new countdown ("DRW"), or whether designs wait ("PA").
struct DesignResult {
  bool countdown = false;
  int32_t designId = 0;
  int32_t secondsLeft = 0;
  bool waiting = false;
};
DesignResult readDesignResult(const std::string& reply);

}  // namespace hallpush
