#pragma once
// How game code reads JSON text that comes from outside (a server reply, a
// table's JSON cell): through the depth-limited reader, so that no text,
// however deeply nested, can exhaust the stack, whether or not a caller
// checked it before.
#include <string>

#include <rapidjson/fwd.h>

// Parses all of `text` into `document`. False, with the document null, for
// text that is not JSON, and one warning under `tag` that names `source` and
// what is wrong. An empty text is refused without a word: screens hand their
// reply readers one to re-read what they already hold.
bool readJsonText(const std::string& text, rapidjson::Document& document, const char* tag, const char* source);
