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

#include "engine/base/Size.h"
#include "engine/scene/Node.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/HallChatList.h"

class EfRichText;

// The row node: the line's text laid out in the row's width and measured
// (measure-only mode lays out without drawing). Sizes of the parts that
// have no text of their own: a time line 50 high, a notice box at least 120
// high, a player's side 110 high with a text column 260 points narrower than
// the row, an exchange request 150 high.
class HallChatCell : public engine::Node {
 public:
  static constexpr float kTimeLineHeight = 50.0f;
  static constexpr float kNoticeHeight = 120.0f;
  static constexpr float kSideHeight = 110.0f;
  static constexpr float kSideMargin = 260.0f;
  static constexpr float kTextHeight = 40.0f;
  static constexpr float kExchangeHeight = 150.0f;

  static HallChatCell* showUI(const engine::Size& size);
  bool init() override;

  // Shows `line` (its copy kept) and writes the row's size into `line.size`.
  void setData(HallChatList::ChatInfo& line, bool measureOnly);
  const HallChatList::ChatInfo& getCacheInfo() const { return shown_; }
  HallChatList::ParentMode getParentMode() const { return parentMode_; }
  void setParentMode(HallChatList::ParentMode mode) { parentMode_ = mode; }
  // The markup last shown (empty for exchange requests).
  std::string getShownMarkup() const;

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

  HallChatList::ChatInfo shown_;
  HallChatList::ParentMode parentMode_ = static_cast<HallChatList::ParentMode>(0);
  EfRichText* text_ = nullptr;
};
