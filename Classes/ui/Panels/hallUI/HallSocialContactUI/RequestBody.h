#pragma once
// The small JSON bodies of the social screens' requests, written with the
// packaged writer: keys in the order they are added, texts escaped, so that
// no name or id typed by a player can change a body's shape.
#include <cstdint>
#include <string>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace requestbody {

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

// An object whose members `fill` writes.
template <class Fill>
std::string body(Fill fill) {
  rapidjson::StringBuffer text;
  Writer writer(text);
  writer.StartObject();
  fill(writer);
  writer.EndObject();
  return text.GetString();
}

inline void text(Writer& writer, const char* key, const std::string& value) {
  writer.Key(key);
  writer.String(value.c_str(), static_cast<rapidjson::SizeType>(value.size()));
}

inline void number(Writer& writer, const char* key, int64_t value) {
  writer.Key(key);
  writer.Int64(value);
}

}  // namespace requestbody
