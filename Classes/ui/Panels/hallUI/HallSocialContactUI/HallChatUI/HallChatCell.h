#pragma once
// One row of the hall chat. Today it holds the test that tells an alliance
// item-exchange message from a chat text.
#include <string>

class HallChatCell {
 public:
  // The "Type" of an exchange message.
  static constexpr int kNewExchangeType = 5;
  static constexpr int kClosedExchangeType = 6;

  // True when `message` is a JSON object whose integer "Type" is 5 (a new
  // exchange request) or 6 (one closed).
  static bool isExchangeMsg(const std::string& message);
};
