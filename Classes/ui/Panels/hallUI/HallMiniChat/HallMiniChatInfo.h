#pragma once
// One message of the hall's mini chat, as the chat connections announce it,
// and the rules that turn it into the strip's one line of rich text: the
// channel's label, the sender (the system's name for system lines) and the
// content, a push or alliance notice read from its JSON into the language
// pack's sentence. Other players' texts (names, typed text, push fields) are
// made literal before they join the markup; the emoticon tags of typed text
// ("#img=100#" to "#img=166#") stay pictures.
#include <cstdint>
#include <string>

#include <rapidjson/document.h>

class HallMiniChatInfo {
 public:
  // Sent by the chat connections with an Info as data, valid during the dispatch.
  static constexpr const char* kAddMiniMessageEvent = "event_add_mini_message";
  static constexpr int32_t kLineColour = 105;
  static constexpr int32_t kNameColour = 107;
  static constexpr int32_t kFirstEmoticon = 100;
  static constexpr int32_t kLastEmoticon = 166;

  struct Info {
    int32_t channel = 0;  // 1 world, 2 alliance, 3 private
    std::string name;     // empty for system lines
    std::string message;  // plain text, or a JSON object as text
    int32_t time = 0;     // server seconds
    bool system = false;
    bool history = false;
  };

  HallMiniChatInfo() = default;
  explicit HallMiniChatInfo(const Info& info) : info_(info) {}

  // The display line, "#fdc=105#[label] sender：content#/fdc#".
  std::string getMsgString() const;
  int32_t getTime() const { return info_.time; }
  bool isHistotyMsg() const { return info_.history; }
  const Info& getInfo() const { return info_; }
  // Same text, system flag, sender name and time.
  bool equal(const HallMiniChatInfo& other) const;

  std::string transMessageJson(std::string text) const;
  std::string transWorldMessageJson(std::string text) const;
  std::string transWorldPushMessageJson(std::string text) const;
  std::string transClubPushMessageJson(std::string text) const;
  std::string transClubMessageJson(std::string text) const;
  static std::string transItemJson(const rapidjson::Value& items);

  // Typed text made literal but for its emoticon tags.
  static std::string escapeTypedText(const std::string& text);

 private:
  std::string transPushMessageJson(const std::string& text, const char* kindKey) const;

  Info info_;
};
