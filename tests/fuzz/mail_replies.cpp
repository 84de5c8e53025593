// Arbitrary text as what the mail centre reads: the notices ("11807"), a
// page of mail and of messages ("10801"/"11801"), a mail's read reply
// ("10802"), a take-all reply and the message parameters of a row. Nothing
// crashes, a reply without a "data" object carries nothing, rows of mail
// carry neither awards nor text, and take-all groups are never empty.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "engine/base/Log.h"
#include "foundation/LanguageManager.h"
#include "ui/Panels/hallUI/HallMailUI/HallMailInfoUI.h"
#include "ui/Panels/hallUI/HallMailUI/HallMailList.h"
#include "ui/Panels/hallUI/HallMailUI/HallMailUI.h"
#include "ui/Panels/hallUI/HallMailUI/HallSysNoticeUI.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::setLogLevel(engine::LogLevel::Error);
  LanguageManager::instance(true)->setLanguage("MessageCenterUI_messageType1", "{S0}{S1}%s%n{S2}");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  std::vector<HallSysNoticeUI::WebInfo> notices;
  if (!HallSysNoticeUI::readNotices(text, notices) && !notices.empty()) abort();

  for (HallMailList::MailType type : {HallMailList::MailType_Mail, HallMailList::MailType_Message}) {
    const HallMailList::PageReply page = HallMailList::readPage(text, type);
    if (!page.hasData && (page.hasUnread || !page.rows.empty())) abort();
    for (const HallMailCell::HallMailCellInfo& row : page.rows) {
      if (type == HallMailList::MailType_Mail && (!row.awards.empty() || !row.content.empty())) abort();
      HallMailCell::timeText(row.timeSec);
    }
  }

  const HallMailInfoUI::MailInfo mail = HallMailInfoUI::readMailInfo(text);
  if (!mail.hasData && (mail.hasState || !mail.awards.empty() || !mail.content.empty())) abort();

  const HallMailUI::TakeAll taken = HallMailUI::readTakeAll(text);
  if (!taken.hasData && (taken.hasList || !taken.groups.empty())) abort();
  for (const auto& group : taken.groups) {
    if (group.empty()) abort();
  }

  rapidjson::Document row;
  row.Parse(text.c_str(), text.size());
  if (!row.HasParseError()) {
    HallMailList::getMessageContent(row);
    HallMailInfoUI::getSystemMessageContent(row);
    HallMailList::messageParameters(row);
  }
  return 0;
}
