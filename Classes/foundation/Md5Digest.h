#pragma once
// An MD5 digest (RFC 1321) fed piece by piece, for data too large to hold at
// once (a downloaded archive checked against its announced digest).
#include <cstddef>
#include <cstdint>
#include <string>

class Md5Digest {
 public:
  Md5Digest();

  void update(const void* data, size_t size);
  // The 16 digest bytes; the digest takes no more input afterwards.
  std::string finishRaw();
  // The digest as 32 lower-case hexadecimal digits.
  std::string finishHex();

  // The raw digest of a file's bytes at a full path, read in blocks; false
  // when the file cannot be read.
  static bool ofFile(const std::string& fullPath, std::string* raw);

 private:
  uint32_t state_[4];
  uint64_t length_ = 0;
  unsigned char pending_[64];
  size_t pendingSize_ = 0;
  bool finished_ = false;
};
