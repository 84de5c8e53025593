#pragma once
// The base of an enciphered configuration table "csv/<name>.data" whose rows
// are shared read-only: the rows in the static vector `array` with the flag
// `loaded`, filled by `load(bool force)`. A row class derives from it and
// names its file and its row filter:
//
//   class CFGAchieve : public CFGRowTable<CFGAchieve> {
//    public:
//     static constexpr const char* kFile = "csv/CFGAchieve.data";
//     static bool keepRow(const CFGAchieve& row);   // which rows enter the table
//     void readColumns(CSVRowCursor& cells);        // one row, in column order
//   };
//
// The first four rows are headers; the first load registers the table's clear
// function with the table clear list, so the first use after an update reads
// the file again. A forced load replaces the rows with the file's, never
// appends a second copy.
//
// Main thread only.
#include <vector>

#include "foundation/CFGTableLoader.h"

template <class Row>
class CFGRowTable {
 public:
  // Rows in file order.
  static inline std::vector<Row> array;
  static inline bool loaded = false;

  // Reads the file unless loaded, or again when `force` is set.
  static void load(bool force) {
    CFGTableLoader::replaceRows(array, loaded, force, Row::kFile, true,
                                [](const Row& row) { return Row::keepRow(row); });
  }
};
