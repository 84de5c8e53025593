/*
 * Builds the log line for a layout member that failed to bind, with the source path cut down to a
 * short project-relative name.
 */
#include "engine/layout/LayoutMemberBinding.h"

#include "engine/base/Log.h"

namespace engine {

std::string layoutSourceName(const char* file) {
  std::string path = file ? file : "";
  size_t start = std::string::npos;
  // The earliest folder match wins: "/src/Classes/engine/Foo.cpp" becomes "Classes/engine/Foo". A
  // path with none of these folders keeps its full length.
  for (const char* folder : {"/Classes/", "/engine/", "/tests/", "/platform/"}) {
    const size_t found = path.find(folder);
    if (found != std::string::npos && (start == std::string::npos || found < start)) start = found;
  }
  if (start != std::string::npos) path.erase(0, start + 1);
  const size_t slash = path.rfind('/');
  const size_t dot = path.rfind('.');
  // A dot before the last slash belongs to a folder name and is kept.
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) path.erase(dot);
  return path;
}

void reportLayoutMemberMismatch(const char* file, const char* function, int line) {
  const std::string source = layoutSourceName(file);
  IV_LOGE("Layout", "%s function:%s line:%d", source.c_str(), function ? function : "", line);
}

}  // namespace engine
