#pragma once
// The limits of the chat tabs' input bar and the rules of a send. The typed
// text goes out exactly as typed (UTF-8, emoticon tags "#img=N#" where the
// player picked an emoticon, no trimming, no terminating zero) to the send
// function of the tab that owns the bar.
//
// A send is refused with an error toast when the text is empty
// ("common_input_null"), when it reads as an alliance exchange message (a JSON
// object with "Type" 5 or 6, which the alliance chat would take for a request
// or its end: "chat_input_error_exchange"), within the cool-down of the last
// accepted send ("chat_input_error_time" with the seconds left), or longer
// than the maximum length ("chat_input_error_len"). Neither of the first two
// refusals starts the cool-down. The first attempt after the bar is built is
// never held back but starts the cool-down clock, even when it is then
// refused for length. A clock set back resets the cool-down without a word.
// Lengths count UTF-8 characters: each well-formed sequence of one to four
// bytes is one, each stray byte one.
//
// Main thread only.
#include <cstdint>
#include <functional>
#include <string>

class ChatInputRules {
 public:
  static constexpr int32_t kDefaultCoolDown = 10;
  static constexpr int32_t kDefaultMaxLength = 100;
  // The toast of a line refused because it reads as an exchange message.
  static constexpr const char* kExchangeRefusedKey = "chat_input_error_exchange";

  enum SendResult : int32_t {
    Send_Sent = 0,
    Send_Empty,
    Send_TooSoon,
    Send_TooLong,
    Send_ClockBack,
    Send_ExchangeMessage,
  };

  // The cool-down from the public setting "ChatColdTime" (10 s when absent).
  ChatInputRules();

  int32_t getCd() const { return coolDown_; }
  void setCd(int32_t seconds) { coolDown_ = seconds; }
  int32_t getMaxLen() const { return maxLength_; }
  void setMaxLen(int32_t length) { maxLength_ = length; }
  void setSendFunction(std::function<void(std::string)> send) { send_ = std::move(send); }

  // The send button with `text` at device second `now` (TimeUtils::getNativeTime):
  // shows the refusal's toast, or plays "sendMsg" and hands the text on.
  SendResult trySend(const std::string& text, int32_t now);
  // The seconds left of the cool-down at the last Send_TooSoon.
  int32_t getRemaining() const { return remaining_; }

  // `text` followed by an emoticon's tag, or false (with the length toast)
  // when that would pass the maximum length; `text` is then unchanged.
  bool appendEmoticon(std::string& text, const std::string& tag) const;

 private:
  int32_t coolDown_ = kDefaultCoolDown;
  int32_t maxLength_ = kDefaultMaxLength;
  int32_t lastSendTime_ = -1;
  int32_t remaining_ = 0;
  std::function<void(std::string)> send_;
};
