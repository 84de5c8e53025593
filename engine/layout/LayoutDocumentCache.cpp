/*
 * Resolves a requested name to a full path, looks that path up among the parsed documents, and
 * reads and parses the file only on a miss.
 */
#include "engine/layout/LayoutDocumentCache.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

LayoutDocumentCache& LayoutDocumentCache::getInstance() {
  static LayoutDocumentCache cache;
  return cache;
}

std::shared_ptr<const LayoutDocument> LayoutDocumentCache::documentForFile(const std::string& file) {
  const FileUtils& files = FileUtils::getInstance();
  const std::string fullPath = file.empty() ? std::string() : files.fullPathForFilename(file);
  if (fullPath.empty()) {
    IV_LOGE("Layout", "layout file \"%s\" not found", file.c_str());
    return nullptr;
  }
  // Two spellings that resolve to the same full path share one document.
  const auto cached = documents_.find(fullPath);
  if (cached != documents_.end()) return cached->second;

  std::string text;
  if (!files.getContents(fullPath, &text)) {
    IV_LOGE("Layout", "layout file \"%s\" cannot be read", file.c_str());
    return nullptr;
  }
  // Counts attempts, so a text that fails to parse raises it too, while documentCount stays the
  // same.
  ++parseCount_;
  std::shared_ptr<const LayoutDocument> document = LayoutDocument::parse(text, file);
  if (document) documents_.emplace(fullPath, document);
  return document;
}

// Drops only the map's references; a document that a running read still holds lives until that
// read lets go of it.
void LayoutDocumentCache::purge() { documents_.clear(); }

}  // namespace engine
