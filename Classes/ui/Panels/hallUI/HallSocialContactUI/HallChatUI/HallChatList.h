#pragma once
// The hall chat's list of lines. Today it holds the line record that the chat
// connections fill and the tabs show, and the tab a list serves.
#include <cstdint>
#include <string>

class HallChatList {
 public:
  // Which tab the list (and each of its cells) serves.
  enum ParentMode : int32_t {
    ParentMode_World = 1,
    ParentMode_Club = 2,
    ParentMode_Private = 3,
  };

  // One chat line, of any channel. A plain value: copies carry every field,
  // the measured size included.
  struct ChatInfo {
    // Kinds of line.
    static constexpr int32_t kPlayerMessage = 0;
    static constexpr int32_t kTimeLine = 1;
    static constexpr int32_t kNotice = 2;
    static constexpr int32_t kExchangeRequest = 3;

    struct Size {
      float width = 0.0f;
      float height = 0.0f;
    };

    int32_t type = kPlayerMessage;
    int64_t playerId = 0;  // 0 for notices and time lines
    int32_t serverId = 0;
    std::string name;
    std::string title;  // display text
    int32_t head = 1;
    int32_t headWindow = 1;
    int16_t sex = 1;
    int32_t militaryRank = 1000;
    int32_t clubJob = 0;  // alliance chat only
    int32_t time = 0;     // server seconds
    // A typed message in its wire text, or a JSON object for notices and
    // exchange requests.
    std::string message;
    Size size;  // zero until a cell has measured the line
  };
};
