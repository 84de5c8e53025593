#pragma once
// The one reader of JSON text that comes from outside or from storage: server
// replies, layouts, sprite sheets, skeleton files, the settings file. It
// parses without recursion, so no input can exhaust the stack, and refuses a
// document nested deeper than the limit, so code that walks a document it
// gave may recurse over it safely. Failure is false with a message that says
// what is wrong and at which byte; the caller logs it with its source.
#include <string>
#include <string_view>

#include <rapidjson/fwd.h>

namespace engine {

struct JsonReadOptions {
  // Arrays and objects open at once, the document's own one included.
  int maxDepth = 512;
  // Refuse strings that are not valid UTF-8 (texts that reach labels).
  bool validateUtf8 = false;
};

class JsonReader {
 public:
  // Parses all of `text` into `document`. On failure `document` is null and
  // `error` (when given) reads like "nested deeper than 512 levels at byte 512".
  // Strings are written once, into the document's own memory, and its values
  // refer to them there: a value copied into another document (`CopyFrom`, a
  // copying constructor) refers to them too unless it is asked to copy its
  // strings, and must not outlive this document then.
  static bool parse(std::string_view text, rapidjson::Document& document, std::string* error = nullptr,
                    const JsonReadOptions& options = JsonReadOptions());
};

}  // namespace engine
