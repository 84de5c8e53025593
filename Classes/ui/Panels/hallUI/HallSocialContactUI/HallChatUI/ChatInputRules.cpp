/*
 * Takes a typed line through its refusals in a fixed order (empty, exchange message, cool-down,
 * length) and hands an accepted one to the owner's send function. The cool-down hangs on one
 * stored time, -1 until a first attempt gets past the first two checks. The emoticon path applies
 * the same length limit but leaves that time alone.
 */
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/ChatInputRules.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>

#include "Common/UiSounds.h"
#include "Common/component/MessageTip.h"
#include "foundation/CFGPublic.h"
#include "foundation/LanguageManager.h"
#include "foundation/Utf8Utils.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/HallChatCell.h"

namespace {

void errorToast(const std::string& key, const std::vector<std::string>& args = {}) {
  MessageTip::addShowErrorTip(LanguageManager::instance(true)->getLanguage(key, args).c_str(), 0, 0.0f);
}

// The sound category of the chat's send sound.
constexpr int kSendSoundType = 6;

}  // namespace

ChatInputRules::ChatInputRules() {
  const CFGPublic* row = CFGPublic::getConfig("ChatColdTime");
  if (!row) return;
  errno = 0;
  char* end = nullptr;
  const long value = std::strtol(row->value.c_str(), &end, 10);
  // Text without leading digits or beyond int32 keeps the default; digits followed by other text
  // still count, so "15s" gives 15.
  if (errno == 0 && end != row->value.c_str() && value >= INT32_MIN && value <= INT32_MAX) {
    coolDown_ = static_cast<int32_t>(value);
  }
}


ChatInputRules::SendResult ChatInputRules::trySend(const std::string& text, int32_t now) {
  if (text.empty()) {
    errorToast("common_input_null");
    return Send_Empty;
  }
  if (HallChatCell::isExchangeMsg(text)) {
    errorToast(kExchangeRefusedKey);
    return Send_ExchangeMessage;
  }
  if (lastSendTime_ == -1) {
    lastSendTime_ = now;
  } else if (coolDown_ >= 0) {
    // With a cool-down of 10 and a last send at 100, a press at 104 leaves 6 seconds and one at
    // 110 passes. The 64-bit difference cannot overflow.
    const int64_t elapsed = static_cast<int64_t>(now) - lastSendTime_;
    if (elapsed < 0) {
      // The line is not sent here, and the wait runs anew from `now`.
      lastSendTime_ = now;
      return Send_ClockBack;
    }
    if (elapsed < coolDown_) {
      remaining_ = static_cast<int32_t>(coolDown_ - elapsed);
      errorToast("chat_input_error_time", {std::to_string(remaining_)});
      return Send_TooSoon;
    }
  }
  if (static_cast<int64_t>(utf8CharacterCount(text)) > maxLength_) {
    errorToast("chat_input_error_len");
    return Send_TooLong;
  }
  UiSounds::current().playSystemSound("sendMsg", kSendSoundType);
  lastSendTime_ = now;
  if (send_) send_(text);
  return Send_Sent;
}

bool ChatInputRules::appendEmoticon(std::string& text, const std::string& tag) const {
  const std::string longer = text + tag;
  if (static_cast<int64_t>(utf8CharacterCount(longer)) > maxLength_) {
    errorToast("chat_input_error_len");
    return false;
  }
  text = longer;
  return true;
}
