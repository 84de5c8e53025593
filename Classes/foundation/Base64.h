#pragma once
// Standard Base64 text coding (alphabet A-Z a-z 0-9 + /, "=" pad, no line
// breaks) with a decoder that writes into a caller's buffer of known capacity.
#include <cstddef>
#include <string>

// Replaces out with the Base64 text of the length bytes at data. Returns 1.
int Util_Base64_Encode(const unsigned char* data, size_t length, std::string& out);

// Decodes text into out, whose capacity in bytes is *length on entry. Bytes
// outside the alphabet (spaces, line breaks, bytes above 127) are skipped and
// the symbols of a trailing incomplete group dropped. Returns 1 and sets
// *length to the bytes written; returns 0, leaving *length as it was, when the
// next group would not fit (the bytes before it stay written).
int Util_Base64_Decode(const std::string& text, unsigned char* out, size_t* length);
