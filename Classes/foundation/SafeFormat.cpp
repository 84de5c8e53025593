/*
 * Copies the text in one pass, substituting as it goes: with 5, "%d%% of %d" becomes "5% of %d".
 */
#include "foundation/SafeFormat.h"

namespace SafeFormat {

std::string fillInt(const std::string& text, int64_t value) {
  std::string out;
  out.reserve(text.size() + 20);
  bool filled = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // A "%" that ends the text has no next character and is copied.
    if (c != '%' || i + 1 >= text.size()) {
      out += c;
      continue;
    }
    const char next = text[i + 1];
    if (next == '%') {
      out += '%';
      ++i;
    } else if (next == 'd' && !filled) {
      out += std::to_string(value);
      filled = true;
      ++i;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace SafeFormat
