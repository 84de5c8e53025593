#include "engine/base/JsonReader.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/reader.h>

namespace engine {

namespace {

// The text as the reader takes it, and where each string's decoded bytes go.
// The reader runs in its in-place mode, in which it writes a string's bytes
// through the input stream as it decodes them; this stream gives it, for a
// long string, memory of the document's own allocator as long as the
// string's written form (the decoded form is never longer), found by a look
// ahead to the closing quote. A long string is so written once, into the
// document that keeps it, and the reader holds no copy of its own while it
// reads: a reply's longest string no longer costs its size twice more. A
// short string goes through the stream's small buffer and is copied into its
// value, where the document keeps it inline.
class DocumentStringStream {
 public:
  using Ch = char;
  // Strings written this long or shorter go through the small buffer.
  static constexpr size_t kShortString = 64;

  DocumentStringStream(std::string_view text, rapidjson::Document::AllocatorType& allocator)
      : begin_(text.data()), next_(text.data()), end_(text.data() + text.size()), allocator_(allocator) {}

  Ch Peek() const { return next_ != end_ ? *next_ : '\0'; }
  Ch Take() { return next_ != end_ ? *next_++ : '\0'; }
  size_t Tell() const { return static_cast<size_t>(next_ - begin_); }

  // Called after a string's opening quote: where its decoded bytes and the
  // closing zero go.
  Ch* PutBegin() {
    const size_t written = bytesToClosingQuote();
    write_ = written <= kShortString ? shortBuffer_ : static_cast<Ch*>(allocator_.Malloc(written + 1));
    return write_;
  }
  void Put(Ch c) { *write_++ = c; }
  size_t PutEnd(Ch* begin) const { return static_cast<size_t>(write_ - begin); }
  // The reader does not write anything else through its input.
  void Flush() {}

  // Whether a string the reader handed on lies in the document's memory
  // (its value may refer to it) rather than in the small buffer.
  bool inDocument(const Ch* string) const { return string != shortBuffer_; }

 private:
  // The bytes from here to the first quote that no backslash escapes (to the
  // end of the text when there is none).
  size_t bytesToClosingQuote() const {
    for (const char* from = next_; from != end_;) {
      const auto* quote = static_cast<const char*>(std::memchr(from, '"', static_cast<size_t>(end_ - from)));
      if (!quote) break;
      size_t backslashes = 0;
      for (const char* before = quote; before != next_ && before[-1] == '\\'; --before) ++backslashes;
      if (backslashes % 2 == 0) return static_cast<size_t>(quote - next_);
      from = quote + 1;
    }
    return static_cast<size_t>(end_ - next_);
  }

  const char* const begin_;
  const char* next_;
  const char* const end_;
  rapidjson::Document::AllocatorType& allocator_;
  Ch shortBuffer_[kShortString + 1] = {};
  Ch* write_ = nullptr;
};

// Hands every parse event on to the document and counts the open arrays and
// objects; past the limit it stops the reader. It also stops at a number too
// large for a double: the library turns some of those (18e307, a long
// mantissa with a large exponent) into an infinity, which no JSON text can
// hold, so a document that kept it could not be written back.
class DepthLimitedBuilder {
 public:
  DepthLimitedBuilder(rapidjson::Document& document, const DocumentStringStream& strings, int maxDepth)
      : document_(document), strings_(strings), maxDepth_(maxDepth) {}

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
  // A string in the document's memory is referred to, one in the small
  // buffer copied.
  bool String(const char* text, rapidjson::SizeType length, bool) {
    return document_.String(text, length, !strings_.inDocument(text));
  }
  bool Key(const char* text, rapidjson::SizeType length, bool) {
    return document_.Key(text, length, !strings_.inDocument(text));
  }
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
  const DocumentStringStream& strings_;
  const int maxDepth_;
  int depth_ = 0;
  bool tooDeep_ = false;
  bool outOfRange_ = false;
};

template <unsigned Flags>
rapidjson::ParseResult readInto(DocumentStringStream& input, DepthLimitedBuilder& builder) {
  rapidjson::Reader reader;
  return reader.Parse<Flags | rapidjson::kParseIterativeFlag | rapidjson::kParseInsituFlag>(input, builder);
}

}  // namespace

bool JsonReader::parse(std::string_view text, rapidjson::Document& document, std::string* error,
                       const JsonReadOptions& options) {
  document.SetNull();
  DocumentStringStream input(text, document.GetAllocator());
  DepthLimitedBuilder builder(document, input, options.maxDepth);
  rapidjson::ParseResult result;
  auto generate = [&](rapidjson::Document&) {
    result = options.validateUtf8 ? readInto<rapidjson::kParseValidateEncodingFlag>(input, builder)
                                  : readInto<rapidjson::kParseNoFlags>(input, builder);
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
