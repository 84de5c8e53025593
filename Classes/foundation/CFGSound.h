#pragma once
// Minimum replay interval of each battle sound, from the plain table
// "csv/CFGSound.csv", kept by name. Of two rows with one name the first wins.
#include <map>
#include <string>
#include <vector>

class CSVRowCursor;

class CFGSound {
 public:
  std::string name;  // sound name; rows with an empty name are skipped
  int interval = 0;  // minimum time in ms between two plays of the sound

  // Rows by name (byte-wise order).
  static std::map<std::string, CFGSound> array;
  static bool loaded;
  // Reads "csv/CFGSound.csv" unless loaded (or when forced).
  static void load(bool force);
  // The row of a sound name, loading the table first; null when none. The
  // pointer lives until the table is cleared.
  static const CFGSound* getConfig(const std::string& name);

  // Fills the fields from one table row, in column order.
  void readColumns(CSVRowCursor& cells);
};
