#pragma once
// Bytes to hexadecimal or binary digit text and back. Hex text is lower-case;
// binary text is "0" and "1", most significant bit first.
#include <cstdint>
#include <string>

// Two hex digits per byte, no prefix or separator.
std::string toHex(const std::string& data);
std::string toHex(const char* text);

// One hexadecimal number read as a standard stream reads one: leading white
// space skipped, an optional sign and 0x or 0X prefix, digits of either case up
// to the first other byte. 0 when no number can be read; values beyond the
// int32 range give its nearest end.
int32_t hexToInt(const std::string& text);
// The low 8 bits of hexToInt.
unsigned char hexToChar(const std::string& text);
// The 32 bits of hexToInt taken as an IEEE-754 single (3f800000 gives 1.0).
float hexToFloat(const std::string& text);
// One byte per pair of characters (the low 8 bits of the pair read as hex; 0
// when the pair is not hex); an odd last character is ignored.
std::string hexToString(const std::string& text);

// Eight binary digits per byte.
std::string toBinary(const std::string& data);
std::string toBinary(const char* text);

// The first 32 (8 for a char) characters as bits, the first the most
// significant; "1" is a set bit, any other character a clear one.
uint32_t binaryToInt(const std::string& text);
unsigned char binaryToChar(const std::string& text);
// The first 32 characters' bits taken as an IEEE-754 single.
float binaryToFloat(const std::string& text);
// One byte per whole group of eight characters; a shorter tail is ignored.
std::string binaryToString(const std::string& text);
