#include "foundation/StrUtils.h"

namespace {

const char kBlanks[] = " \n\r\t";
const char kHexDigits[] = "0123456789abcdef";

bool isKeptInUrl(unsigned char c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
  switch (c) {
    case '!':
    case '\'':
    case '(':
    case ')':
    case '*':
    case '~':
      return true;
    default:
      return false;
  }
}

}  // namespace

std::string StrUtils::replace(std::string text, const std::string& from, const std::string& to) {
  if (from.empty()) return text;
  size_t position = 0;
  while ((position = text.find(from, position)) != std::string::npos) {
    text.replace(position, from.size(), to);
    position += to.size();
  }
  return text;
}

std::string StrUtils::lTrim(const std::string& text) {
  const size_t first = text.find_first_not_of(kBlanks);
  return first == std::string::npos ? std::string() : text.substr(first);
}

std::string StrUtils::rTrim(const std::string& text) {
  const size_t last = text.find_last_not_of(kBlanks);
  return last == std::string::npos ? std::string() : text.substr(0, last + 1);
}

std::string StrUtils::trim(const std::string& text) { return lTrim(rTrim(text)); }

std::string StrUtils::char2hex(char c) {
  const unsigned char byte = static_cast<unsigned char>(c);
  return std::string{kHexDigits[byte >> 4], kHexDigits[byte & 15]};
}

std::string StrUtils::urlencode(const std::string& text) {
  std::string encoded;
  encoded.reserve(text.size());
  for (const char c : text) {
    if (isKeptInUrl(static_cast<unsigned char>(c))) {
      encoded += c;
    } else {
      encoded += '%';
      encoded += char2hex(c);
    }
  }
  return encoded;
}

std::vector<std::string> StrUtils::split(const std::string& text, const std::string& separator) {
  std::vector<std::string> pieces;
  if (separator.empty() || text.find(separator) == std::string::npos) {
    if (!text.empty()) pieces.push_back(text);
    return pieces;
  }
  size_t start = 0;
  size_t found;
  while ((found = text.find(separator, start)) != std::string::npos) {
    pieces.push_back(text.substr(start, found - start));
    start = found + separator.size();
  }
  if (start < text.size()) pieces.push_back(text.substr(start));
  return pieces;
}

void SplitEx(const std::string& text, std::string delimiter, std::vector<std::string>& out) {
  for (std::string& piece : StrUtils::split(text, delimiter)) out.push_back(std::move(piece));
}

void Util_String_Split(std::vector<std::string>& out, const std::string& text, char separator) {
  size_t start = 0;
  for (size_t found = text.find(separator); found != std::string::npos; found = text.find(separator, start)) {
    out.push_back(text.substr(start, found - start));
    start = found + 1;
  }
  out.push_back(text.substr(start));
}
