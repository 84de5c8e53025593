#pragma once
// The loading pattern of every configuration table class. A table class keeps
// its rows in a static vector `array` with a static flag `loaded`, and its
// `load(bool force)` calls loadRows:
//
//   void CFGMap::load(bool force) {
//     CFGTableLoader::loadRows(array, loaded, force, "csv/CFGMap.data", true,
//                              CFGTableLoader::keepNonZeroId<CFGMap>);
//   }
//
// The file is found through the engine's search paths (an updated table in the
// writable folder comes before the packaged one), read whole, deciphered when
// asked, and every row from row 4 on (rows 0 to 3 are headers) is read by the
// row's `readColumns(CSVRowCursor&)` and appended when `keep` accepts it. A
// file that is not found leaves the table empty and not loaded, so the next
// call tries again. The first load after start-up or after a clear registers
// the table's clear function with the table clear list (TableClear), which
// UpdateResManager runs; running it empties the table and marks it unloaded. A forced load reads the
// file again and appends to the rows already there; replaceRows is the same
// load whose forced read replaces the rows instead (CFGRowTable).
//
// Main thread only.
#include <functional>
#include <utility>
#include <vector>

#include "foundation/CSVReader.h"
#include "foundation/CSVRowCursor.h"

class CFGTableLoader {
 public:
  // Row index of the first data row; rows 0 to 3 are the header.
  static constexpr int kFirstDataRow = 4;

  // Resolves `path` through the search paths and parses the whole file into
  // `reader`. False (with one log line per table until it is found) when the
  // file is not found or cannot be read.
  static bool readTable(const char* path, bool decipher, CSVReader& reader);

  // Appends `clear` to the table clear list unless `registered` is set, and
  // sets it; the registered function resets the flag when it runs, so a table
  // that loads again after a clear registers again.
  static void registerClear(bool& registered, std::function<void()> clear);

  template <typename Row>
  static bool keepNonZeroId(const Row& row) {
    return row.id != 0;
  }
  template <typename Row>
  static bool keepEveryRow(const Row&) {
    return true;
  }

  template <typename Row, typename Keep>
  static void loadRows(std::vector<Row>& rows, bool& loaded, bool force, const char* path, bool decipher,
                       Keep keep) {
    if (loaded && !force) return;
    CSVReader reader;
    if (!readTable(path, decipher, reader)) return;
    registerRowsClear(rows, loaded);
    appendRows(reader, rows, keep);
    loaded = true;
  }

  // As loadRows, but a forced read that finds the file replaces the rows
  // (a missing file keeps them).
  template <typename Row, typename Keep>
  static void replaceRows(std::vector<Row>& rows, bool& loaded, bool force, const char* path, bool decipher,
                          Keep keep) {
    if (loaded && !force) return;
    CSVReader reader;
    if (!readTable(path, decipher, reader)) return;
    registerRowsClear(rows, loaded);
    std::vector<Row> fresh;
    appendRows(reader, fresh, keep);
    rows.swap(fresh);
    loaded = true;
  }

  // The per-table flag for registerClear, one for each table class.
  template <typename Table>
  static bool& clearRegistered() {
    static bool registered = false;
    return registered;
  }
 private:
  template <typename Row>
  static void registerRowsClear(std::vector<Row>& rows, bool& loaded) {
    registerClear(clearRegistered<Row>(), [&rows, &loaded] {
      std::vector<Row>().swap(rows);
      loaded = false;
    });
  }
  template <typename Row, typename Keep>
  static void appendRows(const CSVReader& reader, std::vector<Row>& rows, Keep& keep) {
    for (int index = kFirstDataRow; index < reader.rowsNum(); ++index) {
      Row row;
      CSVRowCursor cells(reader, index);
      row.readColumns(cells);
      if (keep(row)) rows.push_back(std::move(row));
    }
  }
};
