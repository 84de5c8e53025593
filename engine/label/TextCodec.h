#pragma once
// UTF-8 to code points and UTF-16 units. Malformed bytes never fail: each one
// becomes U+FFFD, so text from players and servers is always measurable.
#include <string>
#include <vector>

namespace engine {

class TextCodec {
 public:
  static std::u32string utf8ToCodePoints(const std::string& text);
  static std::u16string utf8ToUtf16(const std::string& text);
  static std::string codePointsToUtf8(const std::u32string& codePoints);
};

}  // namespace engine
