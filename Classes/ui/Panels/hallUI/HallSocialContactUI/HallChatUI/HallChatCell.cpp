#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/HallChatCell.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ctime>

#include "Common/component/EfRichText.h"
#include "Common/component/MessageTip.h"
#include "engine/base/JsonReader.h"
#include "foundation/LanguageManager.h"
#include "foundation/TimeUtils.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/ChatNoticeJson.h"
#include "ui/Panels/hallUI/HallMiniChat/HallMiniChatInfo.h"

int32_t HallChatCell::m_pLastInvateEventTime = 0;

namespace {

const LanguageManager& language() { return *LanguageManager::instance(true); }

std::string escaped(const std::string& text) { return EfRichText::escapePlayerText(text); }

std::string styled(int32_t style, const std::string& text) {
  return "#fdc=" + std::to_string(style) + "#" + text + "#/fdc#";
}

using chatnotice::intOf;
using chatnotice::member;
using chatnotice::stringOf;

int64_t int64Of(const rapidjson::Value& object, const char* key) {
  const rapidjson::Value* value = member(object, key);
  return value && value->IsInt64() ? value->GetInt64() : 0;
}

// A decimal 64-bit id sent as text; 0 for anything else.
int64_t idFromText(const std::string& text) {
  if (text.empty()) return 0;
  errno = 0;
  char* end = nullptr;
  const long long value = std::strtoll(text.c_str(), &end, 10);
  if (errno != 0 || end != text.c_str() + text.size()) return 0;
  return value;
}

// Days since the epoch of the calendar date of `time` read as UTC.
int64_t utcDay(int64_t time) { return time >= 0 ? time / 86400 : -((-time + 86399) / 86400); }

}  // namespace

HallChatCell* HallChatCell::showUI(const engine::Size& size) {
  auto* cell = new HallChatCell();
  if (!cell->init()) {
    cell->release();
    return nullptr;
  }
  cell->setContentSize(size);
  cell->autorelease();
  return cell;
}

bool HallChatCell::init() {
  if (!engine::Node::init()) return false;
  text_ = EfRichText::create();
  if (!text_) return false;
  addChild(text_);
  return true;
}

std::string HallChatCell::getShownMarkup() const { return text_ ? text_->getString() : std::string(); }

void HallChatCell::setData(HallChatList::ChatInfo& line, bool measureOnly) {
  shown_ = line;
  const float width = getContentSize().width;
  // Lays `markup` out within `area` (wrapping at its width) and gives the real size.
  auto layOut = [&](const std::string& markup, const engine::Size& area, engine::TextHAlignment align) {
    text_->setVisible(true);
    text_->setHorizontalAlignment(align);
    text_->setVerticalAlignment(engine::TextVAlignment::Top);
    text_->setString(markup);
    text_->setContentSize(area);
    text_->setDimension(engine::Size(area.width, 0.0f));
    text_->setNoDraw(measureOnly);
    text_->commitSetting();
    return text_->getRealSize();
  };
  switch (line.type) {
    case HallChatList::ChatInfo::kTimeLine: {
      const std::string markup =
          measureOnly ? std::string() : styled(kNoticeStyle, escaped(timeStringTrans(
                                                                 TimeUtils::getTimeByServerTimeZone(line.time))));
      layOut(markup, engine::Size(width, kTimeLineHeight), engine::TextHAlignment::Center);
      line.size = {width, kTimeLineHeight};
      break;
    }
    case HallChatList::ChatInfo::kNotice: {
      const NoticeText notice = transMessageJson(line.message, parentMode_);
      const engine::Size target(width * 0.9f, kNoticeHeight);
      const engine::Size area(target.width - 100.0f, target.height - 70.0f);
      if (notice.set) {
        const engine::Size real = layOut(notice.markup, area, engine::TextHAlignment::Center);
        const float boxHeight = target.height + std::max(0.0f, real.width - area.width) +
                                std::max(0.0f, real.height - area.height);
        line.size = {width, boxHeight};
      } else {
        line.size = {width, target.height};
      }
      break;
    }
    case HallChatList::ChatInfo::kPlayerMessage: {
      const engine::Size area(std::max(0.0f, width - kSideMargin), kTextHeight);
      const engine::Size real = layOut(messageMarkup(line.message), area,
                                       engine::TextHAlignment::Left);
      line.size = {width, kSideHeight + std::max(0.0f, real.height - area.height)};
      break;
    }
    case HallChatList::ChatInfo::kExchangeRequest:
      text_->setVisible(false);
      line.size = {width, kExchangeHeight};
      break;
    default:
      return;
  }
  shown_.size = line.size;
}

bool HallChatCell::isExchangeMsg(const std::string& message) {
  rapidjson::Document document;
  if (!engine::JsonReader::parse(message, document) || !document.IsObject()) return false;
  const auto type = document.FindMember("Type");
  if (type == document.MemberEnd() || !type->value.IsInt()) return false;
  return type->value.GetInt() == kNewExchangeType || type->value.GetInt() == kClosedExchangeType;
}

HallChatCell::NoticeText HallChatCell::transMessageJson(const std::string& message, int32_t parentMode) {
  NoticeText notice;
  rapidjson::Document document;
  if (!engine::JsonReader::parse(message, document, nullptr) || !document.IsObject()) {
    notice.set = true;
    notice.markup = styled(kNoticeStyle, escaped(message));
    return notice;
  }
  if (member(document, "worldType")) return transPushMessageJson(document, "worldType");
  if (member(document, "clubType")) return transPushMessageJson(document, "clubType");
  if (parentMode == HallChatList::ParentMode_Club) {
    notice.set = true;
    notice.markup = transClubMessageJson(document);
  }
  return notice;
}

std::string HallChatCell::transClubMessageJson(const rapidjson::Value& notice) {
  int32_t type = 0;
  std::vector<std::string> args;
  if (!chatnotice::clubNoticeArgs(notice, type, args)) return styled(kNoticeStyle, std::string());
  return styled(kNoticeStyle, language().getLanguage("chat_club_message_" + std::to_string(type), args));
}

HallChatCell::NoticeText HallChatCell::transPushMessageJson(const rapidjson::Value& notice, const char* kindKey) {
  NoticeText text;
  text.clubNotice = std::string(kindKey) == "clubType";
  const int32_t kind = intOf(notice, kindKey);
  if (kind == 1) {
    text.set = true;
    text.markup = styled(kNoticeStyle, escaped(stringOf(notice, "Msg")));
    return text;
  }
  if (kind != 2) return text;
  text.set = true;
  text.roomId = intOf(notice, "RoomId");
  text.roomType = intOf(notice, "RoomType");
  text.matchServerId = intOf(notice, "MatchServerId");
  const std::string nickname = escaped(stringOf(notice, "NickName"));
  std::string sentence;
  if (member(notice, "Expire")) {
    sentence = language().getLanguage("World_Msg_battleInvate_unuse", std::vector<std::string>{nickname});
    text.labelType = 2;
    text.link = NoticeText::Link_Lapsed;
  } else {
    sentence = language().getLanguage(
        "World_Msg_battleInvate",
        std::vector<std::string>{nickname, "#fdc=" + std::to_string(kLinkStyle) + "#", "#/fdc#"});
    text.link = NoticeText::Link_Invitation;
  }
  // The whole sentence is the touchable run of event 2.
  text.markup = styled(kNoticeStyle, "#evet=2#" + sentence + "#/evet#");
  return text;
}

std::string HallChatCell::transItemJson(const rapidjson::Value& items) { return chatnotice::itemList(items); }

std::string HallChatCell::messageMarkup(const std::string& message) {
  return styled(kMessageStyle, HallMiniChatInfo::escapeTypedText(message));
}

HallChatCell::ExchangeRequest HallChatCell::transExchangeJson(const std::string& message) {
  ExchangeRequest request;
  rapidjson::Document document;
  if (!engine::JsonReader::parse(message, document, nullptr) || !document.IsObject()) return request;
  const rapidjson::Value* data = member(document, "Data");
  if (!data || !data->IsObject()) return request;
  const rapidjson::Value* trade = member(*data, "TradeId");
  if (trade && trade->IsUint64() && !trade->IsInt64()) {
    request.tradeId = std::to_string(trade->GetUint64());
  } else {
    request.tradeId = std::to_string(int64Of(*data, "TradeId"));
  }
  request.endTime = int64Of(*data, "EndTime");
  request.appItemId = intOf(*data, "AppItemId");
  request.accItemId = intOf(*data, "AccItemId");
  request.name = stringOf(*data, "Name");
  request.playerId = idFromText(stringOf(*data, "PlayerId"));
  return request;
}

std::string HallChatCell::timeStringTrans(int32_t time) {
  const int64_t days = utcDay(TimeUtils::getNativeTime()) - utcDay(time);
  if (days == 0) return TimeUtils::Util_getFormatTime(time, 5, false);
  if (days == 1) {
    return language().getLanguage("chat_time_yesterday",
                                  std::vector<std::string>{TimeUtils::Util_getFormatTime(time, 5, false)});
  }
  return TimeUtils::Util_getFormatTime(time, 3, false);
}

bool HallChatCell::takeInvitationClick(int32_t now) {
  if (m_pLastInvateEventTime != 0) {
    const int64_t apart = static_cast<int64_t>(now) - m_pLastInvateEventTime;
    if (apart > -kInvitationThrottle && apart < kInvitationThrottle) {
      MessageTip::addShowErrorTip(language().getLanguage("common_click_toFast").c_str(), 0, 0.0f);
      return false;
    }
  }
  m_pLastInvateEventTime = now;
  return true;
}
