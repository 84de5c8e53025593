#pragma once
// A chat partner's card as the friends-and-chat screens hold it: the profile
// the message server returns, and three display flags. The chat history keeps
// the profile fields (not the flags) in its card cache, so the partner list
// can be drawn before the server answers. The chat partner list names this
// record HallChatFriendList::FriendInfo.
#include <cstdint>
#include <string>

struct FriendInfo {
  int64_t playerId = 0;
  int32_t playerSId = 0;   // the partner's server id
  std::string name;        // nickname
  std::string title;       // title text, already translated
  int32_t headIcon = 1;    // head picture id
  int32_t headWindow = 1;  // head frame id
  int16_t sex = 1;
  int32_t lv = 1000;      // military rank value
  bool online = false;    // the last online answer listed the partner
  bool selected = false;  // the partner's row is the selected one
  bool unread = false;    // the conversation has lines the player has not opened
};
