#include "engine/base/JsonReader.h"

#include <cmath>
#include <cstdint>

#include <rapidjson/document.h>
#include <rapidjson/encodedstream.h>
#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

namespace engine {

namespace {

// Hands every parse event on to the document and counts the open arrays and
// objects; past the limit it stops the reader. It also stops at a number too
// large for a double: the library turns some of those (18e307, a long
// mantissa with a large exponent) into an infinity, which no JSON text can
// hold, so a document that kept it could not be written back.
class DepthLimitedBuilder {
 public:
  DepthLimitedBuilder(rapidjson::Document& document, int maxDepth) : document_(document), maxDepth_(maxDepth) {}

  bool tooDeep() const { return tooDeep_; }
  bool outOfRange() const { return outOfRange_; }

  bool Null() { return document_.Null(); }
  bool Bool(bool value) { return document_.Bool(value); }
  bool Int(int value) { return document_.Int(value); }
  bool Uint(unsigned value) { return document_.Uint(value); }
  bool Int64(int64_t value) { return document_.Int64(value); }
  bool Uint64(uint64_t value) { return document_.Uint64(value); }
  bool Double(double value) {
    if (std::isfinite(value)) return document_.Double(value);
    outOfRange_ = true;
    return false;
  }
  bool RawNumber(const char* text, rapidjson::SizeType length, bool copy) {
    return document_.RawNumber(text, length, copy);
  }
  bool String(const char* text, rapidjson::SizeType length, bool copy) { return document_.String(text, length, copy); }
  bool Key(const char* text, rapidjson::SizeType length, bool copy) { return document_.Key(text, length, copy); }
  bool StartObject() { return open() && document_.StartObject(); }
  bool EndObject(rapidjson::SizeType memberCount) {
    --depth_;
    return document_.EndObject(memberCount);
  }
  bool StartArray() { return open() && document_.StartArray(); }
  bool EndArray(rapidjson::SizeType elementCount) {
    --depth_;
    return document_.EndArray(elementCount);
  }

 private:
  bool open() {
    if (++depth_ <= maxDepth_) return true;
    tooDeep_ = true;
    return false;
  }

  rapidjson::Document& document_;
  const int maxDepth_;
  int depth_ = 0;
  bool tooDeep_ = false;
  bool outOfRange_ = false;
};

template <unsigned Flags>
rapidjson::ParseResult readInto(std::string_view text, DepthLimitedBuilder& builder) {
  rapidjson::MemoryStream bytes(text.data(), text.size());
  rapidjson::EncodedInputStream<rapidjson::UTF8<>, rapidjson::MemoryStream> input(bytes);
  rapidjson::Reader reader;
  return reader.Parse<Flags>(input, builder);
}

}  // namespace

bool JsonReader::parse(std::string_view text, rapidjson::Document& document, std::string* error,
                       const JsonReadOptions& options) {
  document.SetNull();
  DepthLimitedBuilder builder(document, options.maxDepth);
  rapidjson::ParseResult result;
  auto generate = [&](rapidjson::Document&) {
    result = options.validateUtf8
                 ? readInto<rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag>(text, builder)
                 : readInto<rapidjson::kParseIterativeFlag>(text, builder);
    return !result.IsError();
  };
  document.Populate(generate);
  if (!result.IsError()) return true;
  document.SetNull();
  if (error) {
    std::string reason = builder.tooDeep()      ? "nested deeper than " + std::to_string(options.maxDepth) + " levels"
                         : builder.outOfRange() ? std::string("number too big")
                                                : rapidjson::GetParseError_En(result.Code());
    // The library's messages are sentences ("Invalid value."); ours go on.
    if (!reason.empty() && reason.back() == '.') reason.pop_back();
    *error = reason + " at byte " + std::to_string(result.Offset());
  }
  return false;
}

}  // namespace engine
