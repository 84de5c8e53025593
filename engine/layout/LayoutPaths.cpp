/*
 * Picks between a layout path and its "_X" variant by window shape, working on strings only and
 * never checking the disk.
 */
#include "engine/layout/LayoutPaths.h"

namespace engine {

bool isTallWindow(const Size& windowSize) {
  // The height test also prevents a division by zero.
  return windowSize.height > 0.0f && windowSize.width / windowSize.height >= 2.0f;
}

std::string tallLayoutVariant(const std::string& path) {
  const size_t slash = path.rfind('/');
  const size_t dot = path.rfind('.');
  // A file name whose last dot is its first character has no extension here: "ui/.cfg" becomes
  // "ui/.cfg_X".
  const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
  if (!hasExtension) return path + "_X";
  return path.substr(0, dot) + "_X" + path.substr(dot);
}

std::string layoutPathForWindow(const std::string& path, bool hasTallVariant, const Size& windowSize) {
  return hasTallVariant && isTallWindow(windowSize) ? tallLayoutVariant(path) : path;
}

}  // namespace engine
