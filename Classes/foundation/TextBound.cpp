#include "foundation/TextBound.h"

#include <map>

#include "engine/base/Log.h"
#include "foundation/JsonSafeGetUtil.h"
#include "foundation/Utf8Utils.h"

namespace {

constexpr const char* kTag = "TextBound";

// Cuts by source name.
std::map<std::string, size_t>& cuts() {
  static std::map<std::string, size_t> counted;
  return counted;
}

}  // namespace

size_t TextBound::keptLength(std::string_view text) const {
  if (text.size() <= maxBytes_ && maxCharacters_ == 0) return text.size();
  const size_t end = text.size();
  size_t at = 0;
  size_t characters = 0;
  while (at < end && (maxCharacters_ == 0 || characters < maxCharacters_)) {
    const size_t length = utf8CharacterLength(text, at, end);
    if (at + length > maxBytes_) break;
    at += length;
    ++characters;
  }
  return at;
}

void TextBound::noteCut(size_t length, size_t kept) const {
  size_t& count = cuts()[source_];
  if (count == 0) {
    if (maxCharacters_ > 0) {
      IV_LOGW(kTag, "a %s of %zu bytes is cut to its first %zu characters (%zu bytes); later ones are cut silently",
              source_, length, maxCharacters_, kept);
    } else {
      IV_LOGW(kTag, "a %s of %zu bytes is cut to %zu bytes; later ones are cut silently", source_, length, kept);
    }
  }
  ++count;
}

std::string TextBound::cut(std::string text) const {
  const size_t kept = keptLength(text);
  if (kept == text.size()) return text;
  noteCut(text.size(), kept);
  text.resize(kept);
  return text;
}

std::string TextBound::cut(std::string_view text) const {
  const size_t kept = keptLength(text);
  if (kept < text.size()) noteCut(text.size(), kept);
  return std::string(text.substr(0, kept));
}

size_t TextBound::cutsOf(const char* source) {
  const auto found = cuts().find(source);
  return found != cuts().end() ? found->second : 0;
}

std::string TextBound::member(const rapidjson::Value& object, const char* name) const {
  const char* const path[] = {name};
  return cut(jsonStringViewAt(object, path, 1));
}

std::string TextBound::member(const rapidjson::Value& object, const char* outer, const char* inner) const {
  const char* const path[] = {outer, inner};
  return cut(jsonStringViewAt(object, path, 2));
}
