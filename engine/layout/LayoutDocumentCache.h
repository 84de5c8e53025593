#pragma once
// Parsed layout documents by file. A file is read and parsed on its first use
// and the document is shared by every later read, which builds fresh nodes
// from it; so a cell layout read once per visible grid item is parsed once.
// Files are found through the resource search paths and cached under their
// full path. A file that cannot be read or parsed is not cached (it may be
// fixed by a resource update) and gives null with a log line. Main thread only.
#include <cstddef>
#include <map>
#include <memory>
#include <string>

#include "engine/layout/LayoutDocument.h"

namespace engine {

class LayoutDocumentCache {
 public:
  static LayoutDocumentCache& getInstance();

  std::shared_ptr<const LayoutDocument> documentForFile(const std::string& file);
  // Forgets every document (after the resources change on disk).
  void purge();
  size_t documentCount() const { return documents_.size(); }
  // How many documents have been parsed since the process started.
  size_t parseCount() const { return parseCount_; }

 private:
  LayoutDocumentCache() = default;

  std::map<std::string, std::shared_ptr<const LayoutDocument>> documents_;
  size_t parseCount_ = 0;
};

}  // namespace engine
