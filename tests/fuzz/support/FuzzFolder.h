#pragma once
// Shared pieces of the fuzz targets whose stores write files: a temporary
// writable folder (in memory where /dev/shm exists, so commits cost no disk
// flushes), removed when the process ends, and a member lookup that gives
// null for whatever is missing.
#include <rapidjson/document.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/platform/FileUtils.h"

namespace fuzzsupport {

inline std::string& writableFolder() {
  static std::string folder;
  return folder;
}

inline void removeWritableFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(writableFolder(), ignored);
}

// Makes the folder and sets it as the engine's writable path.
inline void useTemporaryWritableFolder() {
  std::string pattern = std::string(access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") + "/ironvale-fuzz-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) abort();
  writableFolder() = pattern;
  atexit(removeWritableFolder);
  engine::FileUtils::getInstance().setWritablePath(pattern + "/");
}

inline const rapidjson::Value& memberOr(const rapidjson::Value& document, const char* name) {
  static const rapidjson::Value kNull;
  return document.IsObject() && document.HasMember(name) ? document[name] : kNull;
}

}  // namespace fuzzsupport
