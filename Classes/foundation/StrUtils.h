#pragma once
// Byte-string helpers: replace, trim, URL encoding and splitting. Nothing here
// converts encodings; every function returns a new value.
#include <string>
#include <vector>

class StrUtils {
 public:
  // Every occurrence of from replaced by to, left to right, never searching
  // the inserted text again. An empty from leaves the text unchanged.
  static std::string replace(std::string text, const std::string& from, const std::string& to);

  // Blanks are exactly space, "\n", "\r" and "\t".
  static std::string lTrim(const std::string& text);
  static std::string rTrim(const std::string& text);
  static std::string trim(const std::string& text);

  // The byte as two lower-case hexadecimal digits.
  static std::string char2hex(char c);
  // Keeps A-Z, a-z, 0-9 and ! ' ( ) * ~; every other byte becomes "%" and two
  // lower-case hex digits.
  static std::string urlencode(const std::string& text);

  // The pieces between separators, empty ones included, except that nothing
  // is appended after the last separator when the rest is empty: "a,,b" gives
  // a, "", b; "a," gives a; "" gives no pieces. An empty separator gives the
  // whole text as one piece (none for an empty text).
  static std::vector<std::string> split(const std::string& text, const std::string& separator);
};

// Appends to `out` the pieces of StrUtils::split (the rest after the last
// delimiter only when it is not empty; an empty text gives nothing).
void SplitEx(const std::string& text, std::string delimiter, std::vector<std::string>& out);
// Appends to `out` the pieces between separators, the rest after the last one
// always (so an empty text gives one empty piece).
void Util_String_Split(std::vector<std::string>& out, const std::string& text, char separator);
