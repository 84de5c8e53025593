#pragma once
// A bound on a text that comes from outside (a server, another player) and
// is shown: before anything lays it out, the text is cut to its bound at a
// character boundary, so that one long line, name or mail costs no more
// than its bound, whatever the socket or the reply carried. The first text
// of each source that is cut logs one line (the source, the length and the
// bound); later cuts of that source are counted silently.
//
// The readers and stores apply the bound where the text enters, reading a
// reply's member in place so that only the kept bytes are copied:
//
//   entry.nickname = kNicknameBound.member(row, "NN");
//   line.message = kChatLineBound.cut(std::move(read.message));
//
// Main thread (or one thread at a time).
#include <cstddef>
#include <string>
#include <string_view>

#include <rapidjson/fwd.h>

class TextBound {
 public:
  // Texts without a length of their own in the game (mail bodies, notices).
  static constexpr size_t kUnspecifiedBytes = 16 * 1024;

  // `maxCharacters` counts characters as the chat input box does (a
  // well-formed UTF-8 sequence is one, any other byte one); 0 for no
  // character bound. `maxBytes` bounds the bytes in any case.
  constexpr TextBound(const char* source, size_t maxCharacters, size_t maxBytes)
      : source_(source), maxCharacters_(maxCharacters), maxBytes_(maxBytes) {}

  // `text` cut to the bound, never inside a character.
  std::string cut(std::string text) const;
  // The same from bytes that are not a string yet (a socket message's field),
  // copying no more than is kept.
  std::string cut(std::string_view text) const;
  // The string member `name` of `object` cut, copying only what is kept (all
  // of its bytes count, an escaped zero too). As JsonSafeGetUtil<std::string>
  // reads it: "" when `object` is no object or has no such member, and "" with
  // the same warning for a member of another kind, once per member while a
  // JsonReadScope is open.
  std::string member(const rapidjson::Value& object, const char* name) const;
  // The same for a nested member ("status", "content"), each level looked up alike.
  std::string member(const rapidjson::Value& object, const char* outer, const char* inner) const;
  // The length of the longest prefix of `text` within the bound.
  size_t keptLength(std::string_view text) const;

  const char* source() const { return source_; }
  size_t maxCharacters() const { return maxCharacters_; }
  size_t maxBytes() const { return maxBytes_; }

  // The texts of `source` cut so far (for the log line and tests).
  static size_t cutsOf(const char* source);

 private:
  // Counts the cut, logging the first of the source.
  void noteCut(size_t length, size_t kept) const;

  const char* source_;
  size_t maxCharacters_;
  size_t maxBytes_;
};

// A player's nickname: the 50-byte field that the hall, match and chat
// messages give a nickname.
inline constexpr TextBound kNicknameBound{"nickname", 0, 50};
// A title of a player's own making: the 100-byte field of the chat lines.
inline constexpr TextBound kOwnTitleBound{"own title", 0, 100};
// An alliance name: the founding and rename boxes take 12 characters before
// the alliance's configuration names its maximum, four bytes at most each. A
// bound in bytes only keeps a longer configured name whole as long as it fits.
inline constexpr TextBound kAllianceNameBound{"alliance name", 0, 48};
// What a server's answer says in its status ("status"."content": a refusal's
// reason, a confirmation), shown as a toast: a text without a length of its own.
inline constexpr TextBound kStatusTextBound{"status text", 0, TextBound::kUnspecifiedBytes};
