#pragma once
// One message of the hall's mini chat, as the chat connections announce it.
#include <cstdint>
#include <string>

class HallMiniChatInfo {
 public:
  // Sent by the chat connections with an Info as data, valid during the dispatch.
  static constexpr const char* kAddMiniMessageEvent = "event_add_mini_message";

  struct Info {
    int32_t channel = 0;  // 1 world, 2 alliance, 3 private
    std::string name;     // empty for system lines
    std::string message;  // plain text, or a JSON object as text
    int32_t time = 0;     // server seconds
    bool system = false;
    bool history = false;
  };
};
