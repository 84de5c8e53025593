#pragma once
// MD5 digests (RFC 1321) as 32 lower-case hexadecimal digits.
#include <string>

// The digest of the text's bytes.
std::string getStrMD5(const std::string& text);

// The digest of a file's whole contents, found through the engine's search
// paths; the empty string when the file does not exist.
std::string getFileMD5(const std::string& path);
