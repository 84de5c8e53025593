#pragma once
// Small checks on UTF-8 text, byte by byte.
#include <cstddef>
#include <cstdint>
#include <string_view>

// The code point of the UTF-8 sequence starting at p (one to six bytes, as the
// first byte announces), or -1 when the first byte cannot start a sequence or
// a following byte is not of the form 10xxxxxx. Reads no further than the
// announced length, and stops at the first bad byte. Overlong forms,
// surrogates and values above U+10FFFF are not rejected.
int32_t utf8_get_char(const char* p);

// True when every byte is a decimal digit; the empty text is true.
bool isDigitString(const char* text);

// True when any byte is 0xF0 or above: the first byte of a four-byte sequence
// (code points from U+10000, where emoji lie) or a stray byte of that range.
bool isEmojiString(const char* text);

// The byte length of the UTF-8 character at `at` within [at, end): a
// well-formed sequence of two to four bytes is one character, any other byte
// (ASCII, a stray or cut byte) one of its own. `at` must be below `end`.
size_t utf8CharacterLength(std::string_view text, size_t at, size_t end);

// The characters of `text` as utf8CharacterLength steps through it: each
// well-formed sequence of one to four bytes counts one, each other byte one.
size_t utf8CharacterCount(std::string_view text);
