/*
 * Reads the notice reply in two steps: readNoticeReply finds the "data" object and the device-id
 * sign, and readNoticeContent takes the board's texts out of such an object.
 */
#include "login/NoticeReply.h"

#include "engine/base/JsonReader.h"
#include "foundation/JsonSafeGetUtil.h"
#include "foundation/TextBound.h"

namespace {

// The pre-login notice's texts are cut to this before they are shown.
constexpr TextBound kNoticeBound{"login notice", 0, TextBound::kUnspecifiedBytes};

}  // namespace

NoticeReply readNoticeReply(const std::string& text, rapidjson::Document& document) {
  NoticeReply reply;
  if (!engine::JsonReader::parse(text, document) || !document.IsObject()) return reply;
  const auto data = document.FindMember("data");
  if (data == document.MemberEnd() || !data->value.IsObject()) return reply;
  const auto sign = data->value.FindMember("DemoSign");
  // An absent sign passes and leaves demoSign false, but a present one such as the string "1"
  // rejects the whole reply, its data included.
  if (sign != data->value.MemberEnd() && !sign->value.IsInt()) return reply;
  // Points into `document`, so the caller must keep that document alive and unchanged while it
  // uses the data.
  reply.data = &data->value;
  reply.demoSign = sign != data->value.MemberEnd() && sign->value.GetInt() == 1;
  return reply;
}

bool readNoticeContent(const rapidjson::Value& data, NoticeContent* content) {
  if (!data.IsObject()) return false;
  const auto notice = data.FindMember("PNT");
  if (notice == data.MemberEnd() || !notice->value.IsObject()) return false;
  const rapidjson::Value& pnt = notice->value;
  content->title = kNoticeBound.member(pnt, "TT");
  content->html = kNoticeBound.member(pnt, "CT");
  content->button = kNoticeBound.member(pnt, "BT");
  content->forced = JsonSafeGetUtil<int>::get(pnt, "IE") > 0;
  content->link = JsonSafeGetUtil<std::string>::get(pnt, "LK");
  return true;
}
