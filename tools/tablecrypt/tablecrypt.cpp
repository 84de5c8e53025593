// Enciphers a plain configuration table into the ".data" form the game reads:
// the text as a sequence of independent 8-byte TEA blocks under the table key.
//
//   tablecrypt --key <32 hex digits> <plain.csv> <table.data>
//
// The text is first brought to a whole number of blocks by inserting spaces
// before its final line end (or at its end when it has none). The table reader
// trims spaces at the ends of every line, so the deciphered table reads exactly
// as the plain one and the file needs no length field.
#include <cstdio>
#include <cstring>
#include <string>

#include "foundation/TeaCipher.h"

namespace {

const size_t kBlockBytes = 8;

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool parseKey(const char* text, unsigned char (&key)[16]) {
  if (std::strlen(text) != 32) return false;
  for (int i = 0; i < 16; ++i) {
    const int high = hexValue(text[2 * i]);
    const int low = hexValue(text[2 * i + 1]);
    if (high < 0 || low < 0) return false;
    key[i] = static_cast<unsigned char>(high * 16 + low);
  }
  return true;
}

bool readFile(const char* path, std::string& bytes) {
  FILE* file = std::fopen(path, "rb");
  if (file == nullptr) return false;
  char buffer[65536];
  size_t count = 0;
  while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, count);
  const bool ok = std::ferror(file) == 0;
  std::fclose(file);
  return ok;
}

bool writeFile(const char* path, const std::string& bytes) {
  FILE* file = std::fopen(path, "wb");
  if (file == nullptr) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return std::fclose(file) == 0 && written;
}

// Spaces before the final line end until the text fills whole blocks.
void padToBlocks(std::string& text) {
  const size_t missing = (kBlockBytes - text.size() % kBlockBytes) % kBlockBytes;
  if (missing == 0) return;
  size_t lineEnd = text.size();
  if (lineEnd >= 2 && text.compare(lineEnd - 2, 2, "\r\n") == 0) {
    lineEnd -= 2;
  } else if (lineEnd >= 1 && (text[lineEnd - 1] == '\n' || text[lineEnd - 1] == '\r')) {
    lineEnd -= 1;
  }
  text.insert(lineEnd, missing, ' ');
}

int usage() {
  std::fprintf(stderr, "usage: tablecrypt --key <32 hex digits> <plain.csv> <table.data>\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5 || std::strcmp(argv[1], "--key") != 0) return usage();
  unsigned char keyBytes[16];
  if (!parseKey(argv[2], keyBytes)) {
    std::fprintf(stderr, "tablecrypt: the key must be 32 hexadecimal digits\n");
    return 2;
  }
  std::string text;
  if (!readFile(argv[3], text)) {
    std::fprintf(stderr, "tablecrypt: cannot read %s\n", argv[3]);
    return 1;
  }
  if (text.size() > 0x7fffffffu - kBlockBytes) {
    std::fprintf(stderr, "tablecrypt: %s is too large\n", argv[3]);
    return 1;
  }
  padToBlocks(text);
  const TeaKey key = Util_tea_key(keyBytes);
  const std::string enciphered = Util_string_encrypt(text.data(), static_cast<int>(text.size()), key.data());
  if (!writeFile(argv[4], enciphered)) {
    std::fprintf(stderr, "tablecrypt: cannot write %s\n", argv[4]);
    return 1;
  }
  return 0;
}
