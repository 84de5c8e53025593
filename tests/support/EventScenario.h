#pragma once
// The events' side of the loopback game server, as the screen tests and
// tools/hallservers answer it: three running events, of which the first (a
// progress event, kind 3) has a reward ready to receive and so its dot; the
// second is a daily hour-window reward (kind 1), the third a share event
// (kind 4). Once a reward has been received ("11203"), the list shows no dot
// and the progress event's first reward is received.
// Header only: the tools that build without the tests use it too.
#include "support/GameServerResponder.h"

namespace testsupport::events {

// "11201": the event list (2027-01-01 00:00 to 2027-01-08 00:00 UTC for the first).
constexpr const char* kEventList =
    R"({"L":[{"TP":3,"T":"Weekly drill","ST":"1798761600","ET":"1799366400","N":1,"NO":11},)"
    R"({"TP":1,"T":"Daily supply","ST":"0","ET":"0","N":0,"NO":12},)"
    R"({"TP":4,"T":"Call to arms","ST":"1798761600","ET":"0","N":0,"NO":13}]})";
constexpr const char* kEventListAfterReceive =
    R"({"L":[{"TP":3,"T":"Weekly drill","ST":"1798761600","ET":"1799366400","N":0,"NO":11},)"
    R"({"TP":1,"T":"Daily supply","ST":"0","ET":"0","N":0,"NO":12},)"
    R"({"TP":4,"T":"Call to arms","ST":"1798761600","ET":"0","N":0,"NO":13}]})";
// "11202": three rewards: ready (50 diamonds and one item), not yet met, received.
constexpr const char* kRewardList =
    R"({"C":"Win battles this week.","L":[)"
    R"({"ID":"7","ST":1,"AT":[{"T":1,"ID":1,"N":50},{"T":2,"ID":30001,"N":1}],"NOW":3,"MAX":3,"AD":{"SNUM":1}},)"
    R"({"ID":"8","ST":0,"AT":[{"T":1,"ID":3,"N":1000}],"NOW":3,"MAX":10,"AD":{"SNUM":1}},)"
    R"({"ID":"9","ST":2,"AT":[{"T":1,"ID":1,"N":20}],"NOW":1,"MAX":1,"AD":{"DNUM":1}}]})";
constexpr const char* kRewardListAfterReceive =
    R"({"C":"Win battles this week.","L":[)"
    R"({"ID":"7","ST":2,"AT":[{"T":1,"ID":1,"N":50},{"T":2,"ID":30001,"N":1}],"NOW":3,"MAX":3,"AD":{"SNUM":1}},)"
    R"({"ID":"8","ST":0,"AT":[{"T":1,"ID":3,"N":1000}],"NOW":3,"MAX":10,"AD":{"SNUM":1}},)"
    R"({"ID":"9","ST":2,"AT":[{"T":1,"ID":1,"N":20}],"NOW":1,"MAX":1,"AD":{"DNUM":1}}]})";
// "11401": the daily supply between 12:00 and 14:00, ready.
constexpr const char* kHourReward =
    R"({"ID":1,"C":"Supplies at noon.","S":1,"AD":{"SHOUR":12,"EHOUR":14},"AT":[{"T":1,"ID":3,"N":500}]})";

// Every events request answered.
inline void answerEvents(GameServerResponder& game) {
  game.answer("11201", kEventList);
  game.answerAfterCall("11201", "11203", kEventListAfterReceive);
  game.answer("11202", kRewardList);
  game.answerAfterCall("11202", "11203", kRewardListAfterReceive);
  game.answer("11401", kHourReward);
  game.answer("11402", "{}");
  game.answer("11203", "{}");
  game.answer("11205", "{}");
}

}  // namespace testsupport::events
