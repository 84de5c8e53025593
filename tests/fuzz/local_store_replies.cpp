// Arbitrary text as the three outside inputs of the notification dots: a hall
// push, the login reply's "TODO" object and the reply of the mail list's
// unread check. Nothing crashes, every dot reads 0 or 1 afterwards, and the
// file stays a sound database. The dots live in a temporary folder
// (in memory where /dev/shm exists, so commits cost no disk flushes).
#include <rapidjson/document.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/base/JsonReader.h"
#include "engine/base/Log.h"
#include "info/MailRedPointCheck.h"
#include "info/PlayerInfo.h"
#include "info/RedPointInfo.h"
#include "ui/Panels/hallUI/HallMailUI/HallMailList.h"

#include "support/FuzzFolder.h"

namespace {

// Mail notices are counted, never sent: there is no server here.
class QuietMailCheck final : public MailRedPointCheck {
 public:
  void checkMailRedPoint() override { ++checks; }
  long checks = 0;
};

QuietMailCheck g_mailCheck;
using fuzzsupport::memberOr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::setLogLevel(engine::LogLevel::Error);
  fuzzsupport::useTemporaryWritableFolder();
  PlayerInfo::g_serverUrl = "http://127.0.0.1:9/game";
  PlayerInfo::instance(true)->setServerId(3);
  PlayerInfo::instance(true)->setPlayerId(1001);
  PlayerInfo::instance(true)->setMilitaryRank(3);
  MailRedPointCheck::install(&g_mailCheck);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  RedPointInfo& dots = *RedPointInfo::instance(true);
  HallMailList::onRedPointResponded(HallMailList::MailType_Mail, text);
  HallMailList::onRedPointResponded(HallMailList::MailType_Message, text);
  rapidjson::Document document;
  if (engine::JsonReader::parse(text, document)) {
    dots.socketInfo(document);
    dots.socketInfo(memberOr(document, "push"));
    dots.httpInfo(document);
    dots.httpInfo(memberOr(document, "TODO"));
  }
  for (RedPointInfo::PointType type = 0; type <= RedPointInfo::kLastLoginReplyType + 1; ++type) {
    const int state = dots.getInfo(type);
    if (state != RedPointInfo::kClosed && state != RedPointInfo::kOpen) abort();
  }
  return 0;
}
