/*
 * Fills a map from sound name to replay interval out of a plain, undeciphered file and loads it on
 * the first lookup.
 */
#include "foundation/CFGSound.h"

#include "foundation/CFGTableLoader.h"

void CFGSound::readColumns(CSVRowCursor& cells) {
  cells >> name >> interval;
}

std::map<std::string, CFGSound> CFGSound::array;
bool CFGSound::loaded = false;

void CFGSound::load(bool force) {
  if (loaded && !force) return;
  CSVReader reader;
  if (!CFGTableLoader::readTable("csv/CFGSound.csv", false, reader)) return;
  // Reached only once the file was read, so a missing file leaves no clear function behind.
  CFGTableLoader::registerClear(CFGTableLoader::clearRegistered<CFGSound>(), [] {
    array.clear();
    loaded = false;
  });
  for (int index = CFGTableLoader::kFirstDataRow; index < reader.rowsNum(); ++index) {
    CFGSound row;
    CSVRowCursor cells(reader, index);
    row.readColumns(cells);
    // emplace leaves an existing key alone, so even a forced load only adds names not yet in the
    // map.
    if (!row.name.empty()) array.emplace(row.name, row);
  }
  loaded = true;
}

const CFGSound* CFGSound::getConfig(const std::string& name) {
  load(false);
  const auto found = array.find(name);
  return found != array.end() ? &found->second : nullptr;
}
