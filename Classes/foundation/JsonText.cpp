/*
 * Wraps the engine's JSON parser, adding a silent refusal of empty text and a logged warning for
 * other failures.
 */
#include "foundation/JsonText.h"

#include <rapidjson/document.h>

#include "engine/base/JsonReader.h"
#include "engine/base/Log.h"

bool readJsonText(const std::string& text, rapidjson::Document& document, const char* tag, const char* source) {
  if (text.empty()) {
    // Drops whatever a reused document held before.
    document.SetNull();
    return false;
  }
  std::string error;
  if (engine::JsonReader::parse(text, document, &error)) return true;
  IV_LOGW(tag, "%s (%zu bytes) is not JSON: %s", source, text.size(), error.c_str());
  return false;
}
