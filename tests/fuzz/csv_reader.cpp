// Arbitrary bytes as a configuration table, plain and enciphered: the reader
// never reads past its input, every cell it returns is a text inside the
// reader, and typed reads of every cell (and of cells out of range) never
// crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/CSVReader.h"

namespace {

void readCell(const CSVReader& reader, int row, int column) {
  if (reader.getItem(row, column, true) == nullptr) abort();
  int asInt = 1;
  short asShort = 1;
  float asFloat = 1.0f;
  reader.copyItem(asInt, row, column);
  reader.copyItem(asShort, row, column);
  reader.copyItem(asFloat, row, column);
}

// Every cell of every row, one past each row's end and rows out of range;
// the work stays proportional to the number of cells.
void readEveryCell(const CSVReader& reader) {
  readCell(reader, -1, 0);
  readCell(reader, reader.rowsNum(), 0);
  for (int row = 0; row < reader.rowsNum(); ++row) {
    readCell(reader, row, -1);
    int column = 0;
    for (; reader.getItem(row, column, false) != nullptr; ++column) readCell(reader, row, column);
    if (static_cast<unsigned int>(column) > reader.colsNum()) abort();
    readCell(reader, row, column);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 16)) return 0;
  const char* bytes = reinterpret_cast<const char*>(data);
  const int length = static_cast<int>(size);

  CSVReader reader;
  reader.readFromData(bytes, length, false);
  readEveryCell(reader);

  // The same bytes taken as an enciphered table: deciphering keeps the length.
  if (CSVReader::decryptCSV(bytes, length).size() != size) abort();
  reader.readFromData(bytes, length, true);
  readEveryCell(reader);

  // One line through the cell splitter on its own.
  std::vector<std::string> cells;
  const std::string line(bytes, size);
  reader.parseRow(line.c_str(), cells);
  for (const std::string& cell : cells) {
    if (cell.size() > size) abort();
  }
  return 0;
}
