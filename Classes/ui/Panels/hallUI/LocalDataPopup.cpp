/*
 * Supplies what the small edit popups share: two frame sizes with their options, the confirm rule,
 * the guarded request and the reading of a reply's flag. A popup confirms through confirmOrClose,
 * whose submit step can call send, and the reply text then goes to replyFlag.
 */
#include "ui/Panels/hallUI/LocalDataPopup.h"

#include <utility>

#include <rapidjson/document.h>

#include "foundation/JsonText.h"

const engine::Size LocalDataPopup::kFixedSize{1171.0f, 634.0f};
const engine::Size LocalDataPopup::kMessageBoxSize{869.0f, 480.0f};

BaseViewOption LocalDataPopup::fixedOptions(int viewId, const std::string& titleImage) {
  return BaseViewOption::Fixed(viewId, titleImage, kFixedSize, true, true);
}

BaseViewOption LocalDataPopup::messageBoxOptions(int viewId, const std::string& titleImage) {
  return BaseViewOption::FixedMsgBox(viewId, titleImage, kMessageBoxSize, true, true);
}

void LocalDataPopup::confirmOrClose(const std::function<void()>& submit) {
  if (nothingChanged()) {
    popSelfFromViewStack();
    return;
  }
  if (submit) submit();
}

bool LocalDataPopup::send(const std::string& func, const std::string& body,
                          std::function<void(const std::string&)> onReply, RequestSync::Sync sync) {
  return gate_.send(this, func, body, std::move(onReply), nullptr, GameRequestGate::Server::Message, sync);
}

// Each level is checked before it is read. {"status":{"flag":1}} gives 1, while a flag sent as the
// text "1" gives 0, so a caller cannot tell a malformed reply from a real 0.
int LocalDataPopup::replyFlag(const std::string& reply) {
  rapidjson::Document document;
  if (!readJsonText(reply, document, "LocalDataPopup", "reply") || !document.IsObject()) return 0;
  const auto status = document.FindMember("status");
  if (status == document.MemberEnd() || !status->value.IsObject()) return 0;
  const auto flag = status->value.FindMember("flag");
  return flag != status->value.MemberEnd() && flag->value.IsInt() ? flag->value.GetInt() : 0;
}
