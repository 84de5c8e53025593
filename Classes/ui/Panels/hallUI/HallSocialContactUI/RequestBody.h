#pragma once
// Request bodies of the social screens written as JSON: one object whose
// members the fill function writes in order, texts escaped, so no value can
// change a body's shape.
#include <cstdint>
#include <string>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace requestbody {

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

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
