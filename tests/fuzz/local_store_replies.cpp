// Arbitrary text as the three outside inputs of the notification dots: a hall
// push, the login reply's "TODO" object and the reply of the mail list's
// unread check. Nothing crashes, every dot reads 0 or 1 afterwards, and the
// file stays a sound database. The dots live in a temporary folder
// (in memory where /dev/shm exists, so commits cost no disk flushes).
#include <rapidjson/document.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/base/JsonReader.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "info/MailRedPointCheck.h"
#include "info/PlayerInfo.h"
#include "info/RedPointInfo.h"
#include "ui/Panels/hallUI/HallMailUI/HallMailList.h"

namespace {

// Mail notices are counted, never sent: there is no server here.
class QuietMailCheck final : public MailRedPointCheck {
 public:
  void checkMailRedPoint() override { ++checks; }
  long checks = 0;
};

QuietMailCheck g_mailCheck;
std::string g_folder;

void removeFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(g_folder, ignored);
}

const rapidjson::Value& memberOr(const rapidjson::Value& document, const char* name) {
  static const rapidjson::Value kNull;
  return document.IsObject() && document.HasMember(name) ? document[name] : kNull;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::setLogLevel(engine::LogLevel::Error);
  std::string pattern = std::string(access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") + "/ironvale-fuzz-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) abort();
  g_folder = pattern;
  atexit(removeFolder);
  engine::FileUtils::getInstance().setWritablePath(pattern + "/");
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
