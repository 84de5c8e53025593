#include "ui/Panels/hallUI/HallMailUI/HallMailList.h"

#include <rapidjson/document.h>

#include <string>

#include "engine/base/JsonReader.h"
#include "engine/base/Log.h"
#include "foundation/JsonSafeGetUtil.h"
#include "info/MailRedPointCheck.h"
#include "info/RedPointInfo.h"
#include "network/Model.h"

namespace {

constexpr const char* kTag = "HallMailList";
constexpr RedPointInfo::PointType kMessagePoint = 12;
constexpr const char* kRedPointCheckBody = R"({"PG":1,"PC":20,"CK":1})";

// The dot of each type.
RedPointInfo::PointType redPointOf(HallMailList::MailType type) {
  return type == HallMailList::MailType_Message ? kMessagePoint : RedPointInfo::kMailPoint;
}

class MailListRedPointCheck final : public MailRedPointCheck {
 public:
  void checkMailRedPoint() override { HallMailList::getRedPoint(HallMailList::MailType_Mail); }
};

}  // namespace

void HallMailList::getRedPoint(MailType type) {
  const char* request = type == MailType_Message ? kMessagePageRequest : kMailPageRequest;
  Model::RequestWithCallBack(
      nullptr, request, kRedPointCheckBody, [type](std::string reply) { onRedPointResponded(type, reply); },
      Model::SYNC_COVER | Model::SYNC_COVER_SECOND);
}

void HallMailList::onRedPointResponded(MailType type, const std::string& reply) {
  rapidjson::Document document;
  std::string error;
  if (!engine::JsonReader::parse(reply, document, &error)) {
    IV_LOGW(kTag, "unread check of mail type %d: reply is not JSON: %s", static_cast<int>(type), error.c_str());
    return;
  }
  const rapidjson::Value* data = jsonObjectMember(document, "data");
  if (data == nullptr) return;
  RedPointInfo& dots = *RedPointInfo::instance(true);
  const bool unread = jsonMember(*data, "URC") != nullptr && JsonSafeGetUtil<int>::get(*data, "URC") > 0;
  if (unread) {
    dots.openRedPoint(redPointOf(type));
  } else {
    dots.closeRedPoint(redPointOf(type));
  }
}

void HallMailList::installAsMailRedPointCheck() {
  static MailListRedPointCheck check;
  MailRedPointCheck::install(&check);
}
