#pragma once
// The main server's pre-login notice reply ("10003"), read leniently: a reply
// that is not an object, a "data" that is not an object or a "DemoSign" of
// another type than an integer is no notice and offers no device-id path.
#include <rapidjson/document.h>

#include <string>

struct NoticeReply {
  // The reply's "data" object inside `document`; null when the reply is no notice.
  const rapidjson::Value* data = nullptr;
  // "DemoSign" 1: the login-path box may offer the device-id path.
  bool demoSign = false;
};

NoticeReply readNoticeReply(const std::string& text, rapidjson::Document& document);

// The notice board's texts: the members of "PNT", each "" (or not forced) when absent.
struct NoticeContent {
  std::string title;    // "TT"
  std::string html;     // "CT"
  std::string button;   // "BT"
  bool forced = false;  // "IE" above 0
  std::string link;     // "LK"
};

// The notice of a "data" object; false when it has none ("PNT" missing or not an object).
bool readNoticeContent(const rapidjson::Value& data, NoticeContent* content);
