/*
 * Both functions end in digestHex, which feeds one fresh Md5Digest; a file is first read whole
 * into memory, and a missing file or failed read gives the empty string instead of 32 digits.
 */
#include "foundation/Md5.h"

#include "engine/platform/FileUtils.h"
#include "foundation/Md5Digest.h"

namespace {

std::string digestHex(const std::string& bytes) {
  Md5Digest digest;
  digest.update(bytes.data(), bytes.size());
  return digest.finishHex();
}

}  // namespace

std::string getStrMD5(const std::string& text) { return digestHex(text); }

std::string getFileMD5(const std::string& path) {
  const engine::FileUtils& files = engine::FileUtils::getInstance();
  if (!files.isFileExist(path)) return std::string();
  std::string contents;
  if (!files.getContents(path, &contents)) return std::string();
  return digestHex(contents);
}
