#pragma once
// One row of the hall chat: the texts a row shows, built apart from any node
// so that the list, the tabs and the tests read the same markup.
//
// A player's row shows "#fdc=101#" + the typed text + "#/fdc#", the typed
// text made literal but for the game's emoticon tags ("#img=100#" to
// "#img=166#"). A notice is read from its JSON: an alliance notice by its
// "Type", a push ("worldType"/"clubType") by its kind, a battle invitation
// with the touchable run the rich text's event 2 follows. Other players'
// names in notices are made literal as well; only the game's own sentences
// carry style and event tags. Text that is no JSON object shows raw in style
// 113 (made literal too).
#include <cstdint>
#include <string>

#include <rapidjson/document.h>

#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/HallChatList.h"

class HallChatCell {
 public:
  // The "Type" of an exchange message.
  static constexpr int kNewExchangeType = 5;
  static constexpr int kClosedExchangeType = 6;
  // Text styles of the rich text: typed text, the invitation link, notices.
  static constexpr int kMessageStyle = 101;
  static constexpr int kLinkStyle = 106;
  static constexpr int kNoticeStyle = 113;
  // Two invitation links followed less than this many seconds apart: the second is refused.
  static constexpr int32_t kInvitationThrottle = 3;

  // True when `message` is a JSON object whose integer "Type" is 5 (a new
  // exchange request) or 6 (one closed).
  static bool isExchangeMsg(const std::string& message);

  // What a notice shows and what its touchable run does.
  struct NoticeText {
    enum Link : int32_t { Link_None = 0, Link_Invitation = 1, Link_Lapsed = 2 };
    bool set = false;      // false: the notice sets no text (the cell keeps what it showed)
    std::string markup;
    int32_t labelType = 1;
    Link link = Link_None;
    bool clubNotice = false;  // the link comes from an alliance push (invite source 5, else 4)
    int32_t roomId = 0;
    int32_t roomType = 0;
    int32_t matchServerId = 0;
  };

  // The notice text of `message` on a tab of `parentMode`.
  static NoticeText transMessageJson(const std::string& message, int32_t parentMode);
  // The alliance notices by "Type" (1 to 4), wrapped in style 113; empty
  // style run for any other type.
  static std::string transClubMessageJson(const rapidjson::Value& notice);
  // A push notice of the kind in `kindKey` ("worldType" or "clubType").
  static NoticeText transPushMessageJson(const rapidjson::Value& notice, const char* kindKey);
  // Item names, "*" and counts of an "Item" array, joined by "、".
  static std::string transItemJson(const rapidjson::Value& items);

  // The player message's markup, typed text made literal but for its emoticons.
  static std::string messageMarkup(const std::string& message);

  // An exchange request's fields; outputs keep their starting values when
  // the message is no JSON object with a "Data" object.
  struct ExchangeRequest {
    std::string tradeId;
    int64_t endTime = -1;
    int32_t appItemId = 0;
    int32_t accItemId = 0;
    std::string name;
    int64_t playerId = 0;
  };
  static ExchangeRequest transExchangeJson(const std::string& message);

  // A time line's text for `time` (already in the server's zone): today's
  // time pattern 5, yesterday "chat_time_yesterday", any other date pattern 3.
  static std::string timeStringTrans(int32_t time);

  // The shared invitation throttle: true (and `now` kept) when no link was
  // followed within 3 s of `now`, either way; false shows
  // "common_click_toFast".
  static bool takeInvitationClick(int32_t now);
  static void resetInvitationClick() { m_pLastInvateEventTime = 0; }

 private:
  static int32_t m_pLastInvateEventTime;
};
