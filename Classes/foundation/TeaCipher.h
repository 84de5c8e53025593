#pragma once
// The TEA block cipher (32 cycles, delta 0x9E3779B9) on single 64-bit blocks
// and on byte strings. A block is two 32-bit words, a key four; bytes map to
// words in little-endian order on every platform, so a 16-byte key is used as
// its bytes in order.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

using TeaKey = std::array<uint32_t, 4>;

// The four key words of 16 key bytes (word 0 from bytes 0..3, little-endian).
TeaKey Util_tea_key(const unsigned char* sixteenBytes);

// Enciphers the block v (two words) in place under the key k (four words).
void Util_tea_encrypt(uint32_t* v, const uint32_t* k);
// Deciphers the block at in into out; the two may be the same block.
void Util_tea_decrypt(const uint32_t* in, uint32_t* out, const uint32_t* k);

// A copy of the length bytes at data, enciphered (or deciphered) block by
// block, each 8-byte block on its own. A last block shorter than 8 bytes
// cannot be enciphered within length bytes and is copied as it is, so that
// deciphering gives back exactly the bytes that were enciphered.
std::string Util_string_encrypt(const char* data, int length, const uint32_t* k);
std::string Util_string_decrypt(const char* data, int length, const uint32_t* k);

// The same in place on the `length` bytes at `data` (null or 0: nothing).
void teaEncryptInPlace(char* data, size_t length, const uint32_t* k);
void teaDecryptInPlace(char* data, size_t length, const uint32_t* k);
