#include "foundation/CFGTableLoader.h"

#include <climits>
#include <set>
#include <string>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "foundation/TableClear.h"

namespace {

const char* const kTag = "CFGTable";

// Tables already reported missing, so that a lookup repeated every frame
// does not repeat the line; a table that is found again may be reported again.
std::set<std::string>& reportedMissing() {
  static std::set<std::string> paths;
  return paths;
}

}  // namespace

bool CFGTableLoader::readTable(const char* path, bool decipher, CSVReader& reader) {
  engine::FileUtils& files = engine::FileUtils::getInstance();
  const std::string fullPath = files.fullPathForFilename(path);
  std::string bytes;
  if (fullPath.empty() || !files.getContents(fullPath, &bytes)) {
    if (reportedMissing().insert(path).second) IV_LOGW(kTag, "table %s not found", path);
    return false;
  }
  if (bytes.size() > static_cast<size_t>(INT_MAX)) {
    IV_LOGE(kTag, "table %s is too large (%zu bytes)", path, bytes.size());
    return false;
  }
  reportedMissing().erase(path);
  reader.setTableName(path);
  reader.readFromData(bytes.data(), static_cast<int>(bytes.size()), decipher);
  return true;
}

void CFGTableLoader::registerClear(bool& registered, std::function<void()> clear) {
  if (registered) return;
  registered = true;
  bool* flag = &registered;
  TableClear::table_clear_funs.add([flag, clear = std::move(clear)] {
    *flag = false;
    clear();
  });
}
