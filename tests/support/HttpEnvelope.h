#pragma once
// Reading back what the game's HTTP envelope sent, for tests of its callers.
#include <string>

namespace testsupport {

// The form value of "MSG=<url-encoded JSON>" decoded back to the JSON text;
// "" for a body of another kind.
inline std::string envelopeJson(const std::string& body) {
  if (body.rfind("MSG=", 0) != 0) return std::string();
  std::string decoded;
  for (size_t i = 4; i < body.size(); ++i) {
    if (body[i] == '%' && i + 2 < body.size()) {
      decoded += static_cast<char>(std::stoi(body.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      decoded += body[i];
    }
  }
  return decoded;
}

}  // namespace testsupport
